// The solved linkage an animation reads from the record when it starts: the
// read takes the record's figures exactly as they are, and an animation of
// all four cases computes and shows the same from that value alone as from
// the record, however the record's solver fields change after the read.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "animate12/four_bar.h"
#include "animate12/right_slider.h"
#include "animate34/double_slider.h"
#include "animate34/left_slider.h"
#include "animation/solved_linkage.h"
#include "animation/sweep.h"
#include "common/record_problem.h"
#include "tests/animation/linkage_record.h"
#include "tests/animation/same_run.h"
#include "tests/kinematics/known_linkages.h"
#include "tests/support/shots.h"

namespace kynex::animation {
namespace {

namespace kin = kynex::kinematics;
namespace kt = kynex::kinematics::test;

// Checks the hand-over from record to animation in two ways. First, a record is filled with
// figures that recomputing in double precision would miss, and a table of paired getters compares
// it entry by entry with what the read returned. Then each case runs its set-up, passes and
// displays twice on a scripted headless screen, once with the record's solver fields overwritten
// straight after the read. The two runs must agree in their run values, screen cells and pixels.
// Rounding through float and back supplies the hard-to-reproduce figures.
double Single(double x) { return static_cast<double>(static_cast<float>(x)); }

// A case-1 record whose compared figures are what the solver leaves and no
// recomputation gives back: angles in single precision, lengths an ulp off
// the pins' distances, degToRad from single-precision constants.
SharedState RecordOfSolverPrecision() {
  SharedState st = test::RecordOf(kt::FourBar({}));
  // Positions count from 1 in the record's arrays. Entry 0 stays as RecordOf made it, but is still
  // compared, because Entries copies whole arrays.
  for (int i = 1; i <= 3; ++i) {
    st.leftLinkAngle[i] = Single(st.leftLinkAngle[i]);
    st.rightLinkAngle[i] = Single(st.rightLinkAngle[i]);
    st.couplerAngle[i] = Single(st.couplerAngle[i]);
  }
  // nextafter steps to the neighbouring double in the direction of its second argument, so
  // infinity means upwards: 1.5 becomes 1.5 + 2^-52. A read that measured the length between the
  // pins again would land on a different double and fail the exact comparison.
  const double up = std::numeric_limits<double>::infinity();
  st.leftLinkLength = std::nextafter(st.leftLinkLength, up);
  st.rightLinkLength = std::nextafter(st.rightLinkLength, up);
  st.couplerLength = std::nextafter(st.couplerLength, up);
  // A four-bar has no guides, yet the read must still carry these two fields. Their different
  // sizes and signs make an exchange of left and right show.
  st.leftGuideAngle = Single(0.7);
  st.rightGuideAngle = Single(-1.3);
  // The values run from 0.2 at row 0, column 2 to 0.8 at row 5, column 3, each rounded to float.
  // The two columns differ in every row, so mixing up positions 2 and 3 shows.
  for (int row = 0; row <= 5; ++row)
    for (int i = 2; i <= 3; ++i) st.displacement[row][i] = Single(0.1 * (row + i));
  return st;
}

// The braces select the iterator-range constructor, since iterators do not convert to double. The
// result holds every entry, including the entry 0 that the position loops skip.
std::vector<double> Entries(const auto& a) { return {a.begin(), a.end()}; }

// One named group of figures with a getter for each side. Both getters must list their values in
// the same order and number, because the test pairs them by index.
struct Figure {
  std::string name;
  std::function<std::vector<double>(const SharedState&)> inRecord;
  std::function<std::vector<double>(const SolvedLinkage&)> read;
};

// A figure missing from this table is not checked by the exact comparison, so a field added to the
// read needs a row here. The case number is multiplied by 1.0 because braces do not allow an int
// variable to narrow to double.
const std::vector<Figure> kFigures = {
    {"caseNumber", [](const SharedState& st) { return std::vector<double>{1.0 * st.caseNumber}; },
     [](const SolvedLinkage& s) { return std::vector<double>{1.0 * s.linkage.caseNumber}; }},
    {"fixed pivots",
     [](const SharedState& st) {
       return std::vector{st.leftPivotX(), st.leftPivotY(), st.rightPivotX(), st.rightPivotY()};
     },
     [](const SolvedLinkage& s) {
       const kinematics::Linkage& l = s.linkage;
       return std::vector{l.left.pivot.x, l.left.pivot.y, l.right.pivot.x, l.right.pivot.y};
     }},
    {"leftMovingPoint", [](const SharedState& st) { return Entries(st.leftMovingPoint); },
     [](const SolvedLinkage& s) { return Entries(s.leftMovingPoint); }},
    {"rightMovingPoint", [](const SharedState& st) { return Entries(st.rightMovingPoint); },
     [](const SolvedLinkage& s) { return Entries(s.rightMovingPoint); }},
    {"leftLinkAngle", [](const SharedState& st) { return Entries(st.leftLinkAngle); },
     [](const SolvedLinkage& s) { return Entries(s.leftLinkAngle); }},
    {"rightLinkAngle", [](const SharedState& st) { return Entries(st.rightLinkAngle); },
     [](const SolvedLinkage& s) { return Entries(s.rightLinkAngle); }},
    {"couplerAngle", [](const SharedState& st) { return Entries(st.couplerAngle); },
     [](const SolvedLinkage& s) { return Entries(s.couplerAngle); }},
    {"lengths",
     [](const SharedState& st) {
       return std::vector{st.leftLinkLength, st.couplerLength, st.rightLinkLength};
     },
     [](const SolvedLinkage& s) {
       return std::vector{s.leftLinkLength, s.couplerLength, s.rightLinkLength};
     }},
    {"guide angles",
     [](const SharedState& st) {
       return std::vector{st.leftGuideAngle, st.rightGuideAngle};
     },
     [](const SolvedLinkage& s) {
       return std::vector{s.leftGuideAngle, s.rightGuideAngle};
     }},
    {"body poses",
     [](const SharedState& st) {
       std::vector<double> v;
       // Nine values, position by position: x, y, angle of position 1 first, then those of 2 and
       // 3.
       for (int i = 1; i <= 3; ++i) v.insert(v.end(), {st.bodyX(i), st.bodyY(i), st.bodyAngle(i)});
       return v;
     },
     [](const SolvedLinkage& s) {
       std::vector<double> v;
       for (int i = 1; i <= 3; ++i) v.insert(v.end(), {s.bodyX(i), s.bodyY(i), s.bodyAngle(i)});
       return v;
     }},
    {"degToRad", [](const SharedState& st) { return std::vector{st.degToRad}; },
     [](const SolvedLinkage& s) { return std::vector{s.degToRad}; }},
    {"displacement",
     [](const SharedState& st) {
       std::vector<double> v;
       // Flattened row by row with every column, so columns that hold no test value are compared
       // too.
       for (const auto& row : st.displacement) v.insert(v.end(), row.begin(), row.end());
       return v;
     },
     [](const SolvedLinkage& s) {
       std::vector<double> v;
       for (const auto& row : s.displacement) v.insert(v.end(), row.begin(), row.end());
       return v;
     }},
};

TEST(SolvedLinkageRead, TakesEveryFigureExactlyAsTheRecordHoldsIt) {
  const SharedState st = RecordOfSolverPrecision();
  const SolvedLinkage s = ReadSolvedLinkage(st);
  for (const Figure& f : kFigures) {
    SCOPED_TRACE(f.name);
    const std::vector<double> want = f.inRecord(st), got = f.read(s);
    // The assertion ends the test here if the sizes differ, before the loop could index past the
    // end of a shorter got. The figures must not be NaN, as NaN is unequal even to itself.
    ASSERT_EQ(got.size(), want.size());
    // Exact equality: a figure within rounding of the record's is a fault.
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(got[i], want[i]) << "entry " << i;
  }
}

TEST(SolvedLinkageRead, TheLinkageIsTheRecordsWithItsScale) {
  const SharedState st = RecordOfSolverPrecision();
  const SolvedLinkage s = ReadSolvedLinkage(st);
  // The expected linkage is built from the same record through the common conversion, so this test
  // ties the two routes together. The scale is held against ProblemScale directly.
  const kin::Linkage want = LinkageFromRecord(st);
  EXPECT_EQ(s.linkage.caseNumber, want.caseNumber);
  EXPECT_EQ(s.linkage.scale, ProblemScale(st));
  // Poses count from 0 here, while the record's positions count from 1.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(s.linkage.poses[i].point, want.poses[i].point);
    EXPECT_EQ(s.linkage.poses[i].angleDeg, want.poses[i].angleDeg);
  }
  for (kin::Hand h : {kin::Hand::Left, kin::Hand::Right}) {
    const kin::SideSolution &got = s.linkage.side(h), &side = want.side(h);
    // Length and guide angle are compared whatever the kind of side, so a value carried along
    // without being needed must match as well.
    EXPECT_EQ(got.kind, side.kind);
    EXPECT_EQ(got.pins, side.pins);
    EXPECT_EQ(got.pivot, side.pivot);
    EXPECT_EQ(got.length, side.length);
    EXPECT_EQ(got.guideAngle, side.guideAngle);
  }
}

// ------------------------------------------------ driven by the value ----

// Every record field the read takes, made useless: what an animation still
// read from them would show.
void SpoilSolverFields(SharedState& st) {
  // NaN spreads through arithmetic and compares unequal to everything, so a figure still taken
  // from the record would upset the results instead of passing as a plausible number. A record
  // field newly taken by the read has to be spoiled here too.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // An int cannot hold NaN, so the case number becomes 0, which is none of the four cases.
  st.caseNumber = 0;
  st.leftSliderTypeText = st.rightSliderTypeText = "";
  st.designData.fill(nan);
  st.leftMovingPoint.fill(nan);
  st.rightMovingPoint.fill(nan);
  st.leftLinkAngle.fill(nan);
  st.rightLinkAngle.fill(nan);
  st.couplerAngle.fill(nan);
  st.leftLinkLength = st.couplerLength = st.rightLinkLength = nan;
  st.leftGuideAngle = st.rightGuideAngle = nan;
  for (auto& pose : st.bodyPose) pose.fill(nan);
  st.degToRad = nan;
  for (auto& row : st.displacement) row.fill(nan);
}

// A stage's steps from the solved linkage: set up, then the passes with
// their displays, as the stage runs them.
using Stage = std::function<void(Context&, const SolvedLinkage&, SweepRun&)>;

// Shots are kept in the order taken: 0 and 1 belong to the two passes, 2 to the explanation page.
struct Animated {
  SweepRun run;
  std::vector<kynex::test::Shot> shots;
};

// The display answers each pass's frames and the explanation page with a
// key, taking a shot before each.
constexpr const char* kKeys = "wait 3\nshot a\nkey x\nwait 3\nshot b\nkey x\nshot c\nkey x\n";

Animated Animate(const kin::Linkage& l, const Stage& stage, bool spoilAfterRead) {
  Animated out;
  HeadlessDisplay display(DisplayKind::Ega, ParseScript(kKeys));
  // The handler ignores the shot's name and appends to out, so it must be in place before the
  // stage starts drawing.
  display.SetShotHandler([&out](const std::string&, Console& con) {
    kynex::test::Shot shot;
    shot.rows = con.VisibleRowsUtf8();
    shot.page = con.page(con.visiblePage());
    shot.mode = con.screenMode();
    out.shots.push_back(shot);
  });
  Console con(display);
  SharedState st = test::RecordOf(l);
  Context ctx{st, con};
  const SolvedLinkage solved = ReadSolvedLinkage(st);
  // The place of this step is the point of the test: after the read, so that solved holds good
  // figures, and before LoadRun and the stage, so that both meet the spoiled record.
  if (spoilAfterRead) SpoilSolverFields(st);
  out.run = LoadRun(st);
  stage(ctx, solved, out.run);
  return out;
}

struct Driven {
  std::string name;
  kin::Linkage linkage;
  Stage stage;
};
// GoogleTest finds this overload through the namespace of Driven and prints the case's name in its
// messages instead of the object's raw bytes.
void PrintTo(const Driven& d, std::ostream* os) { *os << d.name; }

std::vector<Driven> DrivenCases() {
  kt::FourBarDesign fourBar;
  // These side arrays count from 0, so the -1 puts position 2 in the other mode. With a single
  // mode the script's three shots would not all be reached.
  fourBar.side = {1, -1, 1};  // two modes: both passes and the page
  kt::SliderCrankDesign rightSlider;
  rightSlider.side = {1, -1, 1};
  kt::SliderCrankDesign leftSlider = kt::LeftSliderDesign();
  leftSlider.side = {1, -1, 1};
  kt::DoubleSliderDesign doubleSlider;
  doubleSlider.side = {1, -1, 1};
  return {
      {"FourBar", kt::FourBar(fourBar),
       [](Context& ctx, const SolvedLinkage& s, SweepRun& run) {
         // The constants come first because both the mode search and the sweep take them. The
         // lambdas hold r and run by reference, which is sound because RunPasses is called while
         // both are still in scope.
         const animate12::FourBarRun r = animate12::FourBarConstants(ctx, s, run);
         animate12::FindFourBarModes(s, r, run);
         RunPasses(
             ctx, run, [&] { animate12::FourBarSweep(ctx, s, r, run); },
             [&] { animate12::ShowFourBarPass(ctx, s, run); });
       }},
      {"RightSlider", kt::SliderCrank(rightSlider),
       [](Context& ctx, const SolvedLinkage& s, SweepRun& run) {
         const animate12::RightSliderRun r = animate12::RightSliderConstants(ctx, s, run);
         animate12::FindRightSliderModes(s, r, run);
         RunPasses(
             ctx, run, [&] { animate12::RightSliderSweep(ctx, s, r, run); },
             [&] { animate12::ShowRightSliderPass(ctx, s, run); });
       }},
      {"LeftSlider", kt::SliderCrank(leftSlider),
       [](Context& ctx, const SolvedLinkage& s, SweepRun& run) {
         const CoreLinkage core = animate34::SetUpLeftSlider(ctx, s, run);
         // ASSERT_TRUE returns only from the lambda it stands in: a failed sweep is recorded as a
         // failure, but RunPasses itself carries on.
         RunPasses(
             ctx, run, [&] { ASSERT_TRUE(animate34::SweepLeftSlider(s, core, run)); },
             [&] { animate34::ShowLeftSliderPass(ctx, s, run); });
       }},
      {"DoubleSlider", kt::DoubleSlider(doubleSlider),
       [](Context& ctx, const SolvedLinkage& s, SweepRun& run) {
         const auto r = animate34::SetUpDoubleSlider(ctx, s, run);
         // Leaves the stage before *r could be dereferenced empty. No shot has been scripted
         // through the passes then, and the count of three in the test body stops the comparison.
         ASSERT_TRUE(r.has_value());
         RunPasses(
             ctx, run, [&] { animate34::SweepDoubleSlider(s, *r, run); },
             [&] { animate34::ShowDoubleSliderPass(ctx, s, *r, run); });
       }},
  };
}

class DrivenBySolvedLinkage : public ::testing::TestWithParam<Driven> {};

TEST_P(DrivenBySolvedLinkage, ComputesAndShowsTheSameWhateverTheRecordHoldsAfterTheRead) {
  const Driven& d = GetParam();
  // Each call builds its own record, console and display, so nothing carries over from one run to
  // the other.
  const Animated fromRecord = Animate(d.linkage, d.stage, false);
  const Animated fromValue = Animate(d.linkage, d.stage, true);
  // Both passes ran and drew, and the page came: the comparison below is
  // not of two blanks.
  EXPECT_GT(fromRecord.run.frameCount, 0);
  // Must be an assertion that stops the test, since the next lines index shots 0 to 2.
  ASSERT_EQ(fromRecord.shots.size(), 3u);
  EXPECT_EQ(fromRecord.shots[0].mode, 9);
  EXPECT_EQ(fromRecord.shots[1].mode, 9);
  EXPECT_TRUE(kynex::test::ScreenHas(fromRecord.shots[2], "EXPLANATION OF MODES"));
  test::ExpectSameRun(fromValue.run, fromRecord.run);
  ASSERT_EQ(fromValue.shots.size(), fromRecord.shots.size());
  for (std::size_t i = 0; i < fromRecord.shots.size(); ++i) {
    SCOPED_TRACE("shot " + std::to_string(i));
    // Cells and pixels are checked separately, so a difference in the drawing shows even where the
    // text agrees. EXPECT_TRUE on the comparison keeps a failure from printing whole pixel
    // buffers.
    EXPECT_TRUE(kynex::test::SameCells(fromValue.shots[i], fromRecord.shots[i]));
    EXPECT_TRUE(fromValue.shots[i].page.pixels == fromRecord.shots[i].page.pixels);
  }
}

// The last argument names each instance after its case, as in AllFourCases/DrivenBySolvedLinkage
// with the ending /FourBar. Such names must be unique and made of letters, digits or underscores,
// so a new case's name must not contain spaces.
INSTANTIATE_TEST_SUITE_P(AllFourCases, DrivenBySolvedLinkage, ::testing::ValuesIn(DrivenCases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace kynex::animation
