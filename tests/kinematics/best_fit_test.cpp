// Any number of positions fitted: exact positions of a known linkage give
// its pins back with misses at rounding level; a pivot off the curve gives
// the least-squares circle, whose misses are what the body's own geometry
// says, and no nearby pin does better.
#include "kinematics/best_fit.h"

#include <gtest/gtest.h>

#include <cmath>

#include "positions_fixture.h"

namespace kynex::kinematics::test {
namespace {

// Spreads n crank angles evenly from 30 to 160 degrees, both ends included: n = 4 gives 30, 73.3,
// 116.7 and 160. n has to be at least 2, since the step divides by n - 1.
std::vector<double> Angles(int n) {
  std::vector<double> a;
  for (int i = 0; i < n; ++i) a.push_back(30 + 130.0 * i / (n - 1));
  return a;
}

TEST(BestFit, ExactPositionsOfAKnownLinkageFitExactly) {
  for (int n : {3, 4, 6, 12, 32}) {
    // The sizes span ten decades, so each length tolerance below is a multiple of scale; a fixed
    // one would be too loose at 1e-4 and out of reach at 1e6.
    for (double k : {1e-4, 1.0, 1e6}) {
      const KnownMotion m = FourBarMotion(Angles(n), k);
      const double scale = PositionsScale(m.poses);
      const PositionMotion motion = MotionOf(m.poses);
      for (const auto& [pivot, pins] :
           {std::pair{m.leftPivot, m.leftPins}, {m.rightPivot, m.rightPins}}) {
        const SideFit fit = FitCrank(motion, pivot, scale);
        ASSERT_EQ(fit.status, SynthesisStatus::Solved);
        EXPECT_EQ(fit.count, n);
        // A fitted pin is given by its place in the first position, hence the comparison with
        // pins[0] alone.
        EXPECT_LT(Dist(fit.pin, pins[0]), 1e-9 * scale);
        EXPECT_TRUE(FitIsExact(fit, scale));
      }
    }
  }
  const KnownMotion s = SliderCrankMotion({20, 30, 40, 50, 60, 70}, 1, 80);
  const double scale = PositionsScale(s.poses);
  const PositionMotion motion = MotionOf(s.poses);
  const SideFit guide = FitGuideAngle(motion, 80, scale);
  EXPECT_LT(Dist(guide.pin, s.rightPins[0]), 1e-9 * scale);
  EXPECT_TRUE(FitIsExact(guide, scale));
  // With one coordinate of the pin given, the fit has to find the other one and the guide's
  // direction as well.
  for (SideKind kind : {SideKind::PinX, SideKind::PinY}) {
    const SideFit pin = FitPinCoordinate(
        motion, kind, kind == SideKind::PinX ? s.rightPins[0].x : s.rightPins[0].y, scale);
    EXPECT_LT(Dist(pin.pin, s.rightPins[0]), 1e-9 * scale);
    EXPECT_TRUE(FitIsExact(pin, scale));
    // The sine vanishes for angles 180 degrees apart too, so the guide may come back pointing
    // either way along its line.
    EXPECT_NEAR(std::fabs(std::sin(pin.guideAngle - Rad(80))), 0, 1e-9);
  }
}

// Works from the poses alone, not from the fit's own errors. The length is a parameter so that the
// caller can vary it apart from the pin.
double SumOfSquares(const PoseList& poses, Point pivot, Point pin, double length) {
  double sum = 0;
  for (int i = 0; i < poses.size(); ++i) {
    const double e = Dist(Carried(poses, i, pin), pivot) - length;
    sum += e * e;
  }
  return sum;
}

TEST(BestFit, OffTheCurveTheMissesAreTheLinksOwnAndLeast) {
  for (double k : {1e-3, 1.0, 1e5}) {
    const KnownMotion m = FourBarMotion(Angles(7), k);
    const double scale = PositionsScale(m.poses);
    // The offset grows with k, so the same shape of problem is posed at each size.
    const Point pivot = Add(m.leftPivot, Scale({0.3, -0.2}, k));
    const SideFit fit = FitCrank(MotionOf(m.poses), pivot, scale);
    ASSERT_EQ(fit.status, SynthesisStatus::Solved);
    double largest = 0;
    for (int i = 0; i < 7; ++i) {
      const double e = Dist(Carried(m.poses, i, fit.pin), pivot) - fit.length;
      // The errors are signed: positive where the carried pin lies farther from the pivot than the
      // fitted length.
      EXPECT_NEAR(fit.errors[static_cast<unsigned>(i)], e, 1e-12 * scale);
      largest = std::fmax(largest, std::fabs(e));
    }
    EXPECT_NEAR(fit.largestError, largest, 1e-12 * scale);
    // Makes sure the moved pivot really leaves misses; with an exact fit the comparisons below
    // would show little.
    EXPECT_GT(largest, 1e-3 * scale);
    const double best = SumOfSquares(m.poses, pivot, fit.pin, fit.length);
    for (Point d : {Point{1, 0}, Point{0, 1}, Point{-1, 1}})
      for (double h : {-1e-4, 1e-4}) {
        // The pin is moved with the length held, then the length with the pin held, each both
        // ways. At a least-squares minimum neither can lower the sum.
        EXPECT_GE(SumOfSquares(m.poses, pivot, Add(fit.pin, Scale(d, h * scale)), fit.length),
                  best);
        EXPECT_GE(SumOfSquares(m.poses, pivot, fit.pin, fit.length + h * scale), best);
      }
  }
}

TEST(BestFit, SliderMissesAreDistancesFromTheFittedGuide) {
  // A slider-crank's pin, its guide given ten degrees off.
  const KnownMotion s = SliderCrankMotion({20, 30, 40, 50, 60, 70}, 2, 80);
  const double scale = PositionsScale(s.poses);
  const SideFit fit = FitGuideAngle(MotionOf(s.poses), 90, scale);
  ASSERT_EQ(fit.status, SynthesisStatus::Solved);
  EXPECT_GT(fit.largestError, 1e-3 * scale);
  // The unit vector at 90 degrees, the guide angle given to the fit. Its length of 1 makes the
  // cross product below a signed distance from the guide.
  const Point along{0, 1};
  for (int i = 0; i < 6; ++i) {
    const Point p = Carried(s.poses, i, fit.pin);
    EXPECT_NEAR(fit.errors[static_cast<unsigned>(i)], CrossOf(along, Sub(p, fit.guidePoint)),
                1e-12 * scale);
  }
}

TEST(BestFit, RefusesWhatNoFitCanDecide) {
  PoseList same;
  // With one angle throughout, every pin traces the same figure, only shifted, so nothing singles
  // out a pin.
  for (Point p : {Point{0, 0}, Point{1, 0}, Point{2, 1}, Point{0, 3}}) same.push_back({p, 30});
  EXPECT_EQ(FitGuideAngle(MotionOf(same), 20, 3).status, SynthesisStatus::Singular);
  PoseList repeated;
  // A body that never moves keeps every pin at a constant distance from any pivot.
  for (int i = 0; i < 4; ++i) repeated.push_back({{1, 2}, 10});
  EXPECT_EQ(FitCrank(MotionOf(repeated), {0, 0}, 1).status, SynthesisStatus::Singular);
  // Two positions leave a whole line of pins equally far from the pivot in both.
  PoseList two;
  two.push_back({{0, 0}, 0});
  two.push_back({{1, 0}, 10});
  EXPECT_EQ(FitCrank(MotionOf(two), {0, 0}, 1).status, SynthesisStatus::InvalidProblem);
}

}  // namespace
}  // namespace kynex::kinematics::test
