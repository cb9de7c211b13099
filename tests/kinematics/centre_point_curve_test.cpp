// Four positions of a known four-bar and slider-crank: their fixed pivots lie
// on the centre-point curve and give back their pins; the trace follows the
// curve without gaps; the nearest point is the foot of the perpendicular.
#include "kinematics/centre_point_curve.h"

#include <gtest/gtest.h>

#include <cmath>

#include "kinematics/four_position_sliders.h"
#include "positions_fixture.h"

namespace kynex::kinematics::test {
namespace {

// The four places of the pivot seen from the body lie on one circle: the
// pin's distance from the pivot is the same in every position.
double SpreadOfLengths(const PoseList& poses, Point pivot, Point pin) {
  // The first distance replaces both starting values, since no distance is below 0 or above
  // infinity. Distances of 1.9, 2.0, 2.1 and 2.0 give a spread of 0.2.
  double lo = INFINITY, hi = 0;
  for (int i = 0; i < poses.size(); ++i) {
    const double d = Dist(Carried(poses, i, pin), pivot);
    lo = std::fmin(lo, d);
    hi = std::fmax(hi, d);
  }
  return hi - lo;
}

// k multiplies the linkage, while shift is added in final units and not multiplied by k. That is
// why the shift for 1e-4 is itself of the order of 1e-4.
struct Scaled {
  double k;
  Point shift;
};

class FourBarOnCurve : public ::testing::TestWithParam<Scaled> {};

TEST_P(FourBarOnCurve, BothPivotsAreOnTheCurveAndGiveBackTheirPins) {
  const auto [k, shift] = GetParam();
  // The curve belongs to the set of positions, so the pivots must stay on it whichever position
  // comes first. Reordered moves the pins along with the poses, and pins[0] remains the pin of the
  // first one.
  for (const std::vector<int>& order : {std::vector<int>{0, 1, 2, 3}, {2, 0, 3, 1}, {3, 2, 1, 0}}) {
    const KnownMotion m = Reordered(FourBarMotion({40, 70, 95, 130}, k, shift), order);
    const double scale = PositionsScale(m.poses);
    const CentrePointCurve curve = MakeCentrePointCurve(m.poses, scale);
    ASSERT_TRUE(curve.valid);
    for (const auto& [pivot, pins] :
         {std::pair{m.leftPivot, m.leftPins}, {m.rightPivot, m.rightPins}}) {
      // The residual has no unit, so this bound carries no scale, unlike the length bounds below.
      EXPECT_LT(std::fabs(CurveResidual(curve, pivot)), 1e-12);
      const SideFit fit = CirclePointOf(curve, pivot);
      ASSERT_EQ(fit.status, SynthesisStatus::Solved);
      EXPECT_LT(Dist(fit.pin, pins[0]), 1e-10 * scale);
      EXPECT_NEAR(fit.length, Dist(pins[0], pivot), 1e-10 * scale);
      EXPECT_LT(fit.largestError, 1e-10 * scale);
    }
    // Off the curve the residual is plainly not zero, and the same at every
    // scale.
    const Point off = Add(shift, Scale({1, 1}, k));
    EXPECT_GT(std::fabs(CurveResidual(curve, off)), 1e-3);
    // From a pivot off the curve, the pin handed back cannot keep its distance in all four
    // positions. This confirms by plain geometry what the residual says.
    EXPECT_GT(SpreadOfLengths(m.poses, off, CirclePointOf(curve, off).pin), 1e-3 * scale);
  }
}

INSTANTIATE_TEST_SUITE_P(Scales, FourBarOnCurve,
                         ::testing::Values(Scaled{1, {0, 0}}, Scaled{1e-4, {3e-4, -1e-4}},
                                           Scaled{1e6, {-2e6, 5e5}}, Scaled{25.4, {100, 200}}));

TEST(CentrePointCurve, ResidualIsScaleFree) {
  const KnownMotion a = FourBarMotion({40, 70, 95, 130});
  const KnownMotion b = FourBarMotion({40, 70, 95, 130}, 1000);
  const CentrePointCurve ca = MakeCentrePointCurve(a.poses, PositionsScale(a.poses));
  const CentrePointCurve cb = MakeCentrePointCurve(b.poses, PositionsScale(b.poses));
  // The second linkage is the first one enlarged 1000 times about the origin, so each point has to
  // be enlarged likewise to be the same place on it.
  for (Point p : {Point{1, 1}, Point{-3, 2}, Point{10, -7}})
    EXPECT_NEAR(CurveResidual(ca, p), CurveResidual(cb, Scale(p, 1000)), 1e-12);
}

// Points of the curve found on their own: along horizontal lines, where the
// residual changes sign, narrowed by bisection and confirmed by the circle.
TEST(CentrePointCurve, TraceFollowsTheCurveWithoutGaps) {
  const KnownMotion m = FourBarMotion({40, 70, 95, 130});
  const double scale = PositionsScale(m.poses);
  const CentrePointCurve curve = MakeCentrePointCurve(m.poses, scale);
  const Point centre{2, 0};
  const double radius = 8;
  CurveTrace trace;
  TraceCurvePoints(curve, centre, radius, 1000, trace);
  // A trace that ran out of room would have gaps of its own, and the distances below would mean
  // nothing.
  ASSERT_FALSE(trace.full);
  EXPECT_GT(trace.count, 500);
  EXPECT_LT(trace.count, 2500);
  double longest = 0;
  for (int i = 0; i < trace.count; ++i) {
    const CurvePoint& p = trace.points[static_cast<unsigned>(i)];
    EXPECT_LT(std::fabs(CurveResidual(curve, p.at)), 1e-12);
    // previous is the index of the neighbour the point was reached from; a negative one marks a
    // point with no neighbour before it, so no link is measured there.
    if (p.previous >= 0)
      longest = std::fmax(longest, Dist(p.at, trace.points[static_cast<unsigned>(p.previous)].at));
  }
  // A curve point between two traced neighbours should lie within about one link of the nearer
  // one; twice the longest link leaves room for bends.
  const double step = 2 * longest;
  int found = 0;
  // The lines stay within 7.5 of the centre, less than the radius of 8, so the square root below
  // is of a positive number: at 7.5 it is sqrt(64 - 56.25) = 2.78.
  for (double y = -7.5; y <= 7.5; y += 0.37) {
    double x0 = centre.x - std::sqrt(radius * radius - (y - centre.y) * (y - centre.y)) + 0.01;
    for (double x = x0; Dist({x + 0.01, y}, centre) < radius; x += 0.01) {
      double lo = x, hi = x + 0.01;
      double rlo = CurveResidual(curve, {lo, y});
      // Without a change of sign there is nothing to bisect. Two crossings within one step of 0.01
      // go unseen, which only makes the sample smaller.
      if ((rlo > 0) == (CurveResidual(curve, {hi, y}) > 0)) continue;
      // Sixty halvings of 0.01 go far below what a double can resolve, so lo and hi end up next to
      // each other.
      for (int i = 0; i < 60; ++i) {
        const double mid = 0.5 * (lo + hi);
        // lo keeps the sign it started with, and the crossing stays between lo and hi.
        if ((CurveResidual(curve, {mid, y}) > 0) == (rlo > 0))
          lo = mid;
        else
          hi = mid;
      }
      const Point on{lo, y};
      const SideFit fit = CirclePointOf(curve, on);
      // Without a solved pin the crossing cannot be confirmed by equal lengths, so it is not
      // counted.
      if (fit.status != SynthesisStatus::Solved) continue;
      // The bound grows with the length because the pin may lie far from the pivot, where rounding
      // is larger too.
      EXPECT_LT(SpreadOfLengths(m.poses, on, fit.pin), 1e-8 * (1 + fit.length));
      double nearest = INFINITY;
      for (int i = 0; i < trace.count; ++i)
        nearest = std::fmin(nearest, Dist(on, trace.points[static_cast<unsigned>(i)].at));
      EXPECT_LT(nearest, step) << on.x << " " << on.y;
      ++found;
    }
  }
  // Guards against a scan that finds hardly anything and so passes without testing the trace.
  EXPECT_GT(found, 20);
  // The fixed pivots, too.
  for (Point pivot : {m.leftPivot, m.rightPivot}) {
    double nearest = INFINITY;
    for (int i = 0; i < trace.count; ++i)
      nearest = std::fmin(nearest, Dist(pivot, trace.points[static_cast<unsigned>(i)].at));
    EXPECT_LT(nearest, step);
  }
}

TEST(CentrePointCurve, TraceReachesTheRegionsBorderAlongTheAsymptote) {
  const KnownMotion m = FourBarMotion({40, 70, 95, 130});
  const CentrePointCurve curve = MakeCentrePointCurve(m.poses, PositionsScale(m.poses));
  // The curve is a cubic, so it runs to infinity in at most three real directions, and in at least
  // one because its degree is odd.
  double angles[3];
  const int n = CurveDirectionsToInfinity(curve, angles);
  ASSERT_GE(n, 1);
  for (double radius : {50.0, 5000.0}) {
    CurveTrace trace;
    TraceCurvePoints(curve, {0, 0}, radius, 1500, trace);
    // Far out the curve runs along an asymptote's direction.
    int far = 0;
    for (int i = 0; i < trace.count; ++i) {
      const Point p = trace.points[static_cast<unsigned>(i)].at;
      // Only the outer tenth of the region is looked at; nearer in, the curve may bend any way.
      if (std::hypot(p.x, p.y) < 0.9 * radius) continue;
      ++far;
      double best = INFINITY;
      for (int k = 0; k < n; ++k)
        best = std::fmin(best, std::fabs(std::sin(std::atan2(p.y, p.x) - angles[k])));
      // An asymptote may pass the origin at some distance d, which turns the direction seen from
      // there by about d / radius. The bound shrinks in the same way: at radius 5000 it is 0.01.
      EXPECT_LT(best, 50.0 / radius);
    }
    // A single asymptote already leaves the region at two ends.
    EXPECT_GE(far, 2);
  }
}

TEST(CentrePointCurve, NearestPointIsTheFootOfThePerpendicular) {
  const KnownMotion m = FourBarMotion({40, 70, 95, 130}, 3, {5, -2});
  const double scale = PositionsScale(m.poses);
  const CentrePointCurve curve = MakeCentrePointCurve(m.poses, scale);
  CurveTrace trace;
  // The centre (2, 0) used for the unscaled linkage above becomes (3 * 2 + 5, 3 * 0 - 2) = (11,
  // -2) here.
  TraceCurvePoints(curve, {11, -2}, 60, 3000, trace);
  for (Point q : {Point{8, 1}, Point{0, 0}, Point{20, 9}, Point{5.1, -2.05}}) {
    const Point p = NearestCurvePoint(curve, q);
    const SideFit fit = CirclePointOf(curve, p);
    EXPECT_LT(fit.largestError, 1e-10 * scale);
    double traced = INFINITY;
    for (int i = 0; i < trace.count; ++i)
      traced = std::fmin(traced, Dist(q, trace.points[static_cast<unsigned>(i)].at));
    // The traced points are only samples of the curve, so the true nearest point can be no farther
    // than the best of them, apart from rounding.
    EXPECT_LE(Dist(q, p), traced + 1e-9 * scale);
    // Points of the curve beside the foot are no nearer.
    for (double h : {-1e-3, 1e-3}) {
      // g runs from the foot to q and is square to the curve there, so (-g.y, g.x) runs along the
      // curve. For g = (3, 4) the step is (-0.004, 0.003) at h = 1e-3; the second search then
      // brings the point back onto the curve.
      const Point g{q.x - p.x, q.y - p.y};
      const Point beside = NearestCurvePoint(curve, Add(p, Scale({-g.y, g.x}, h)));
      EXPECT_GE(Dist(q, beside), Dist(q, p) - 1e-12 * scale);
    }
  }
}

TEST(FourPositionSliders, SliderCrankGuideIsFoundWithItsPin) {
  for (double k : {1e-4, 1.0, 1e6}) {
    // The angles include a vertical and a level guide, where a line described by its slope or by
    // the inverse of it would break down.
    for (double guideDeg : {80.0, 90.0, 0.0}) {
      const KnownMotion m = SliderCrankMotion({20, 35, 50, 70}, k, guideDeg);
      const double scale = PositionsScale(m.poses);
      const FourPositionSliders s = SlidersOfFourPositions(m.poses, scale);
      ASSERT_EQ(s.status, SynthesisStatus::Solved);
      bool found = false;
      for (int i = 0; i < s.count; ++i) {
        const SideFit& f = s.sliders[static_cast<unsigned>(i)];
        // The four positions may allow other sliders as well; only the one built into the motion
        // is looked for.
        if (Dist(f.pin, m.rightPins[0]) > 1e-8 * scale) continue;
        found = true;
        // Along pin 1 towards pin 2.
        const Point move = Sub(m.rightPins[1], m.rightPins[0]);
        // Here the sense matters: a guide angle turned by 180 degrees fails. The remainder only
        // removes full turns, so that pi and -pi count as equal.
        EXPECT_NEAR(std::remainder(f.guideAngle - std::atan2(move.y, move.x), 2 * kPi), 0, 1e-9);
      }
      EXPECT_TRUE(found) << k << " " << guideDeg;
    }
  }
}

TEST(FourPositionSliders, EverySliderKeepsItsFourPinsOnOneLine) {
  for (const KnownMotion& m : {FourBarMotion({40, 70, 95, 130}), FourBarMotion({0, 30, 45, 90}),
                               SliderCrankMotion({20, 35, 50, 70})}) {
    const double scale = PositionsScale(m.poses);
    const FourPositionSliders s = SlidersOfFourPositions(m.poses, scale);
    ASSERT_GE(s.count, 1);
    // Sliders are the curve's pivots at infinity, and a cubic has at most three of those.
    ASSERT_LE(s.count, 3);
    for (int i = 0; i < s.count; ++i) {
      const Point pin = s.sliders[static_cast<unsigned>(i)].pin;
      const Point p1 = Carried(m.poses, 0, pin), p2 = Carried(m.poses, 1, pin);
      for (int j = 2; j < 4; ++j) {
        const Point pj = Carried(m.poses, j, pin);
        // The cross product is the distance from pin 1 to pin 2 times the offset of pin j from
        // their line: 2 apart and 0.5 off gives 1. The bound carries the same factor, so it limits
        // the offset itself. The strict comparison also fails if pins 1 and 2 coincide.
        EXPECT_LT(std::fabs(CrossOf(Sub(p2, p1), Sub(pj, p1))),
                  1e-9 * Dist(p2, p1) * (Dist(pj, p1) + scale));
      }
    }
  }
}

TEST(CentrePointCurve, NoCurveWhereTheBodyOnlyTranslates) {
  PoseList poses;
  // Equal angles leave the body without any turn, so there are no poles to build a curve from.
  for (Point p : {Point{0, 0}, Point{1, 0}, Point{2, 1}, Point{0, 3}}) poses.push_back({p, 30});
  EXPECT_FALSE(MakeCentrePointCurve(poses, PositionsScale(poses)).valid);
  EXPECT_EQ(SlidersOfFourPositions(poses, PositionsScale(poses)).status, SynthesisStatus::Singular);
}

}  // namespace
}  // namespace kynex::kinematics::test
