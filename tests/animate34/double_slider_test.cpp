// The double-slider linkage (case 4): ordering of the pins, modes, the
// driving slider, the sweep with its checks and jams, checked against
// linkages placed in their positions by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "animate34/double_slider.h"
#include "animation/angle_match.h"
#include "tests/animate34/kept_values.h"
#include "tests/animate34/mechanisms34.h"
#include "tests/animation/harness.h"

namespace kynex::animate34::test {
namespace {

// With guides and coupler leaning to the right every angle comes straight
// from the arctangent and the steps are exact to rounding; an angle of the
// left half-plane picks up the record's single-precision pi (about 9e-8 rad
// off) and lengths of about 10 turn that into a few 1e-6.
constexpr double kExact = 1e-9;
constexpr double kThroughPi = 1e-5;

using animation::test::Harness;

// The stage's steps on the harness's run, each followed by a Store so that
// the record shows the run as a dump at the next key wait would.
std::optional<DoubleSliderRun> SetUpRun(Harness& h) {
  std::optional<DoubleSliderRun> run = SetUpDoubleSlider(h.ctx, h.Solved(), h.Run());
  h.Store();
  return run;
}
void SweepPass(Harness& h, const DoubleSliderRun& run) {
  SweepDoubleSlider(h.Solved(), run, h.Run());
  h.Store();
}

struct Step {
  Point left, right, body;
};

Step StepOf(const SharedState& st, int k) {
  const Point origin = LoadPoint(st, "leftOrigin");
  const Point L = Add(
      origin, Polar(st.workingTables.at("sliderTravel")[k], st.workingValues.at("leftDirection")));
  return {L, Add(L, Polar(st.couplerLength, st.linkAngle[k])),
          Add(origin, Polar(st.bodyPointDistance[k], st.bodyPointAngle[k]))};
}

// The guides as built: through the three pins of each side.
struct Guides {
  Point leftBase, leftDir, rightBase, rightDir;
};
Guides GuidesOf(const Positions& p) {
  auto farthest = [](const std::array<Point, 4>& q) {
    Point best = Sub(q[2], q[1]);
    for (auto [i, j] : {std::pair{1, 3}, std::pair{2, 3}})
      if (Dist(q[i], q[j]) > std::hypot(best.x, best.y)) best = Sub(q[j], q[i]);
    return best;
  };
  return {p.left[1], farthest(p.left), p.right[1], farthest(p.right)};
}

// Every computed step is a configuration of the rigid linkage: each pin on
// its guide, the coupler at its length, the body point at its distances from
// both pins.
void ExpectStepsAreTheLinkage(const SharedState& st, const Positions& p, double tol) {
  const Guides g = GuidesOf(p);
  const double c = Dist(p.left[1], p.right[1]);
  const double toLeft = Dist(p.body[1], p.left[1]);
  const double toRight = Dist(p.body[1], p.right[1]);
  for (int k = 1; k <= st.frameCount; ++k) {
    SCOPED_TRACE("step " + std::to_string(k));
    const Step s = StepOf(st, k);
    EXPECT_LT(OffLine(s.left, g.leftBase, g.leftDir), tol);
    EXPECT_LT(OffLine(s.right, g.rightBase, g.rightDir), tol);
    EXPECT_NEAR(Dist(s.left, s.right), c, kExact);
    EXPECT_NEAR(Dist(s.body, s.left), toLeft, tol);
    EXPECT_NEAR(Dist(s.body, s.right), toRight, tol);
  }
}

void ExpectReachesThePositions(const SharedState& st, const Positions& p, double tol) {
  for (int i = 1; i <= 3; ++i) {
    SCOPED_TRACE("position " + std::to_string(i));
    bool reached = false;
    for (int k = 1; k <= st.frameCount && !reached; ++k) {
      const Step s = StepOf(st, k);
      reached = Dist(s.left, p.left[i]) < tol && Dist(s.right, p.right[i]) < tol &&
                Dist(s.body, p.body[i]) < tol;
    }
    EXPECT_TRUE(reached);
  }
}

std::vector<double> Travels(const SharedState& st) {
  const std::vector<double>& t = st.workingTables.at("sliderTravel");
  return {t.begin() + 1, t.begin() + 1 + static_cast<int>(st.frameCount)};
}

// A translating body: both pins move by the same vectors along parallel
// guides, so the two travels are exactly equal.
Positions Translation(double couplerAngle) {
  Positions p;
  const Point offset = Polar(4, couplerAngle);
  const Point left[4] = {{}, {0, 0}, {1, 2}, {2, 4}};
  for (int i = 1; i <= 3; ++i) {
    p.left[i] = left[i];
    p.right[i] = Add(left[i], offset);
    p.body[i] = BodyPoint(p.left[i], p.right[i], BodyOnCoupler{});
  }
  return p;
}

// ------------------------------------------------------------ ordering ----

struct OrderCase {
  const char* what;
  std::array<double, 7> pins;
  GuideOrder expected;
};

class PinOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(PinOrder, LowestToHighestAlongTheGuide) {
  const GuideOrder o = OrderAlongGuide(GetParam().pins);
  EXPECT_EQ(o.origin, GetParam().expected.origin);
  EXPECT_EQ(o.middle, GetParam().expected.middle);
  EXPECT_EQ(o.end, GetParam().expected.end);
}

INSTANTIATE_TEST_SUITE_P(
    Guides, PinOrder,
    ::testing::Values(OrderCase{"rising", {0, 1, 2, 0, 0, 2, 4}, {2, 1, 3}},
                      OrderCase{"falling", {0, 2, 4, 1, 2, 0, 0}, {3, 2, 1}},
                      OrderCase{"steep left", {0, -1, 3, 0, 1, -0.5, 1.5}, {2, 3, 1}},
                      // A level guide is ordered from left to right.
                      OrderCase{"level", {0, 5, 1, 2, 1, 8, 1}, {2, 1, 3}},
                      // Two positions at one place: the earlier one is the origin, the
                      // other the middle.
                      OrderCase{"two at the bottom", {0, 0, 0, 3, 6, 0, 0}, {1, 3, 2}},
                      OrderCase{"two at the top", {0, 0, 0, 3, 6, 3, 6}, {1, 3, 2}}),
    [](const auto& info) {
      std::string n = info.param.what;
      for (char& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

// ---------------------------------------------------------- one mode ----

struct ModeCase {
  const char* what;
  Positions positions;
  double tol;
  int driving;  // 1 left, 2 right
};

DoubleSliderDesign RightLonger() {
  DoubleSliderDesign d;
  d.rightDir = {1, 3};
  d.leftTravel = {0, 0, 0.6, 1.5};
  return d;
}

class DoubleSliderSingleMode : public ::testing::TestWithParam<ModeCase> {};

TEST_P(DoubleSliderSingleMode, OnePassThroughAllThreeConfigurations) {
  const ModeCase& m = GetParam();
  Harness h;
  FillRecord(h.st, 4, m.positions, BodyOnCoupler{});
  const std::optional<DoubleSliderRun> run = SetUpRun(h);
  ASSERT_TRUE(run.has_value());
  EXPECT_EQ(ValueOf(h.st, "drivingSlider"), m.driving);
  EXPECT_EQ(h.st.positionMode[1], h.st.positionMode[2]);
  EXPECT_EQ(h.st.positionMode[2], h.st.positionMode[3]);
  SweepPass(h, *run);
  EXPECT_EQ(h.st.secondModeNeeded, 0);
  EXPECT_EQ(h.st.jammed, 0);
  EXPECT_GE(h.st.frameCount, 11);
  EXPECT_LE(h.st.frameCount, 13);
  ExpectStepsAreTheLinkage(h.st, m.positions, m.tol);
  ExpectReachesThePositions(h.st, m.positions, m.tol);
}

INSTANTIATE_TEST_SUITE_P(
    Designs, DoubleSliderSingleMode,
    ::testing::Values(ModeCase{"left_drives", Place(DoubleSliderDesign{}), kExact, 1},
                      ModeCase{"right_drives", Place(RightLonger()), kExact, 2},
                      // Equal travels: the right slider drives, and the modes
                      // are found with it given, so one pass does it.
                      ModeCase{"equal_travels", Translation(0), kExact, 2},
                      // A vertical guide: all its pins have the same X.
                      ModeCase{
                          "vertical_left_guide",
                          [] {
                            Positions p = Place(DoubleSliderDesign{});
                            for (int i = 1; i <= 3; ++i) {
                              p.left[i] = {0, 1.5 * (i - 1)};
                              p.right[i] = OnLineAtDistance({6, 0}, Unit({1, 1}), p.left[i], 8, 1);
                              p.body[i] = BodyPoint(p.left[i], p.right[i], {});
                            }
                            return p;
                          }(),
                          kThroughPi, 1}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(DoubleSliderSweep, EqualTravelsAreEqual) {
  // Guards the equal-travel case above: the travels really are equal.
  Harness h;
  FillRecord(h.st, 4, Translation(0), BodyOnCoupler{});
  const std::optional<DoubleSliderRun> run = SetUpRun(h);
  ASSERT_TRUE(run.has_value());
  EXPECT_EQ(ValueOf(h.st, "leftTravel"), ValueOf(h.st, "rightTravel"));
}

// --------------------------------------------------------- two modes ----

TEST(DoubleSliderSweep, PositionOnTheOtherRootNeedsTheSecondMode) {
  DoubleSliderDesign d;
  d.root = {0, 1, -1, 1};
  Harness h;
  FillDoubleSlider(h.st, d);
  const std::optional<DoubleSliderRun> run = SetUpRun(h);
  ASSERT_TRUE(run.has_value());
  SweepPass(h, *run);
  EXPECT_EQ(h.st.secondModeNeeded, 1);
  ExpectStepsAreTheLinkage(h.st, Place(d), kThroughPi);
  // The second pass, on the other root, is the same linkage too.
  SweepPass(h, *run);
  ExpectStepsAreTheLinkage(h.st, Place(d), kThroughPi);
}

TEST(DoubleSliderSweep, AngleMatchIsTakenAcrossPlusMinusPi) {
  // The coupler points left, just below pi; the record gives the same
  // direction as -3.1412 at position 2 (0.0008 rad away once reduced).
  const Positions p = Translation(3.1412);
  Harness h;
  FillRecord(h.st, 4, p, BodyOnCoupler{});
  h.st.couplerAngle[2] = -3.1412;
  const std::optional<DoubleSliderRun> run = SetUpRun(h);
  ASSERT_TRUE(run.has_value());
  EXPECT_EQ(h.st.positionMode[2], h.st.positionMode[1]);
  SweepPass(h, *run);
  EXPECT_EQ(h.st.secondModeNeeded, 0);
}

TEST(DoubleSliderSweep, ExactlyTheToleranceIsNeitherMatchNorMiss) {
  // Left guide at 120 degrees with position 2 at its origin; right guide
  // level through the origin's height, so at the origin the coupler lies
  // exactly level (angle 0). The record says -0.001 there.
  Positions p;
  const double s[4] = {0, 3, 0, 1.5};
  for (int i = 1; i <= 3; ++i) {
    p.left[i] = Polar(s[i], Rad(120));
    if (i == 2) p.left[i] = {0, 0};
    p.right[i] = {p.left[i].x + std::sqrt(25 - p.left[i].y * p.left[i].y), 0};
    p.body[i] = BodyPoint(p.left[i], p.right[i], {});
  }
  Harness h;
  FillRecord(h.st, 4, p, BodyOnCoupler{});
  h.st.couplerAngle[2] = -0.001;
  const std::optional<DoubleSliderRun> run = SetUpRun(h);
  ASSERT_TRUE(run.has_value());
  ASSERT_EQ(ValueOf(h.st, "drivingSlider"), 1);
  ASSERT_EQ(ValueOf(h.st, "leftOriginPosition"), 2);
  EXPECT_EQ(h.st.startPosition, 1);
  EXPECT_EQ(h.st.positionMode[1], 1);
  SweepPass(h, *run);
  // Level up to the last bit of the position analysis, so whether the mode
  // test at position 2 matches is that bit's (the rule itself at exactly the
  // tolerance is the angle comparison's, tested on its own); the sweep's
  // check there must not count it as a miss.
  EXPECT_LT(std::fabs(h.st.linkAngle[1]), 1e-15);
  EXPECT_EQ(h.st.secondModeNeeded, 0);
}

// ------------------------------------------------------------ schedule ----

// Steps s lying on a + j h for j = 0, 1, ... (h rounded to single
// precision, as the sweep rounds its step lengths).
int StepsOnGrid(const std::vector<double>& t, double from, double to, double h) {
  int n = 0;
  for (double s : t)
    if (s > from - 1e-9 && s < to - 1e-9) {
      const double j = std::round((s - from) / h);
      EXPECT_NEAR(s, from + j * h, 1e-6) << "off the grid";
      ++n;
    }
  return n;
}

TEST(DoubleSliderSweep, MiddleNearTheOriginGivesTenStepsAfterIt) {
  DoubleSliderDesign d;
  d.leftTravel = {0, 0, 0.12, 4};  // (T - m) / T * 10 = 9.7: N = 10
  Harness h;
  FillDoubleSlider(h.st, d);
  const std::optional<DoubleSliderRun> run = SetUpRun(h);
  ASSERT_TRUE(run.has_value());
  ASSERT_EQ(ValueOf(h.st, "drivingSlider"), 1);
  SweepPass(h, *run);
  const std::vector<double> t = Travels(h.st);
  const double m = 0.12, T = 4;
  EXPECT_EQ(t.front(), 0);
  EXPECT_NEAR(t.back(), T, kExact);
  // The first part: 0 and, unless the rounded step overshoots, one more.
  const int first = StepsOnGrid(t, 0, m, static_cast<float>(m / 1));
  EXPECT_GE(first, 1);
  EXPECT_LE(first, 2);
  // The second part: steps of a tenth of the rest from the middle on, the
  // last one dropped when the rounded step overshoots.
  const int second = StepsOnGrid(t, m, T, static_cast<float>((T - m) / 10));
  EXPECT_GE(second, 9);
  EXPECT_LE(second, 10);
  EXPECT_EQ(first + second + 1, h.st.frameCount);
  ExpectStepsAreTheLinkage(h.st, Place(d), kExact);
}

TEST(DoubleSliderSweep, MiddleNearTheEndGivesOneStepAfterIt) {
  DoubleSliderDesign d;
  d.leftTravel = {0, 0, 3.88, 4};  // (T - m) / T * 10 = 0.3: N = 0, taken as 1
  Harness h;
  FillDoubleSlider(h.st, d);
  const std::optional<DoubleSliderRun> run = SetUpRun(h);
  ASSERT_TRUE(run.has_value());
  ASSERT_EQ(ValueOf(h.st, "drivingSlider"), 1);
  SweepPass(h, *run);
  const std::vector<double> t = Travels(h.st);
  const double m = 3.88, T = 4;
  EXPECT_EQ(t.front(), 0);
  EXPECT_NEAR(t.back(), T, kExact);
  // Up to eleven steps of a tenth of the middle, then the middle itself,
  // then the end.
  const int first = StepsOnGrid(t, 0, m, static_cast<float>(m / 10));
  EXPECT_GE(first, 10);
  EXPECT_LE(first, 11);
  EXPECT_EQ(StepsOnGrid(t, m, T, static_cast<float>(T - m)), 1);
  EXPECT_EQ(first + 2, h.st.frameCount);
  ExpectStepsAreTheLinkage(h.st, Place(d), kExact);
}

// --------------------------------------------------------------- jams ----

TEST(DoubleSliderSweep, JamAtTheFirstStepShowsTheStartingConfiguration) {
  Harness h;
  FillDoubleSliderJammingAtOnce(h.st);
  const std::optional<DoubleSliderRun> run = SetUpRun(h);
  ASSERT_TRUE(run.has_value());
  for (int i = 1; i <= 3; ++i) EXPECT_TRUE(h.st.positionMode[i] == 1 || h.st.positionMode[i] == 2);
  SweepPass(h, *run);
  EXPECT_EQ(h.st.frameCount, 1);
  EXPECT_EQ(h.st.jammed, 1);
  EXPECT_EQ(h.st.secondModeNeeded, 1);
  const int start = static_cast<int>(ValueOf(h.st, "leftOriginPosition"));
  ASSERT_EQ(start, 2);
  const Step s = StepOf(h.st, 1);
  const Point pin{h.st.leftMovingPoint[3], h.st.leftMovingPoint[4]};
  EXPECT_LT(Dist(s.left, pin), kExact);
  EXPECT_LT(Dist(s.body, {h.st.bodyX(2), h.st.bodyY(2)}), kExact);
  EXPECT_EQ(h.st.linkAngle[1], h.st.couplerAngle[start]);
}

// ------------------------------------------------------ standing still ----

TEST(DoubleSliderSetUp, DrivingSliderStandingStillHandsTheDriveToTheOther) {
  // Left guide x = 0, right guide y = 0, coupler 4. The left pin is at one
  // place in positions 1 and 2 (the right pin on the two roots there) and
  // travels furthest: it cannot give a sweep, so the right slider drives.
  Positions p;
  const double rx = std::sqrt(16 - 3.9 * 3.9);
  const Point left[4] = {{}, {0, 3.9}, {0, 3.9}, {0, -3}};
  const Point right[4] = {{}, {rx, 0}, {-rx, 0}, {std::sqrt(7), 0}};
  for (int i = 1; i <= 3; ++i) {
    p.left[i] = left[i];
    p.right[i] = right[i];
    p.body[i] = BodyPoint(left[i], right[i], {});
  }
  Harness h;
  FillRecord(h.st, 4, p, BodyOnCoupler{});
  const std::optional<DoubleSliderRun> run = SetUpRun(h);
  ASSERT_TRUE(run.has_value());
  ASSERT_GT(ValueOf(h.st, "leftTravel"), ValueOf(h.st, "rightTravel"));
  EXPECT_EQ(ValueOf(h.st, "drivingSlider"), 2);
  SweepPass(h, *run);
  EXPECT_GE(h.st.frameCount, 11);
  ExpectStepsAreTheLinkage(h.st, p, kThroughPi);
}

TEST(DoubleSliderSetUp, BothSlidersStandingStillLeaveNoSweep) {
  DoubleSliderDesign d;
  d.leftTravel = {0, 1, 1, 3};  // positions 1 and 2 are the same
  Harness h;
  FillDoubleSlider(h.st, d);
  EXPECT_FALSE(SetUpRun(h).has_value());
}

}  // namespace
}  // namespace kynex::animate34::test
