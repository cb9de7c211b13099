// The left-slider linkage (case 3): closure, modes, sweep, checks and jams,
// checked against linkages placed in their positions by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "animate34/left_slider.h"
#include "animation/angle_match.h"
#include "tests/animate34/mechanisms34.h"
#include "tests/animation/harness.h"

namespace kynex::animate34::test {
namespace {

// The record keeps pi in single precision (about 9e-8 above pi), and the
// solver's and this analysis' angles pick it up on every half turn they add:
// a few times 1e-7 rad, times lengths of about 10. Distances that go through
// such angles are held to 1e-5, those that do not to 1e-9.
constexpr double kThroughPi = 1e-5;
constexpr double kExact = 1e-9;

using animation::test::Harness;

// The stage's steps on the harness's run, each followed by a Store so that
// the record shows the run as a dump at the next key wait would.
animation::CoreLinkage SetUpRun(Harness& h) {
  const animation::CoreLinkage core = SetUpLeftSlider(h.ctx, h.Solved(), h.Run());
  h.Store();
  return core;
}
bool SweepPass(Harness& h, const animation::CoreLinkage& core) {
  const bool swept = SweepLeftSlider(h.Solved(), core, h.Run());
  h.Store();
  return swept;
}

struct Step {
  Point crankEnd, pin, body;
};

Step StepOf(const SharedState& st, int k) {
  const Point O{st.rightPivotX(), st.rightPivotY()};
  const double x = st.workingTables.at("crankStepAngle")[k];
  const Point M = Add(O, Polar(st.rightLinkLength, x));
  return {M, Add(M, Polar(st.couplerLength, st.linkAngle[k])),
          Add(O, Polar(st.bodyPointDistance[k], st.bodyPointAngle[k]))};
}

// Every computed step is a configuration of the rigid linkage: the coupler
// at its length from the crank end, the pin on the guide, the body point at
// its distances from both ends of the coupler.
void ExpectStepsAreTheLinkage(const SharedState& st, const LeftSliderDesign& d) {
  const Positions p = Place(d);
  const double toCrankEnd = Dist(p.body[1], p.right[1]);
  const double toPin = Dist(p.body[1], p.left[1]);
  for (int k = 1; k <= st.frameCount; ++k) {
    SCOPED_TRACE("step " + std::to_string(k));
    const Step s = StepOf(st, k);
    EXPECT_NEAR(Dist(s.crankEnd, Point{st.rightPivotX(), st.rightPivotY()}), d.a, kExact);
    EXPECT_NEAR(Dist(s.pin, s.crankEnd), d.c, kExact);
    EXPECT_LT(OffLine(s.pin, d.guideBase, d.guideDir), kThroughPi);
    EXPECT_NEAR(Dist(s.body, s.crankEnd), toCrankEnd, kThroughPi);
    EXPECT_NEAR(Dist(s.body, s.pin), toPin, kThroughPi);
  }
}

// The step at which the crank stands as in body position i, or 0.
int StepAtPosition(const SharedState& st, int i) {
  const std::vector<double>& crank = st.workingTables.at("crankStepAngle");
  for (int k = 1; k <= st.frameCount; ++k)
    if (std::fabs(animation::ReduceAngle(crank[k] - st.rightLinkAngle[i])) < 1e-6) return k;
  return 0;
}

void ExpectReachesThePositions(const SharedState& st, const LeftSliderDesign& d) {
  const Positions p = Place(d);
  for (int i = 1; i <= 3; ++i) {
    SCOPED_TRACE("position " + std::to_string(i));
    const int k = StepAtPosition(st, i);
    ASSERT_GT(k, 0);
    const Step s = StepOf(st, k);
    EXPECT_LT(Dist(s.crankEnd, p.right[i]), kThroughPi);
    EXPECT_LT(Dist(s.pin, p.left[i]), kThroughPi);
    EXPECT_LT(Dist(s.body, p.body[i]), kThroughPi);
  }
}

LeftSliderDesign CrossingDesign() {
  // Crank angles -170, 170 and 160 degrees: the short way runs across 180.
  LeftSliderDesign d;
  d.O = {12, 1};
  d.crankDegrees = {0, -170, 170, 160};
  return d;
}

LeftSliderDesign DownwardGuideDesign() {
  // The pin moves down-left from position 1 to 2, the crank turns clockwise.
  LeftSliderDesign d;
  d.guideDir = {-0.5, -1};
  d.crankDegrees = {0, 150, 120, 95};
  d.root = {0, -1, -1, -1};
  return d;
}

class LeftSliderSingleMode : public ::testing::TestWithParam<LeftSliderDesign> {};

TEST_P(LeftSliderSingleMode, OnePassThroughAllThreeConfigurations) {
  Harness h;
  FillLeftSlider(h.st, GetParam());
  const animation::CoreLinkage core = SetUpRun(h);
  EXPECT_EQ(h.st.positionMode[1], h.st.positionMode[2]);
  EXPECT_EQ(h.st.positionMode[2], h.st.positionMode[3]);
  ASSERT_TRUE(SweepPass(h, core));
  EXPECT_EQ(h.st.secondModeNeeded, 0);
  EXPECT_EQ(h.st.jammed, 0);
  EXPECT_GE(h.st.frameCount, 11);
  EXPECT_LE(h.st.frameCount, 13);
  ExpectStepsAreTheLinkage(h.st, GetParam());
  ExpectReachesThePositions(h.st, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Designs, LeftSliderSingleMode,
                         ::testing::Values(LeftSliderDesign{}, CrossingDesign(),
                                           DownwardGuideDesign()));

TEST(LeftSliderSweep, CrossesPlusMinusPiTheShortWayFromPositionThree) {
  Harness h;
  FillLeftSlider(h.st, CrossingDesign());
  const animation::CoreLinkage core = SetUpRun(h);
  ASSERT_TRUE(SweepPass(h, core));
  EXPECT_EQ(h.st.startPosition, 3);
  const std::vector<double>& crank = h.st.workingTables.at("crankStepAngle");
  const int n = static_cast<int>(h.st.frameCount);
  EXPECT_NEAR(crank[1], Rad(160), 1e-6);
  EXPECT_NEAR(crank[n], Rad(190), 1e-6);
  for (int k = 2; k <= n; ++k) EXPECT_GE(crank[k], crank[k - 1]);
  // The middle (170 degrees) is where the second segment starts.
  EXPECT_GT(StepAtPosition(h.st, 2), 1);
}

TEST(LeftSliderSweep, PositionOnTheOtherRootNeedsTheSecondMode) {
  LeftSliderDesign d;
  d.root = {0, 1, -1, 1};
  Harness h;
  FillLeftSlider(h.st, d);
  const animation::CoreLinkage core = SetUpRun(h);
  EXPECT_NE(h.st.positionMode[2], h.st.positionMode[1]);
  ASSERT_TRUE(SweepPass(h, core));
  EXPECT_EQ(h.st.secondModeNeeded, 1);
  EXPECT_EQ(h.st.jammed, 0);
  ExpectStepsAreTheLinkage(h.st, d);
  // The second pass runs on the other root and still moves the same linkage.
  SweepPass(h, core);
  EXPECT_EQ(h.st.secondModeNeeded, 1);
  ExpectStepsAreTheLinkage(h.st, d);
}

TEST(LeftSliderSweep, JamsWhereTheCouplerCannotReachTheGuide) {
  // Guide x = -5, crank of 3 about the origin: the crank end is
  // 5 + 3 cos x from the guide, more than the coupler (7.5) for |x| < 33.6
  // degrees, which the sweep from -40 to 60 degrees has to cross.
  LeftSliderDesign d;
  d.O = {0, 0};
  d.a = 3;
  d.guideBase = {-5, 0};
  d.guideDir = {0, 1};
  d.c = 7.5;
  d.crankDegrees = {0, -40, 40, 60};
  Harness h;
  FillLeftSlider(h.st, d);
  const animation::CoreLinkage core = SetUpRun(h);
  ASSERT_TRUE(SweepPass(h, core));
  EXPECT_EQ(h.st.jammed, 1);
  EXPECT_EQ(h.st.secondModeNeeded, 1);
  const int n = static_cast<int>(h.st.frameCount);
  const std::vector<double>& crank = h.st.workingTables.at("crankStepAngle");
  EXPECT_LE(5 + 3 * std::cos(crank[n]), d.c);
  EXPECT_GT(5 + 3 * std::cos(crank[n + 1]), d.c);
  ExpectStepsAreTheLinkage(h.st, d);
}

TEST(LeftSliderSweep, JamAtTheFirstStepShowsTheStartingConfiguration) {
  // A coupler of 9 reaches the guide for crank angles of 90.1 to 236.5
  // degrees; the record puts position 1 at 60 degrees, out of that reach.
  LeftSliderDesign d;
  d.c = 9;
  Harness h;
  FillLeftSlider(h.st, d);
  h.st.rightLinkAngle[1] = Rad(60);
  const animation::CoreLinkage core = SetUpRun(h);
  for (int i = 1; i <= 3; ++i) EXPECT_TRUE(h.st.positionMode[i] == 1 || h.st.positionMode[i] == 2);
  ASSERT_TRUE(SweepPass(h, core));
  EXPECT_EQ(h.st.frameCount, 1);
  EXPECT_EQ(h.st.jammed, 1);
  EXPECT_EQ(h.st.secondModeNeeded, 1);
  const Positions p = Place(d);
  const int start = static_cast<int>(h.st.startPosition);
  EXPECT_EQ(start, 1);
  const Step s = StepOf(h.st, 1);
  // The crank where the sweep put it, the rest as the solver left position 1.
  EXPECT_LT(Dist(s.crankEnd, Add(d.O, Polar(d.a, Rad(60)))), kExact);
  EXPECT_LT(Dist(s.body, p.body[start]), kThroughPi);
  EXPECT_NEAR(h.st.linkAngle[1], h.st.couplerAngle[start] + h.st.pi, kExact);
}

TEST(LeftSliderSetUp, CouplerJustTouchingTheGuideAtAPositionCountsAsReached) {
  // Position 1 has the coupler square to the guide (a double root).
  LeftSliderDesign d;
  d.guideDir = {0, 1};
  d.crankDegrees = {0, 0, 30, 60};
  d.c = 12;  // crank end of position 1 at (12, 0), the guide x = 0
  Harness h;
  FillLeftSlider(h.st, d);
  SetUpRun(h);
  EXPECT_EQ(h.st.positionMode[1], 1);
}

TEST(LeftSliderSweep, EqualCrankAnglesLeaveNoSweep) {
  LeftSliderDesign d;
  d.crankDegrees = {0, 100, 100, 160};
  d.root = {0, 1, -1, 1};
  Harness h;
  FillLeftSlider(h.st, d);
  const animation::CoreLinkage core = SetUpRun(h);
  EXPECT_FALSE(SweepPass(h, core));
}

}  // namespace
}  // namespace kynex::animate34::test
