// The travel sampled on linkages built by hand: it runs from the first body
// position reached to the last with every link at its length, and flags
// the driver values where the loop does not close.
#include "kinematics/travel_samples.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "known_linkages.h"

namespace kynex::kinematics {
namespace {

using test::Dist;

std::vector<TravelSample> Sample(const Linkage& l, const MotionCheck& c, int n) {
  std::vector<TravelSample> out(static_cast<std::size_t>(n));
  EXPECT_TRUE(SampleTravel(l, c, out));
  return out;
}

TEST(TravelSamples, RunFromTheFirstPositionReachedToTheLastWithEveryLinkAtItsLength) {
  const test::FourBarDesign d;  // a crank-rocker moved 60, 80, 110 degrees
  const Linkage l = test::FourBar(d);
  const MotionCheck c = CheckMotion(l).value();
  ASSERT_EQ(c.verdict, Verdict::Works);
  const std::vector<TravelSample> s = Sample(l, c, 41);
  const Pose first = l.poses[static_cast<unsigned>(c.order[0] - 1)];
  const Pose last = l.poses[static_cast<unsigned>(c.order[2] - 1)];
  EXPECT_NEAR(s.front().body.point.x, first.point.x, 1e-12);
  EXPECT_NEAR(s.front().body.point.y, first.point.y, 1e-12);
  EXPECT_NEAR(s.front().body.angleDeg, first.angleDeg, 1e-10);
  EXPECT_NEAR(s.back().body.point.x, last.point.x, 1e-12);
  EXPECT_NEAR(s.back().body.angleDeg, last.angleDeg, 1e-10);
  for (const TravelSample& t : s) {
    ASSERT_TRUE(t.position.closes);
    EXPECT_NEAR(Dist(t.position.leftPin, d.leftPivot), d.left, 1e-12);
    EXPECT_NEAR(Dist(t.position.leftPin, t.position.rightPin), d.coupler, 1e-12);
    EXPECT_NEAR(Dist(t.position.rightPin, d.rightPivot), d.right, 1e-12);
  }
  // Evenly spaced driver values.
  EXPECT_NEAR(s[1].driverValue - s[0].driverValue, (c.travelTo - c.travelFrom) / 40, 1e-15);
  // One sample is the first position reached.
  const std::vector<TravelSample> one = Sample(l, c, 1);
  EXPECT_EQ(one[0].driverValue, c.travelFrom);
}

TEST(TravelSamples, FlagWhereTheLoopDoesNotClose) {
  // Driven through a whole turn about a far pivot, the rocker can not follow:
  // the travel from 10 to 350 degrees crosses the gap of the closing range.
  test::FourBarDesign d;
  d.rightPivot = {4.5, 0};
  d.left = 1.5, d.coupler = 2.5, d.right = 2.5;
  d.inputDeg = {10, 180, 350};
  const Linkage l = test::FourBar(d);
  MotionCheck c = CheckMotion(l, Hand::Left).value();
  c.travelFrom = test::Rad(10);
  c.travelTo = test::Rad(350);
  const std::vector<TravelSample> s = Sample(l, c, 200);
  int open = 0;
  for (const TravelSample& t : s) {
    if (t.position.closes) continue;
    ++open;
    EXPECT_TRUE(std::isnan(t.body.angleDeg) && std::isnan(t.position.rightPin.x));
  }
  EXPECT_GT(open, 0);
  EXPECT_LT(open, 200);
}

TEST(TravelSamples, GiveTheBodyAngleOnPastAHalfTurn) {
  // A drag link (the ground the shortest link): driven a whole turn, the
  // coupler and the body turn a whole turn too.
  test::FourBarDesign d;
  d.rightPivot = {1, 0};
  d.left = 3, d.coupler = 3.5, d.right = 3;
  const Linkage l = test::FourBar(d);
  MotionCheck c = CheckMotion(l, Hand::Left).value();
  c.travelFrom = 0;
  c.travelTo = 2 * std::numbers::pi;
  const std::vector<TravelSample> s = Sample(l, c, 720);
  double largestStep = 0;
  for (std::size_t k = 1; k < s.size(); ++k) {
    ASSERT_TRUE(s[k].position.closes);
    largestStep = std::max(largestStep, std::abs(s[k].body.angleDeg - s[k - 1].body.angleDeg));
  }
  EXPECT_LT(largestStep, 5);
  EXPECT_NEAR(std::abs(s.back().body.angleDeg - s.front().body.angleDeg), 360, 1e-9);
}

TEST(TravelSamples, NothingForADriverTheCaseDoesNotAllow) {
  const Linkage l = test::SliderCrank(test::SliderCrankDesign{});  // case 2: the left crank drives
  MotionCheck c = CheckMotion(l).value();
  c.driver = Hand::Right;
  std::vector<TravelSample> out(4);
  EXPECT_FALSE(SampleTravel(l, c, out));
}

}  // namespace
}  // namespace kynex::kinematics
