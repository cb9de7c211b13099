// The record while an animation of cases 3 and 4 waits for a key: a script
// can dump it at any such wait, so it must show the run as it stands there
// (the steps of the pass on screen, in the record's own tables and in the
// named ones, its flags, its window). Checked against the designed linkages.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tests/animate34/mechanisms34.h"
#include "tests/animation/key_waits.h"

namespace kynex::animate34::test {
namespace {

// The record's pi and degrees are single precision; a body point or angle
// taken through them carries errors up to some 1e-6.
constexpr double kClose = 1e-5;

double Turns(double angle) { return std::remainder(angle, 2 * kRecordPi); }

const std::vector<double>& Table(const SharedState& st, const std::string& name) {
  static const std::vector<double> none(kStepTableSize, NAN);
  const auto it = st.workingTables.find(name);
  if (it != st.workingTables.end() && it->second.size() >= kStepTableSize) return it->second;
  ADD_FAILURE() << "no step table " << name;
  return none;
}

// The body angle drawn at step k against the designed one: the coupler's
// (left pin to right end) plus the body's offset.
void ExpectBodyAngle(const SharedState& st, int k, Point leftPin, Point rightEnd,
                     const BodyOnCoupler& b) {
  const Point c = Sub(rightEnd, leftPin);
  const double drawn = st.linkAngle[k] + st.bodyOffsetAngle;
  EXPECT_NEAR(Turns(drawn - std::atan2(c.y, c.x) - b.offset), 0, kClose);
}

// Checks step k of the record's tables against the designed linkage.
using ExpectStep = std::function<void(const SharedState& st, int k)>;

struct Linkage {
  const char* what;
  std::function<void(SharedState&)> fill;
  ExpectStep expectStep;
  std::vector<Point> fixed;  // the fixed pivots the window must hold
};

Linkage TwoModeLeftSlider() {
  LeftSliderDesign d;
  d.root = {0, 1, -1, 1};  // position 2 on the guide's other root
  const ExpectStep step = [d](const SharedState& st, int k) {
    const Point crankEnd = Add(d.O, Polar(d.a, Table(st, "crankStepAngle")[k]));
    const Point pin = Add(crankEnd, Polar(d.c, st.linkAngle[k]));
    EXPECT_NEAR(OffLine(pin, d.guideBase, d.guideDir), 0, kClose);
    const Point body = BodyPoint(pin, crankEnd, d.body);
    const Point shown = Add(d.O, Polar(st.bodyPointDistance[k], st.bodyPointAngle[k]));
    EXPECT_NEAR(Dist(shown, body), 0, kClose);
    ExpectBodyAngle(st, k, pin, crankEnd, d.body);
  };
  return {"left_slider", [d](SharedState& st) { FillLeftSlider(st, d); }, step, {d.O}};
}

Linkage TwoModeDoubleSlider() {
  DoubleSliderDesign d;
  d.root = {0, 1, -1, 1};  // position 2 on the right guide's other root
  const ExpectStep step = [d](const SharedState& st, int k) {
    // Position 1 is at the start of the left slider's travel.
    const Point left = Add(d.leftBase, Scale(Unit(d.leftDir), Table(st, "sliderTravel")[k]));
    const Point right = Add(left, Polar(d.c, st.linkAngle[k]));
    EXPECT_NEAR(OffLine(right, d.rightBase, d.rightDir), 0, kClose);
    const Point body = BodyPoint(left, right, d.body);
    const Point shown = Add(d.leftBase, Polar(st.bodyPointDistance[k], st.bodyPointAngle[k]));
    EXPECT_NEAR(Dist(shown, body), 0, kClose);
    ExpectBodyAngle(st, k, left, right, d.body);
  };
  return {"double_slider", [d](SharedState& st) { FillDoubleSlider(st, d); }, step, {}};
}

TEST(RecordAtKeyWaits34, ShowsTheRunOfATwoModeAnimationWhereverItWaits) {
  for (const Linkage& l : {TwoModeLeftSlider(), TwoModeDoubleSlider()}) {
    std::array<double, 4> firstModes{};
    for (const animation::test::KeyWait& w : animation::test::kTwoModeWaits) {
      SCOPED_TRACE(std::string(l.what) + " at " + w.where);
      const kynex::test::ScriptRun run = RunKynex4(w.script, l.fill, w.display);
      ASSERT_EQ(run.error, "");
      const SharedState& st = run.st;
      EXPECT_EQ(st.secondModeNeeded, w.secondModeNeeded ? 1 : 0);
      EXPECT_EQ(st.secondPass, w.secondPass ? 1 : 0);
      EXPECT_EQ(st.jammed, 0);
      EXPECT_EQ(st.backFromAnimation, w.backAtTheForm ? 1 : 0);
      // Position 2 is in the other mode in the first pass; the second runs
      // with the mode of the position it starts from switched.
      const int start = static_cast<int>(st.startPosition);
      ASSERT_TRUE(start >= 1 && start <= 3);
      if (w.secondPass || w.backAtTheForm) {
        for (int i = 1; i <= 3; ++i)
          EXPECT_EQ(st.positionMode[i] != firstModes[i], i == start) << "position " << i;
      } else {
        EXPECT_NE(st.positionMode[2], st.positionMode[1]);
        EXPECT_EQ(st.positionMode[1], st.positionMode[3]);
        firstModes = st.positionMode;
      }
      // The record was filled without a window: whatever it shows is the
      // display's.
      EXPECT_GE(st.windowWidth(), animation::test::LeastWindowWidth(st, l.fixed) - kClose);
      ASSERT_GE(st.frameCount, 11);
      ASSERT_LE(st.frameCount, 13);
      for (int k = 1; k <= st.frameCount; ++k) {
        SCOPED_TRACE(k);
        l.expectStep(st, k);
      }
    }
  }
}

}  // namespace
}  // namespace kynex::animate34::test
