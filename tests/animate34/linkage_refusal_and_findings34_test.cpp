// Cases 3 and 4 as a whole stage: linkages that cannot be animated get a
// screen saying why, and the explanation page adds which body positions are
// in which assembly mode.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tests/animate34/kept_values.h"
#include "tests/animate34/mechanisms34.h"
#include "tests/animation/screen_text.h"

namespace kynex::animate34::test {
namespace {

using kynex::test::ScriptRun;

using animation::test::Padded;

TEST(UnanimatableLinkage34, GetsAScreenSayingWhyAndGoesBackToTheForm) {
  const std::string kHead = "The solved linkage cannot be animated:";
  struct Case {
    const char* name;
    std::function<void(SharedState&)> setup;
    std::string why;
  };
  const Case cases[] = {
      {"crank of no length",
       [](SharedState& st) {
         FillLeftSlider(st, {});
         st.rightPivotX() = st.rightMovingPoint[1];
         st.rightPivotY() = st.rightMovingPoint[2];
       },
       "its crank has no length."},
      {"both slider pins at one point",
       [](SharedState& st) {
         FillDoubleSlider(st, {});
         st.rightMovingPoint[1] = st.leftMovingPoint[1];
         st.rightMovingPoint[2] = st.leftMovingPoint[2];
       },
       "its connecting link has no length."},
      {"a guide angle that is not a number",
       [](SharedState& st) {
         FillDoubleSlider(st, {});
         st.rightGuideAngle = std::numeric_limits<double>::quiet_NaN();
       },
       "The slider guide angles hold a value that is not a finite number."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScriptRun run = RunKynex4("shot screen\nkey x\n", c.setup);
    EXPECT_EQ(run.error, "");
    EXPECT_EQ(run.stagesStarted, (std::vector<Stage>{kStageAnimate34, kStageDefine}));
    EXPECT_EQ(run.st.backFromAnimation, 1);
    EXPECT_EQ(run.st.secondModeNeeded, 0);
    const auto& shot = run.shots.at("screen");
    EXPECT_EQ(shot.mode, 0);
    EXPECT_EQ(shot.text(10, 1, 80), Padded(kHead, 80));
    EXPECT_EQ(shot.text(11, 1, 80), Padded(c.why, 80));
    EXPECT_EQ(shot.cell(11, 1).fg, 3);
    EXPECT_EQ(shot.text(23, 1, 23), "Hit any key to continue");
  }
}

// Which side of the foot of the perpendicular from the driving pin each
// driven pin lies on, along the driven guide, grouped into the line the
// page shows.
std::string ExpectedModesLine(const std::array<int, 4>& side) {
  std::vector<int> one, other;
  for (int i = 1; i <= 3; ++i) (side[i] == side[1] ? one : other).push_back(i);
  auto list = [](const std::vector<int>& p) {
    std::string s = p.size() == 1 ? "position " : "positions ";
    for (std::size_t k = 0; k < p.size(); ++k) s += (k ? " and " : "") + std::to_string(p[k]);
    return s;
  };
  return "Body " + list(one) + (one.size() == 1 ? " is" : " are") + " in one mode, " + list(other) +
         " in the other.";
}

const char* const kTwoPasses = "key x\nwait 1\nkey x\nshot page\nkey x\n";

TEST(ExplanationFindings34, LeftSliderInTwoModesSaysWhichPositionsAreInWhich) {
  LeftSliderDesign d;
  d.root = {0, 1, -1, 1};  // position 2's pin on the other side along the guide
  const ScriptRun run = RunKynex4(kTwoPasses, [d](SharedState& st) { FillLeftSlider(st, d); });
  EXPECT_EQ(run.error, "");
  const auto& page = run.shots.at("page");
  EXPECT_EQ(page.text(1, 30, 20), "EXPLANATION OF MODES");
  EXPECT_EQ(page.text(21, 1, 80),
            Padded("Body positions 1 and 3 are in one mode, position 2 in the other.", 80));
  EXPECT_EQ(page.text(18, 1, 80), std::string(80, ' '));  // no jam
}

TEST(ExplanationFindings34, DoubleSliderInTwoModesSaysWhichPositionsAreInWhich) {
  DoubleSliderDesign d;
  d.root = {0, 1, -1, 1};
  const ScriptRun run = RunKynex4(kTwoPasses, [d](SharedState& st) { FillDoubleSlider(st, d); });
  EXPECT_EQ(run.error, "");
  // The driving slider as the stage chose it; the driven pin of each
  // position against the foot from the driving pin.
  const bool leftDrives = ValueOf(run.st, "drivingSlider") == 1;
  const Positions p = Place(d);
  const Point drivenDir = Unit(leftDrives ? d.rightDir : d.leftDir);
  std::array<int, 4> side{};
  for (int i = 1; i <= 3; ++i) {
    const Point driving = leftDrives ? p.left[i] : p.right[i];
    const Point driven = leftDrives ? p.right[i] : p.left[i];
    side[i] = Dot(Sub(driven, driving), drivenDir) > 0 ? 1 : -1;
  }
  ASSERT_FALSE(side[1] == side[2] && side[2] == side[3]);
  const auto& page = run.shots.at("page");
  EXPECT_EQ(page.text(15, 1, 25), "and run the program again");
  EXPECT_EQ(page.text(21, 1, 80), Padded(ExpectedModesLine(side), 80));
}

}  // namespace
}  // namespace kynex::animate34::test
