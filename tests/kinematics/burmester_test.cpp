// Five positions: a known four-bar's and slider-crank's pivots are among the
// Burmester points and come back with their pins; the set does not depend on
// the order of the positions or the scale; problems without a real point.
#include "kinematics/burmester.h"

#include <gtest/gtest.h>

#include <cmath>

#include "kinematics/centre_point_curve.h"
#include "positions_fixture.h"

namespace kynex::kinematics::test {
namespace {

// The Burmester crank nearest to `pivot`, or null.
const SideFit* CrankAt(const BurmesterLinkages& b, Point pivot, double tolerance) {
  // Takes the first crank in list order that lies within the tolerance, so the tolerance has to be
  // finer than the spacing of the points. Sliders are passed over, and the result points at an
  // element of b.points.
  for (int i = 0; i < b.count; ++i) {
    const SideFit& f = b.points[static_cast<unsigned>(i)];
    if (f.kind == SideKind::Crank && Dist(f.pivot, pivot) <= tolerance) return &f;
  }
  return nullptr;
}

// One run of the test: the size factor of the linkage and the zero-based order in which its five
// positions are handed over.
struct Case {
  double k;
  std::vector<int> order;
};

class KnownFourBar : public ::testing::TestWithParam<Case> {};

TEST_P(KnownFourBar, ItsPivotsAreBurmesterPointsWithTheirPins) {
  const auto& [k, order] = GetParam();
  // The shift keeps the linkage away from the origin and grows with k, so the cases differ in size
  // and order but not in shape.
  const KnownMotion m =
      Reordered(FourBarMotion({40, 70, 95, 130, 160}, k, Scale({1, 2}, k)), order);
  const double scale = PositionsScale(m.poses);
  const BurmesterLinkages b = BurmesterOf(m.poses, scale);
  ASSERT_EQ(b.status, SynthesisStatus::Solved);
  // The points are the real roots of a quartic with real coefficients. Complex roots come in
  // pairs, which leaves an even number of real ones.
  EXPECT_EQ(b.count % 2, 0);
  ASSERT_GE(b.count, 2);
  // Any two points make one linkage: 2 points give 1, and 4 points give 4 * 3 / 2 = 6.
  EXPECT_EQ(b.linkageCount, b.count * (b.count - 1) / 2);
  const SideFit* left = CrankAt(b, m.leftPivot, 1e-8 * scale);
  const SideFit* right = CrankAt(b, m.rightPivot, 1e-8 * scale);
  // These must stop the test on failure, because both pointers are dereferenced below.
  ASSERT_NE(left, nullptr);
  ASSERT_NE(right, nullptr);
  EXPECT_LT(Dist(left->pin, m.leftPins[0]), 1e-8 * scale);
  EXPECT_LT(Dist(right->pin, m.rightPins[0]), 1e-8 * scale);
  // Every point guides the body through all five positions.
  for (int i = 0; i < b.count; ++i) {
    const SideFit& f = b.points[static_cast<unsigned>(i)];
    // Checked from the poses alone, so it also covers the points that do not belong to the known
    // linkage.
    for (int j = 0; j < 5; ++j)
      EXPECT_NEAR(Dist(Carried(m.poses, j, f.pin), f.pivot), f.length, 1e-8 * scale);
  }
  // The known linkage is one of those listed.
  int known = 0;
  for (int i = 0; i < b.linkageCount; ++i) {
    const Linkage& l = b.linkages[static_cast<unsigned>(i)];
    EXPECT_EQ(l.caseNumber, 1);
    // The order of the points decides which one becomes the left side, so the known pair is
    // accepted either way round.
    const bool lr = Dist(l.left.pivot, m.leftPivot) < 1e-8 * scale &&
                    Dist(l.right.pivot, m.rightPivot) < 1e-8 * scale;
    const bool rl = Dist(l.left.pivot, m.rightPivot) < 1e-8 * scale &&
                    Dist(l.right.pivot, m.leftPivot) < 1e-8 * scale;
    if (lr || rl) {
      ++known;
      // The stored pins must be the first pin carried along by the body, not three places solved
      // separately.
      for (int j = 0; j < 3; ++j)
        EXPECT_LT(Dist(l.left.pins[static_cast<unsigned>(j)], Carried(m.poses, j, l.left.pins[0])),
                  1e-9 * scale);
    }
  }
  // Exactly one, so a pair is not listed a second time with its sides exchanged.
  EXPECT_EQ(known, 1);
}

INSTANTIATE_TEST_SUITE_P(ScalesAndOrders, KnownFourBar,
                         ::testing::Values(Case{1, {0, 1, 2, 3, 4}}, Case{1, {4, 2, 0, 3, 1}},
                                           Case{1, {1, 0, 2, 4, 3}}, Case{1e-4, {0, 1, 2, 3, 4}},
                                           Case{1e6, {3, 1, 4, 0, 2}}, Case{1e6, {0, 1, 2, 3, 4}}));

TEST(Burmester, OrderOfPositionsLeavesTheCentrePoints) {
  const KnownMotion m = FourBarMotion({40, 70, 95, 130, 160});
  const double scale = PositionsScale(m.poses);
  const BurmesterLinkages a = BurmesterOf(m.poses, scale);
  // Another position comes first here. Pins are given by their place in the first position and so
  // change with it; only the fixed pivots can be compared.
  const BurmesterLinkages b = BurmesterOf(Reordered(m, {3, 0, 4, 2, 1}).poses, scale);
  // Equal counts are needed as well: the loop shows only that each point of a is found in b, not
  // that b has no others.
  ASSERT_EQ(a.count, b.count);
  for (int i = 0; i < a.count; ++i)
    EXPECT_NE(CrankAt(b, a.points[static_cast<unsigned>(i)].pivot, 1e-8 * scale), nullptr);
}

// A slider acts as a crank whose pivot is infinitely far away, so it must appear as a point of
// another kind and not as a very distant crank.
TEST(Burmester, SliderCrankGivesItsSliderAtInfinity) {
  for (double k : {1e-4, 1.0, 1e6}) {
    const KnownMotion m = SliderCrankMotion({20, 35, 50, 60, 70}, k);
    const double scale = PositionsScale(m.poses);
    const BurmesterLinkages b = BurmesterOf(m.poses, scale);
    ASSERT_EQ(b.status, SynthesisStatus::Solved);
    ASSERT_NE(CrankAt(b, m.leftPivot, 1e-8 * scale), nullptr) << k;
    int sliders = 0;
    for (int i = 0; i < b.count; ++i) {
      const SideFit& f = b.points[static_cast<unsigned>(i)];
      if (f.kind == SideKind::Crank) continue;
      ++sliders;
      EXPECT_LT(Dist(f.pin, m.rightPins[0]), 1e-8 * scale);
      // Compared through the sine, since the guide's line is the same when its angle is turned by
      // 180 degrees.
      EXPECT_NEAR(std::fabs(std::sin(f.guideAngle - Rad(m.guideDeg))), 0, 1e-9);
    }
    EXPECT_EQ(sliders, 1);
    int withSlider = 0;
    for (int i = 0; i < b.linkageCount; ++i)
      if (b.linkages[static_cast<unsigned>(i)].caseNumber == 2) {
        ++withSlider;
        EXPECT_EQ(b.linkages[static_cast<unsigned>(i)].right.kind, SideKind::GuideAngle);
      }
    // The single slider pairs once with each other point: with 4 points, 3 of the 6 linkages have
    // a slider, which stands on the right.
    EXPECT_EQ(withSlider, b.count - 1);
  }
}

// Along the curve of positions 1 to 4 the fifth position's miss never comes
// near zero: no pivot of the curve fits all five.
double LeastFiveFoldMiss(const PoseList& poses, double scale) {
  const CentrePointCurve curve = MakeCentrePointCurve(poses, scale);
  CurveTrace trace;
  // Only samples of the curve are tried, within 200 scales of the first position's point. The
  // result is the least miss among them.
  TraceCurvePoints(curve, poses[0].point, 200 * scale, 4000, trace);
  // The motion holds all five positions, while the curve is that of the first four; the fit's
  // largest error therefore shows how badly the fifth agrees.
  const PositionMotion motion = MotionOf(poses);
  // Stays infinite if no traced pivot gives a solved fit.
  double least = INFINITY;
  for (int i = 0; i < trace.count; ++i) {
    const SideFit fit = FitCrank(motion, trace.points[static_cast<unsigned>(i)].at, scale);
    if (fit.status == SynthesisStatus::Solved) least = std::fmin(least, fit.largestError / scale);
  }
  return least;
}

TEST(Burmester, NoRealPointWhereNoPivotOfTheCurveFitsTheFifthPosition) {
  // Found by hand: five positions whose two curves cross only at the poles.
  const std::vector<std::vector<Pose>> problems = {
      {{{0, 0}, 0}, {{1, 0.2}, 10}, {{2, 0.1}, 5}, {{3, -0.4}, 25}, {{4, 0.3}, -15}},
      {{{0, 0}, 0}, {{2, 1}, 30}, {{3, 3}, 70}, {{1, 4}, 120}, {{-1, 2}, 200}},
  };
  int none = 0;
  for (const auto& list : problems) {
    PoseList poses;
    for (const Pose& p : list) poses.push_back(p);
    const double scale = PositionsScale(poses);
    const BurmesterLinkages b = BurmesterOf(poses, scale);
    // Finding no real point is a valid answer, so the status is Solved even when the count is 0.
    ASSERT_EQ(b.status, SynthesisStatus::Solved);
    // A problem that does have points is passed over here; the check after the loop demands that
    // at least one has none.
    if (b.count == 0) {
      ++none;
      EXPECT_EQ(b.linkageCount, 0);
      EXPECT_GT(LeastFiveFoldMiss(poses, scale), 1e-4);
    }
  }
  EXPECT_GE(none, 1);
}

TEST(Burmester, RefusesTooFewPositionsAndPureTranslation) {
  // Four positions leave a whole curve of pivots to choose from, not separate points, so they are
  // turned away as a problem.
  const KnownMotion m = FourBarMotion({40, 70, 95, 130});
  EXPECT_EQ(BurmesterOf(m.poses, 1).status, SynthesisStatus::InvalidProblem);
  PoseList poses;
  // All angles are equal: the body never turns, and no finite pivot is singled out.
  for (Point p : {Point{0, 0}, Point{1, 0}, Point{2, 1}, Point{0, 3}, Point{1, 1}})
    poses.push_back({p, 30});
  EXPECT_EQ(BurmesterOf(poses, PositionsScale(poses)).status, SynthesisStatus::Singular);
}

}  // namespace
}  // namespace kynex::kinematics::test
