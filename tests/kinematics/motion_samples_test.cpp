// The motion sampled over the driver's travel: every sample is the linkage
// itself (its lengths kept, slider pins on their guides, the body carried
// rigidly), the travel's ends are the first and last positions reached, and
// a sample is flagged exactly where the loop cannot close.
#include "kinematics/motion_samples.h"

#include <gtest/gtest.h>

#include <vector>

#include "kinematics/check_motion.h"
#include "tests/kinematics/known_linkages.h"

namespace kynex::kinematics::test {
namespace {

double Cross(Point a, Point b) { return a.x * b.y - a.y * b.x; }
double Turn(double deg) { return std::remainder(deg, 360.0); }

TEST(MotionSamples, EverySampleIsTheLinkageAndTheEndsAreItsPositions) {
  // The body point at 2 from the left pin, 0.6 rad off the coupler (the
  // scaled linkage's at 2e6).
  const struct {
    const char* name;
    Linkage linkage;
    Body body;
  } cases[] = {{"four-bar", FourBar({}), {}},
               {"crank and slider", SliderCrank({}), {}},
               {"slider and crank", SliderCrank(LeftSliderDesign()), {}},
               {"two sliders", DoubleSlider({}), {}},
               {"four-bar in kilometres", Scaled(FourBar({}), 1e6), {2e6, 0.6, 17}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Body& body = c.body;
    const Linkage& l = c.linkage;
    const Hand driver = DefaultDriver(l);
    const auto spans = SpansOf(l, driver);
    const auto check = CheckMotion(l, driver);
    ASSERT_TRUE(spans && check);
    std::vector<MotionSample> samples(61);
    ASSERT_TRUE(SampleMotion(l, driver, spans->travel, spans->mode, samples));
    const double size = Dist(l.left.pins[0], l.right.pins[0]);
    const double tol = 1e-12 * size;
    const double coupler = Dist(l.left.pins[0], l.right.pins[0]);
    for (const MotionSample& s : samples) {
      ASSERT_TRUE(s.closes);
      const LinkagePosition& j = s.joints;
      EXPECT_NEAR(Dist(j.leftPin, j.rightPin), coupler, tol);
      for (const SideSolution* side : {&l.left, &l.right}) {
        const Point pin = side == &l.left ? j.leftPin : j.rightPin;
        if (side->kind == SideKind::Crank) {
          EXPECT_NEAR(Dist(pin, side->pivot), side->length, tol);
        } else {
          EXPECT_NEAR(Cross(Sub(pin, side->pins[0]), Polar(1, side->guideAngle)), 0, tol);
        }
      }
      EXPECT_NEAR(Dist(s.body.point, BodyOn(j.leftPin, j.rightPin, body).point), 0, tol);
      EXPECT_NEAR(Turn(s.body.angleDeg - BodyOn(j.leftPin, j.rightPin, body).angleDeg), 0, 1e-9);
      // The transmission angle between the coupler and the driven link (or
      // the driven guide's normal), from the joints alone.
      const Hand drivenHand = driver == Hand::Left ? Hand::Right : Hand::Left;
      const SideSolution& driven = l.side(drivenHand);
      const Point drivenPin = drivenHand == Hand::Left ? j.leftPin : j.rightPin;
      const Point u = UnitOf(Sub(drivenHand == Hand::Left ? j.rightPin : j.leftPin, drivenPin));
      const Point v = driven.kind == SideKind::Crank ? UnitOf(Sub(drivenPin, driven.pivot))
                                                     : Polar(1, driven.guideAngle + Rad(90));
      const double mu = DegreesOf(std::acos(std::fabs(u.x * v.x + u.y * v.y)));
      EXPECT_NEAR(s.transmissionDeg, mu, 1e-6);
    }
    const Pose first = l.poses[check->order[0] - 1], last = l.poses[check->order[2] - 1];
    EXPECT_NEAR(Dist(samples.front().body.point, first.point), 0, tol);
    EXPECT_NEAR(Dist(samples.back().body.point, last.point), 0, tol);
    EXPECT_NEAR(Turn(samples.back().body.angleDeg - last.angleDeg), 0, 1e-9);
  }
}

// A parallelogram between its change points: the driven crank stays
// parallel to the driver, its angle the driver's, continuous from sample to
// sample.
TEST(MotionSamples, AParallelogramKeepsItsDrivenCrankParallel) {
  FourBarDesign d;
  d.left = d.right = 1.5;
  d.coupler = 4;
  const Linkage l = FourBar(d);
  std::vector<MotionSample> samples(50);
  ASSERT_TRUE(SampleMotion(l, Hand::Left, {0.2, 2.9},
                           ModeAt(*MakeLinkageGeometry(l, Hand::Left), l, 0), samples));
  for (const MotionSample& s : samples) {
    ASSERT_TRUE(s.closes);
    EXPECT_NEAR(s.drivenValue, s.driverValue, 1e-9);
  }
}

// The left crank of 1.5 is the shortest link and turns fully (1.5 + 4 <
// 3.5 + 2.5): the loop closes all the way round.
TEST(MotionSamples, ACrankThatTurnsFullyHasAWholeTurn) {
  const Linkage l = FourBar({});
  const auto spans = SpansOf(l, Hand::Left);
  ASSERT_TRUE(spans);
  EXPECT_TRUE(spans->turnsFully);
  EXPECT_DOUBLE_EQ(spans->turn.from, spans->travel.from);
  EXPECT_NEAR(spans->turn.to - spans->turn.from, 2 * std::numbers::pi, 1e-15);
  std::vector<MotionSample> samples(73);
  ASSERT_TRUE(SampleMotion(l, Hand::Left, spans->turn, spans->mode, samples));
  for (const MotionSample& s : samples) EXPECT_TRUE(s.closes);
  EXPECT_NEAR(Dist(samples.front().body.point, samples.back().body.point), 0, 1e-12);
}

// The right crank of 2.5 cannot turn fully: its pin closes the loop only
// where it lies 2 to 5 from the left pivot (coupler 3.5 and left link 1.5).
TEST(MotionSamples, FlaggedExactlyWhereTheLoopCannotClose) {
  const Linkage l = FourBar({});
  const auto spans = SpansOf(l, Hand::Right);
  ASSERT_TRUE(spans);
  EXPECT_FALSE(spans->turnsFully);
  std::vector<MotionSample> samples(360);
  ASSERT_TRUE(SampleMotion(l, Hand::Right, {-std::numbers::pi, std::numbers::pi}, 1, samples));
  int open = 0;
  for (const MotionSample& s : samples) {
    const double d = Dist(s.joints.rightPin, l.left.pivot);
    EXPECT_EQ(s.closes, d >= 2 && d <= 5) << DegreesOf(s.driverValue);
    if (!s.closes) {
      ++open;
      EXPECT_TRUE(std::isnan(s.body.point.x) && std::isnan(s.transmissionDeg));
    }
  }
  EXPECT_GT(open, 0);
}

TEST(MotionSamples, NothingForASideThatCannotDrive) {
  std::vector<MotionSample> samples(5);
  EXPECT_FALSE(SpansOf(SliderCrank({}), Hand::Right));
  EXPECT_FALSE(SampleMotion(SliderCrank({}), Hand::Right, {0, 1}, 1, samples));
}

}  // namespace
}  // namespace kynex::kinematics::test
