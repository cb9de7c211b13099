// The animation of more than three positions: the body of a known linkage
// passes every typed position at its own frame, in the driver's order; the
// screen marks the positions as they are passed, names a second mode in
// words, and any key ends it and goes back to the form.
#include "solve/positions_animation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../kinematics/positions_fixture.h"
#include "common/numeric_value.h"
#include "common/stage_control.h"
#include "kinematics/positions_solution.h"
#include "solve/positions_report.h"
#include "tests/support/consoles.h"
#include "tests/support/files.h"
#include "tests/support/screen_text.h"
#include "tests/support/script_run.h"

namespace kynex::solvetest {
namespace {

namespace kt = kinematics::test;
using kinematics::SideKind;
using solve::MotionThroughPositions;
using solve::PositionsFrame;

kinematics::Problem ProblemOf(const kt::KnownMotion& m, bool slider) {
  kinematics::Problem p;
  p.caseNumber = slider ? 2 : 1;
  for (int i = 0; i < 3; ++i) p.poses[static_cast<unsigned>(i)] = m.poses[i];
  for (int i = 3; i < m.poses.size(); ++i) p.extra.push_back(m.poses[i]);
  p.left = {SideKind::Crank, m.leftPivot, 0};
  p.right = slider ? kinematics::Side{SideKind::GuideAngle, {}, m.guideDeg}
                   : kinematics::Side{SideKind::Crank, m.rightPivot, 0};
  return p;
}

// A four-bar's positions with the last one taken in the other assembly mode.
kt::KnownMotion WithLastInOtherMode(const std::vector<double>& crankDeg) {
  kt::KnownMotion m = kt::FourBarMotion(crankDeg);
  const kinematics::Point a0{0, 0}, b0{4, 0.5};
  const kinematics::Point pa = kt::Add(a0, kt::Polar(1.5, kt::Rad(crankDeg.back())));
  const kinematics::Point pb = kt::CirclesMeet(pa, 3.6, b0, 2.7, -1);
  m.poses[m.poses.size() - 1] = kt::BodyOn(pa, pb, kt::Body{2.0, 0.6, 17});
  m.leftPins.back() = pa;
  m.rightPins.back() = pb;
  return m;
}

TEST(PositionsAnimation, TheBodyPassesEveryTypedPositionWithItsPins) {
  struct Case {
    const char* name;
    kt::KnownMotion motion;
    bool slider;
  };
  const Case cases[] = {
      {"four-bar, four positions", kt::FourBarMotion({40, 70, 95, 130}), false},
      {"four-bar, five positions", kt::FourBarMotion({40, 70, 95, 130, 160}), false},
      {"positions out of order", kt::Reordered(kt::FourBarMotion({40, 70, 95, 130}), {2, 0, 3, 1}),
       false},
      {"small", kt::FourBarMotion({40, 70, 95, 130}, 1e-4), false},
      {"large", kt::FourBarMotion({40, 70, 95, 130, 160}, 1e6), false},
      {"crank across the half turn", kt::FourBarMotion({150, 175, 200, 230}), false},
      {"slider-crank", kt::SliderCrankMotion({20, 35, 50, 70}), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const kt::KnownMotion& m = c.motion;
    const kinematics::PositionsSolutions s =
        kinematics::SolvePositions(ProblemOf(m, c.slider), false);
    ASSERT_EQ(s.status, kinematics::SynthesisStatus::Solved);
    ASSERT_TRUE(s[0].exact());
    ASSERT_TRUE(s[0].check.has_value());
    const auto motion = MotionThroughPositions(s[0].linkage, s.poses, *s[0].check);
    ASSERT_TRUE(motion.has_value());
    EXPECT_TRUE(motion->otherMode.empty());
    EXPECT_TRUE(motion->beyondJam.empty());
    const double tol = 1e-9 * s.scale;
    std::vector<int> seen;
    double previous = motion->frames.front().sample.driverValue;
    const bool upwards = s[0].check->travelTo >= s[0].check->travelFrom;
    for (const PositionsFrame& f : motion->frames) {
      EXPECT_TRUE(f.sample.closes);
      EXPECT_TRUE(upwards ? f.sample.driverValue >= previous : f.sample.driverValue <= previous);
      previous = f.sample.driverValue;
      if (f.position == 0) continue;
      seen.push_back(f.position);
      const unsigned i = static_cast<unsigned>(f.position - 1);
      const kinematics::Pose& want = m.poses[static_cast<int>(i)];
      EXPECT_NEAR(f.sample.body.point.x, want.point.x, tol) << "position " << f.position;
      EXPECT_NEAR(f.sample.body.point.y, want.point.y, tol) << "position " << f.position;
      EXPECT_NEAR(std::remainder(f.sample.body.angleDeg - want.angleDeg, 360.0), 0, 1e-7);
      EXPECT_NEAR(kt::Dist(f.sample.joints.leftPin, m.leftPins[i]), 0, tol);
      EXPECT_NEAR(kt::Dist(f.sample.joints.rightPin, m.rightPins[i]), 0, tol);
    }
    // Each position once, in the order the check says the driver reaches them.
    std::vector<int> order;
    for (int i = 0; i < s[0].check->order.count; ++i) order.push_back(s[0].check->order[i]);
    EXPECT_EQ(seen, order);
  }
}

TEST(PositionsAnimation, APositionInTheOtherModeIsNamedAndNotPassed) {
  const kt::KnownMotion m = WithLastInOtherMode({40, 70, 95, 130});
  const kinematics::PositionsSolutions s = kinematics::SolvePositions(ProblemOf(m, false), false);
  ASSERT_EQ(s.status, kinematics::SynthesisStatus::Solved);
  ASSERT_TRUE(s[0].check.has_value());
  const auto motion = MotionThroughPositions(s[0].linkage, s.poses, *s[0].check);
  ASSERT_TRUE(motion.has_value());
  EXPECT_EQ(motion->otherMode, std::vector<int>{4});
  for (const PositionsFrame& f : motion->frames) EXPECT_NE(f.position, 4);
}

struct Animated {
  std::string page;                     // the solver page's rows
  std::vector<std::string> firstRows;   // row 1 of each shot
  std::vector<std::string> secondRows;  // row 2 of each shot
  std::vector<int> modes;
  bool backToForm = false;
  int flips = 0;
};

std::string RowOf(Console& con, int row) {
  std::string text;
  for (int c = 1; c <= 80; ++c) text += static_cast<char>(con.ReadCell(row, c));
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

Animated Animate(const kinematics::Problem& p, const std::string& script) {
  test::StepRig rig(DisplayKind::Ega, script);
  Animated run;
  rig.display.SetShotHandler([&](const std::string& name, Console& con) {
    if (name == "page")
      for (int r = 1; r <= 25; ++r) run.page += RowOf(con, r) + "\n";
    run.firstRows.push_back(RowOf(con, 1));
    run.secondRows.push_back(RowOf(con, 2));
    run.modes.push_back(con.screenMode());
  });
  try {
    solve::PositionsReport(rig.ctx, p);
  } catch (const StageTransfer& t) {
    run.backToForm = t.stage == kStageDefine && rig.st.goBack == 1;
  }
  run.flips = rig.display.pagesShown();
  return run;
}

TEST(PositionsAnimation, F5ShowsThePositionsMarkedAsPassedAndAnyKeyGoesBack) {
  const kt::KnownMotion m = kt::FourBarMotion({40, 70, 95, 130});
  const Animated run = Animate(ProblemOf(m, false),
                               "shot page\nkey F5\nwait 2\nshot early\nwait 400\n"
                               "shot late\nkey x\n");
  EXPECT_NE(run.page.find("F5 animates the given sides through all the positions"),
            std::string::npos)
      << run.page;
  ASSERT_EQ(run.firstRows.size(), 3u);
  EXPECT_EQ(run.modes[1], kModeEga);
  // The travel starts at position 1, held there a few flips.
  EXPECT_EQ(run.firstRows[1], "Body positions passed:");
  EXPECT_EQ(run.firstRows[2], "Body positions passed: 1 2 3 4");
  EXPECT_GT(run.flips, 400);
  EXPECT_TRUE(run.backToForm);

  // Without F5 the page goes straight back.
  const Animated plain = Animate(ProblemOf(m, false), "key Enter\n");
  EXPECT_TRUE(plain.backToForm);
  EXPECT_EQ(plain.flips, 0);
}

TEST(PositionsAnimation, TwoModesAreSaidInWords) {
  const Animated run = Animate(ProblemOf(WithLastInOtherMode({40, 70, 95, 130}), false),
                               "key F5\nwait 400\nshot a\nkey x\n");
  ASSERT_EQ(run.secondRows.size(), 1u);
  EXPECT_EQ(run.secondRows[0],
            "Two assembly modes: position 4 needs the other mode and is not passed");
  EXPECT_EQ(run.firstRows[0], "Body positions passed: 1 2 3");
  EXPECT_TRUE(run.backToForm);
}

// From the form: the example with a fourth position that its own linkage
// passes (between its positions 3 and 2), typed on the F3 page; the pivot
// map's Enter puts a moved cross-hair onto the curve; the solver's page of
// four positions and its animation.
TEST(PositionsAnimation, TheFormsFourthPositionReachesTheMapTheSolverAndTheAnimation) {
  const std::string source = KYNEX_SOURCE_DIR;
  test::RunOptions o;
  o.folder = test::TempFolder();
  std::filesystem::copy_file(source + "/examples/HOOD.kyx", o.folder + "/HOOD.kyx");
  std::filesystem::copy_file(source + "/examples/latest", o.folder + "/latest");
  const test::ScriptRun run = test::RunScript(
      "key x\ntype n\nkey Enter\nkey F3\ntype .750223\nkey Right\ntype .508595\nkey Right\n"
      "type 21.5189\nkey F3\nkey Down\nkey Down\nkey Down\nkey Left\nkey F2\nwait 1\n"
      "key Right\nkey Right\nkey Right\nkey Up\nkey Up\nkey Enter\nshot snapped\n"
      "key F1\ntype n\nkey Enter\ntype n\nshot page\nkey F5\nwait 400\nshot moving\nkey x\n"
      "shot back\nkey F10\n",
      o);
  ASSERT_EQ(run.exitCode, 0) << run.error;
  ASSERT_EQ(run.shots.count("moving"), 1u);
  const test::Shot& snapped = run.shots.at("snapped");
  const kinematics::Point pivot{NumericValue(snapped.text(13, 5, 7)),
                                NumericValue(snapped.text(13, 20, 7))};
  // Moved off the example's pivot (1, -1), and back onto the curve of the
  // four positions: the four places of the pivot seen from position 1 lie
  // on one circle.
  EXPECT_GT(kt::Dist(pivot, {1, -1}), 1e-3);
  kinematics::PoseList poses;
  for (const kinematics::Pose& p : std::vector<kinematics::Pose>{
           {{0, 0}, 0}, {{0.25, 0.25}, 0}, {{1, 0.5}, 45}, {{0.750223, 0.508595}, 21.5189}})
    poses.push_back(p);
  EXPECT_LT(kt::ConcyclicMiss(poses, pivot), 1e-4);

  // The page's title row, and its two keys on the rows above the bottom.
  EXPECT_TRUE(
      test::ScreenShows(run.shots.at("page").rows, 1, 1, 80, "Solution for 4 body positions"));
  EXPECT_TRUE(test::ScreenShows(run.shots.at("page").rows, 23, 1, 80, R"(
F5 animates the given sides through all the positions
Hit any key to return to the form
)"));
  EXPECT_EQ(run.shots.at("moving").mode, kModeEga);
  EXPECT_EQ(run.shots.at("moving").text(1, 1, 30), "Body positions passed: 1 2 3 4");
  EXPECT_NE(run.shots.at("back").text(2, 1, 80).find("Linkage Case"), std::string::npos);
}

}  // namespace
}  // namespace kynex::solvetest
