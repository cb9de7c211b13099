// Linkages the animation must not pretend to move (both fixed pivots at one
// point, a link of no length, a value that is not a number; two body
// positions at one driving angle up to the solver's precision), and the
// lines the explanation page adds from the linkage check, run as a whole
// stage of cases 1 and 2.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "animate12/stage.h"
#include "kinematics/check_motion.h"
#include "kinematics/solve_side.h"
#include "linkage_fixture.h"
#include "tests/animate12/kynex3_run.h"
#include "tests/animation/linkage_record.h"
#include "tests/animation/screen_text.h"

namespace kynex::animate12 {
namespace {

namespace kin = kynex::kinematics;
using animation::test::Padded;
using test::Rad;
using test::RunStage;

// A text screen in colour 3 from row 10, the key prompt on row 23, and the
// normal way back to the form.
void ExpectRefusal(const kynex::test::ScriptRun& run, const std::vector<std::string>& lines) {
  ASSERT_EQ(run.exitCode, 0) << run.error;
  EXPECT_EQ(run.stagesStarted, (std::vector<Stage>{kStageAnimate12, kStageDefine}));
  EXPECT_EQ(run.st.backFromAnimation, 1);
  EXPECT_EQ(run.st.secondPass, 0);
  EXPECT_EQ(run.st.secondModeNeeded, 0);
  EXPECT_EQ(run.st.jammed, 0);
  const auto& shot = run.shots.at("screen");
  EXPECT_EQ(shot.mode, 0);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int row = 10 + static_cast<int>(i);
    EXPECT_EQ(shot.text(row, 1, 80), Padded(lines[i], 80)) << "row " << row;
    EXPECT_EQ(shot.cell(row, 1).fg, 3);
  }
  EXPECT_EQ(shot.text(23, 1, 23), "Hit any key to continue");
}

const std::vector<std::string> kNoLengthAdvice = {
    "A linkage with a link of no length has no definite position, so there is",
    "nothing to show moving. Try other fixed pivots, guides or body positions.",
};

std::vector<std::string> NoLength(std::vector<std::string> why) {
  std::vector<std::string> lines{"The solved linkage cannot be animated:"};
  lines.insert(lines.end(), why.begin(), why.end());
  lines.insert(lines.end(), kNoLengthAdvice.begin(), kNoLengthAdvice.end());
  return lines;
}

// Both fixed pivots at (0, 0) as blank fields leave them: the two sides
// solve to one crank, so the connecting link has no length.
SharedState BothPivotsAtOnePoint() {
  kin::Problem p;
  p.caseNumber = 1;
  p.poses = {kin::Pose{{1, 0}, 0}, kin::Pose{{0, 1}, 30}, kin::Pose{{-1, 1}, 75}};
  p.left.pivot = {0, 0};
  p.right.pivot = {0, 0};
  const kin::ProblemResult r = kin::SolveProblem(p);
  EXPECT_GE(r.count, 1);
  return kynex::test::RecordOf(r.linkages[0]);
}

TEST(UnanimatableLinkage, GetsAScreenSayingWhyAndGoesBackToTheForm) {
  struct Case {
    const char* name;
    SharedState record;
    std::vector<std::string> lines;
  };
  std::vector<Case> cases;
  cases.push_back(
      {"both fixed pivots at one point", BothPivotsAtOnePoint(),
       NoLength({"both fixed pivots are at one point (a field left blank reads as 0), so",
                 "the two links come out the same and the connecting link has no length."})});
  {
    SharedState st = test::FourBarRecord({});
    st.rightPivotX() = st.rightMovingPoint[1];
    st.rightPivotY() = st.rightMovingPoint[2];
    cases.push_back({"right link of no length", st, NoLength({"its right link has no length."})});
  }
  {
    SharedState st = test::SliderRecord({});
    st.leftPivotX() = st.leftMovingPoint[1];
    st.leftPivotY() = st.leftMovingPoint[2];
    cases.push_back({"crank of no length", st, NoLength({"its crank has no length."})});
  }
  {
    // The slider pin one millionth of the problem's size from the crank pin:
    // no length against the problem, though not zero.
    SharedState st = test::SliderRecord({});
    st.rightMovingPoint[1] = st.leftMovingPoint[1] + 4e-8;
    st.rightMovingPoint[2] = st.leftMovingPoint[2];
    cases.push_back({"connecting link of no length against the problem", st,
                     NoLength({"its connecting link has no length."})});
  }
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  auto notANumber = [](const std::string& what) {
    return std::vector<std::string>{
        "The solved linkage cannot be animated:",
        what + " hold a value that is not a finite number.",
        "Such a value leaves no position of the linkage to show. Try other data",
        "(other fixed pivots, guides or body positions) and solve it again."};
  };
  {
    SharedState st = test::FourBarRecord({});
    st.rightMovingPoint[4] = nan;
    cases.push_back({"NaN moving pivot", st, notANumber("The moving pivots")});
  }
  {
    SharedState st = test::FourBarRecord({});
    st.leftLinkLength = inf;
    cases.push_back({"infinite link length", st, notANumber("The link lengths")});
  }
  {
    SharedState st = test::SliderRecord({});
    st.bodyAngle(3) = nan;
    cases.push_back({"NaN body angle", st, notANumber("The body positions")});
  }
  {
    SharedState st = test::SliderRecord({});
    st.displacement[4][3] = nan;
    cases.push_back({"NaN body displacement", st, notANumber("The body displacements")});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectRefusal(RunStage(c.record, "shot screen\nkey x\n"), c.lines);
  }
}

TEST(UnanimatableLinkage, ASmallLinkageIsNotRefused) {
  // The default four-bar in units a million times larger: its links are as
  // long against the problem as ever, so it animates.
  test::FourBarGeometry g;
  const double k = 1e-6;
  g.O4 = {4 * k, 0};
  g.A *= k, g.B *= k, g.C *= k, g.body.E *= k;
  const auto run = RunStage(test::FourBarRecord(g), "wait 2\nshot frame\nkey x\n");
  ASSERT_EQ(run.exitCode, 0) << run.error;
  EXPECT_EQ(run.shots.at("frame").mode, 9);
  EXPECT_EQ(run.st.secondModeNeeded, 0);
  EXPECT_GE(run.st.frameCount, 11);
}

// Positions (1, 0, 0), (0, 1, 90), (1, 2, 90) with pivots (2, -1) and
// (4, 4): the body turns about (1, 1) from 1 to 2 and translates by (1, 1)
// from 2 to 3... the left crank's pin is the same point in positions 1 and 2
// (the pole of that rotation lies on the perpendicular bisector through the
// left pivot), so its angle is the same there.
kin::Linkage EqualAnglesLinkage() {
  kin::Problem p;
  p.caseNumber = 1;
  p.poses = {kin::Pose{{1, 0}, 0}, kin::Pose{{0, 1}, 90}, kin::Pose{{1, 2}, 90}};
  p.left.pivot = {2, -1};
  p.right.pivot = {4, 4};
  const kin::ProblemResult r = kin::SolveProblem(p);
  EXPECT_EQ(r.status, kin::SynthesisStatus::Solved);
  EXPECT_GE(r.count, 1);
  return r.linkages[0];
}

TEST(EqualDrivingAngles, TheLinkageDoesNotMoveUpToTheSolversPrecision) {
  const kin::Linkage l = EqualAnglesLinkage();
  const std::optional<kin::MotionCheck> m = kin::CheckMotion(l);
  ASSERT_TRUE(m.has_value());
  EXPECT_TRUE(m->standsStill);
  const SharedState exact = kynex::test::RecordOf(l);
  const bool rightDrives = exact.rightLinkLength < exact.leftLinkLength;
  // The driving angles at positions 1 and 2, from the geometry: the same.
  const auto& drive = rightDrives ? exact.rightLinkAngle : exact.leftLinkAngle;
  ASSERT_NEAR(drive[1], drive[2], 1e-12);
  // Exact, and with the 6e-9 rad a Newton solve leaves between them.
  for (double noise : {0.0, 6e-9, -6e-9}) {
    SCOPED_TRACE(noise);
    SharedState st = exact;
    (rightDrives ? st.rightLinkAngle : st.leftLinkAngle)[2] += noise;
    const auto run = RunStage(st, "shot screen\nkey x\n");
    ASSERT_EQ(run.exitCode, 0) << run.error;
    const auto& shot = run.shots.at("screen");
    EXPECT_EQ(shot.mode, 0);
    EXPECT_EQ(shot.text(10, 1, 62),
              "The driving link has the same angle in body positions 1 and 2.");
    EXPECT_EQ(run.st.backFromAnimation, 1);
  }
}

// ------------------------------------------------------- findings ----

const char* const kTwoPasses = "key x\nkey x\nshot page\nkey x\n";

TEST(ExplanationFindings, FourBarInTwoModesSaysWhichPositionsAreInWhich) {
  test::FourBarGeometry g;
  g.side = {0, 1, -1, 1};  // position 2 built with the right link flipped over
  const auto run = RunStage(test::FourBarRecord(g), kTwoPasses);
  ASSERT_EQ(run.exitCode, 0) << run.error;
  const auto& page = run.shots.at("page");
  EXPECT_EQ(page.text(1, 30, 20), "EXPLANATION OF MODES");
  EXPECT_EQ(page.text(2, 1, 80),
            Padded("Body positions 1 and 3 are in one mode, position 2 in the other.", 80));
  EXPECT_EQ(page.cell(2, 1).fg, 3);
  EXPECT_EQ(page.text(3, 1, 70),
            "Any four bar linkage can be assembled in two different configurations.");
  EXPECT_EQ(page.text(22, 1, 80), std::string(80, ' '));  // it never jams
  EXPECT_EQ(page.text(23, 1, 23), "Hit any key to continue");
}

TEST(ExplanationFindings, FourBarThatJamsSaysWhereAndWhichJoint) {
  // Coupler and right link reach the left moving pivot only up to a crank
  // angle of 175.5 degrees, where they stand stretched out in one line.
  test::FourBarGeometry g;
  g.B = 3.2;
  g.C = std::sqrt(16 + 2.25 - 12 * std::cos(Rad(175.5))) - g.B;
  g.crank = {0, Rad(160), Rad(200), Rad(210)};
  const auto run = RunStage(test::FourBarRecord(g), kTwoPasses);
  ASSERT_EQ(run.exitCode, 0) << run.error;
  const auto& page = run.shots.at("page");
  EXPECT_EQ(
      page.text(22, 1, 80),
      Padded("It jams at a left link angle of 175.5 deg: the right joint is stretched out.", 80));
  EXPECT_EQ(page.text(21, 1, 47), "either above or below the three body positions.");
  EXPECT_EQ(page.text(2, 1, 80), std::string(80, ' '));  // one mode throughout
}

TEST(ExplanationFindings, SliderThatJamsSaysWhereTheLinkStandsSquareToTheGuide) {
  // Vertical guide x = 4: the crank end is 4 + 1.5 cos 4.5 deg from it at
  // 175.5 degrees, exactly the connecting link's length.
  test::SliderGeometry g;
  g.P0 = {4, 0};
  g.guide = Rad(90);
  g.B = 4 + 1.5 * std::cos(Rad(4.5));
  g.crank = {0, Rad(160), Rad(200), Rad(210)};
  g.root = {0, 1, -1, -1};
  const auto run = RunStage(test::SliderRecord(g), kTwoPasses);
  ASSERT_EQ(run.exitCode, 0) << run.error;
  const auto& page = run.shots.at("page");
  EXPECT_EQ(page.text(16, 1, 25), "and run the program again");
  EXPECT_EQ(page.text(17, 1, 80), std::string(80, ' '));
  EXPECT_EQ(page.text(18, 1, 80), Padded("It jams at a crank angle of 175.5 deg:", 80));
  EXPECT_EQ(page.text(19, 1, 80),
            Padded("there the connecting link stands square to the guide.", 80));
  EXPECT_EQ(page.cell(18, 1).fg, 3);
}

TEST(ExplanationFindings, SliderInTwoModesSaysWhichPositionsAreInWhich) {
  test::SliderGeometry g;
  g.root = {0, 1, -1, 1};
  const auto run = RunStage(test::SliderRecord(g), kTwoPasses);
  ASSERT_EQ(run.exitCode, 0) << run.error;
  const auto& page = run.shots.at("page");
  EXPECT_EQ(page.text(18, 1, 80), std::string(80, ' '));
  EXPECT_EQ(page.text(21, 1, 80),
            Padded("Body positions 1 and 3 are in one mode, position 2 in the other.", 80));
}

}  // namespace
}  // namespace kynex::animate12
