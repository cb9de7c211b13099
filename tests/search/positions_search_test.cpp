// The search of four and five positions on a known linkage moved through
// them: its pivots lie on the curve and it passes every position; the best
// equals a brute force over the same candidates; the threads change nothing;
// with five positions the known linkage comes back.
#include "search/positions_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../kinematics/positions_fixture.h"
#include "kinematics/centre_point_curve.h"
#include "kinematics/check_motion.h"
#include "kinematics/position_motion.h"
#include "map/worker_pool.h"

namespace kynex::search {
namespace {

namespace kin = kynex::kinematics;
using kin::Point;
using kin::SideKind;

// The first three positions fill the fixed array and later ones go to the extra list, so a
// five-position motion leaves two there. Case 1 makes both sides cranks; with another case number
// the right side is a slider given by its guide angle alone, its pivot left at the default.
kin::Problem ProblemOf(const kin::test::KnownMotion& m, int caseNumber) {
  kin::Problem p;
  p.caseNumber = caseNumber;
  for (int i = 0; i < m.poses.size(); ++i) {
    if (i < 3)
      p.poses[static_cast<unsigned>(i)] = m.poses[i];
    else
      p.extra.push_back(m.poses[i]);
  }
  p.left = {SideKind::Crank, m.leftPivot, 0};
  p.right = caseNumber == 1 ? kin::Side{SideKind::Crank, m.rightPivot, 0}
                            : kin::Side{SideKind::GuideAngle, {}, m.guideDeg};
  return p;
}

// A square centred on the point, in the order x0, y0, x1, y1: half 1 about (3, 2) gives 2, 1 to 4,
// 3.
Region Around(Point p, double half) { return {p.x - half, p.y - half, p.x + half, p.y + half}; }

// Takes the first crank angles of one fixed list, so the four-position problem is the
// five-position one without its last angle. The count must not exceed 5, or the copy would read
// past the end of the list.
SearchRequest FourBarRequest(int positions) {
  const std::vector<double> angles = {40, 70, 95, 130, 160};
  const kin::test::KnownMotion m = kin::test::FourBarMotion(
      std::vector<double>(angles.begin(), angles.begin() + positions), 1, {1, 2});
  SearchRequest r;
  r.problem = ProblemOf(m, 1);
  r.left = Around(m.leftPivot, 1);
  r.right = Around(m.rightPivot, 1);
  r.grid = 40;
  // With no least angle and two modes allowed, the list may hold linkages that do not work in one
  // mode, so a test using this request as it stands cannot expect that verdict of every result.
  r.minTransmissionDeg = 0;
  r.allowTwoModes = true;
  r.top = 10;
  return r;
}

double Dist(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

TEST(FourPositionSearch, FindsLinkagesOnTheCurveThatPassEveryPosition) {
  const SearchRequest r = FourBarRequest(4);
  map::WorkerPool pool(4);
  const PositionsSearchResult result = SearchPositions(r, pool);
  ASSERT_FALSE(result.best.empty());
  ASSERT_EQ(result.poses.size(), 4);
  const double scale = kin::PositionsScale(result.poses);
  const kin::CentrePointCurve curve = kin::MakeCentrePointCurve(result.poses, scale);
  const kin::PositionMotion motion = kin::MotionOf(result.poses);
  bool oneMode = false;
  for (const PositionsFound& f : result.best) {
    const kin::PositionsSolution& s = f.solution;
    // Pointers into the solution rather than copies, because the region checks below tell left
    // from right by comparing addresses.
    for (const kin::SideFit* side : {&s.left.fit, &s.right.fit}) {
      EXPECT_LT(std::fabs(kin::CurveResidual(curve, side->pivot)), 1e-9);
      EXPECT_GE(side->pivot.x, (side == &s.left.fit ? r.left : r.right).x0);
      EXPECT_LE(side->pivot.y, (side == &s.left.fit ? r.left : r.right).y1);
      // The pin keeps its distance from the pivot in every position.
      for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(Dist(motion.Carry(i, side->pin), side->pivot), side->length, 1e-8 * scale);
    }
    ASSERT_TRUE(s.check.has_value());
    EXPECT_EQ(s.check->order.size(), 4);
    if (s.check->verdict == kin::Verdict::Works) oneMode = true;
  }
  EXPECT_TRUE(oneMode);
  // Each linkage tried must be either kept or counted under a single reason for refusal; one
  // counted twice or lost on the way would upset the sum.
  EXPECT_EQ(result.counts.kept + result.counts.pinsCoincide + result.counts.verdict +
                result.counts.transmission + result.counts.length + result.counts.linkageClass,
            result.counts.linkages);
}

// Pairs each left candidate with each right one, then filters and ranks them here without the
// search's own ranking, so the two can disagree if either goes wrong.
TEST(FourPositionSearch, BestEqualsABruteForceOverTheSameCandidates) {
  SearchRequest r = FourBarRequest(4);
  r.allowTwoModes = false;
  r.minTransmissionDeg = 20;
  const SideCandidates lefts = FourPositionCandidates(r, kin::Hand::Left);
  const SideCandidates rights = FourPositionCandidates(r, kin::Hand::Right);
  ASSERT_GT(lefts.fits.size(), 10u);
  ASSERT_GT(rights.fits.size(), 10u);
  const kin::PoseList poses = r.problem.AllPoses();
  const kin::PositionMotion motion = kin::MotionOf(poses);
  // Starting below zero lets the first pair that passes win whatever its length, and lets the
  // check after the loops tell that no pair passed.
  double bestAngle = -1, bestLongest = 0;
  Point bestLeft, bestRight;
  for (const kin::SideFit& a : lefts.fits)
    for (const kin::SideFit& b : rights.fits) {
      kin::Linkage l;
      l.caseNumber = 1;
      l.poses = r.problem.poses;
      l.left = kin::FitAsSolution(a, motion);
      l.right = kin::FitAsSolution(b, motion);
      const std::optional<kin::MotionCheck> c = kin::CheckMotion(l, poses);
      if (!c || c->verdict != kin::Verdict::Works || c->transmissionMinDeg < 20) continue;
      // Angles are compared in tenths of a degree: 43.26 and 43.34 both become 433, a tie which
      // the shorter longest link then decides.
      const double angle = std::round(c->transmissionMinDeg * 10);
      // The coupler is rigid, so its length can be taken between the pins at the first position.
      // The ground distance between the pivots is not counted.
      const double longest = std::max({a.length, b.length, Dist(l.left.pins[0], l.right.pins[0])});
      // Strict comparisons keep the earlier pair on a full tie, with the left candidates in the
      // outer loop.
      if (angle > bestAngle || (angle == bestAngle && longest < bestLongest)) {
        bestAngle = angle, bestLongest = longest;
        bestLeft = a.pivot, bestRight = b.pivot;
      }
    }
  ASSERT_GE(bestAngle, 0);
  map::WorkerPool pool(3);
  const PositionsSearchResult result = SearchPositions(r, pool);
  ASSERT_FALSE(result.best.empty());
  const kin::PositionsSolution& s = result.best.front().solution;
  EXPECT_EQ(std::round(s.check->transmissionMinDeg * 10), bestAngle);
  EXPECT_DOUBLE_EQ(result.best.front().longestLink, bestLongest);
  // Exact equality, since the search should return the very same candidate and not merely one
  // close to it.
  EXPECT_EQ(s.left.fit.pivot.x, bestLeft.x);
  EXPECT_EQ(s.left.fit.pivot.y, bestLeft.y);
  EXPECT_EQ(s.right.fit.pivot.x, bestRight.x);
  EXPECT_EQ(s.right.fit.pivot.y, bestRight.y);
}

TEST(FourPositionSearch, OneThreadAndManyGiveTheSameList) {
  const SearchRequest r = FourBarRequest(4);
  map::WorkerPool one(1), many(8);
  const PositionsSearchResult a = SearchPositions(r, one);
  const PositionsSearchResult b = SearchPositions(r, many);
  // Compared without a tolerance: neither the counts nor the order of the list may depend on which
  // thread finishes first.
  EXPECT_EQ(a.counts, b.counts);
  ASSERT_EQ(a.best.size(), b.best.size());
  for (std::size_t i = 0; i < a.best.size(); ++i) {
    EXPECT_EQ(a.best[i].solution.left.fit.pivot.x, b.best[i].solution.left.fit.pivot.x);
    EXPECT_EQ(a.best[i].solution.right.fit.pivot.y, b.best[i].solution.right.fit.pivot.y);
    EXPECT_EQ(a.best[i].longestLink, b.best[i].longestLink);
  }
}

TEST(FourPositionSearch, ASliderSideTakesTheExactSliders) {
  const kin::test::KnownMotion m = kin::test::SliderCrankMotion({20, 35, 50, 70}, 1, 80);
  SearchRequest r;
  r.problem = ProblemOf(m, 2);
  r.left = Around(m.leftPivot, 1);
  // For a slider side the region's x0 and x1 hold the range of guide angles in degrees, and the y
  // values stay 0.
  r.right = {kLeastGuideDeg, 0, kGreatestGuideDeg, 0};
  const SideCandidates sliders = FourPositionCandidates(r, kin::Hand::Right);
  ASSERT_GE(sliders.fits.size(), 1u);
  EXPECT_LE(sliders.fits.size(), 3u);
  const double scale = kin::PositionsScale(r.problem.AllPoses());
  bool known = false;
  for (const kin::SideFit& f : sliders.fits) {
    EXPECT_EQ(f.kind, SideKind::GuideAngle);
    if (Dist(f.pin, m.rightPins[0]) < 1e-8 * scale) known = true;
  }
  EXPECT_TRUE(known);
  // The range decides: about the known guide it is kept, short of it not.
  auto hasKnown = [&](const Region& range) {
    // Changes the shared request, but each call sets the range anew, so the calls do not affect
    // one another.
    r.right = range;
    for (const kin::SideFit& f : FourPositionCandidates(r, kin::Hand::Right).fits)
      if (Dist(f.pin, m.rightPins[0]) < 1e-8 * scale) return true;
    return false;
  };
  // The known guide is at 80 degrees: inside 79 to 81, and one degree beyond a range that ends at
  // 79.
  EXPECT_TRUE(hasKnown({79, 0, 81, 0}));
  EXPECT_FALSE(hasKnown({kLeastGuideDeg, 0, 79, 0}));
}

TEST(FivePositionSearch, TheKnownLinkageIsAmongTheResults) {
  const SearchRequest r = FourBarRequest(5);
  map::WorkerPool pool(2);
  const PositionsSearchResult result = SearchPositions(r, pool);
  const double scale = kin::PositionsScale(result.poses);
  // Must repeat the arguments the five-position request is built from, or the pivots looked for
  // would belong to another linkage.
  const kin::test::KnownMotion m = kin::test::FourBarMotion({40, 70, 95, 130, 160}, 1, {1, 2});
  bool known = false;
  for (const PositionsFound& f : result.best) {
    const kin::PositionsSolution& s = f.solution;
    EXPECT_TRUE(s.burmester);
    ASSERT_TRUE(s.check.has_value());
    EXPECT_EQ(s.check->order.size(), 5);
    // Both pivots must match in the same result; the tolerance grows with the size of the problem.
    if (Dist(s.left.fit.pivot, m.leftPivot) < 1e-8 * scale &&
        Dist(s.right.fit.pivot, m.rightPivot) < 1e-8 * scale) {
      known = true;
      EXPECT_EQ(s.check->verdict, kin::Verdict::Works);
    }
  }
  // Needed because the loop above would pass without a single check on an empty list.
  EXPECT_TRUE(known);
}

}  // namespace
}  // namespace kynex::search
