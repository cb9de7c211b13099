// The search against a brute force over the same grid, its bounds, and its
// independence of the threads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <tuple>
#include <vector>

#include "kinematics/check_motion.h"
#include "kinematics/coupler.h"
#include "kinematics/solve_side.h"
#include "map/worker_pool.h"
#include "search/pair_search.h"

namespace kynex::search {
namespace {

namespace kin = kynex::kinematics;
using kin::SideKind;

// The guide's example problem: a car hood.
kin::Problem Hood() {
  kin::Problem p;
  p.caseNumber = 1;
  // Each pose is a body point and an angle. The points span 1 in x and 0.5 in y, the figures from
  // which the default regions checked in the last test are worked out.
  p.poses = {{{{0, 0}, 0}, {{0.25, 0.25}, 0}, {{1, 0.5}, 45}}};
  p.left = {SideKind::Crank, {1, -1}, 0};
  p.right = {SideKind::Crank, {3, -2.5}, 0};
  return p;
}

// The hood guided by a crank and a slider whose pin has a given x: up to
// two roots a value.
kin::Problem HoodWithSlider() {
  kin::Problem p = Hood();
  p.caseNumber = 2;
  // The 2 is only a starting value: BruteForce overwrites it with a cell centre for every
  // candidate, as it does the pivots of cranks.
  p.right = {SideKind::PinX, {}, 2};
  return p;
}

// The regions are derived from p, so a request must be built anew for another problem. The bounds,
// refine and top keep their defaults until a test sets them.
SearchRequest Request(const kin::Problem& p, int grid) {
  SearchRequest r;
  r.problem = p;
  r.left = DefaultRegion(p, Hand::Left);
  r.right = DefaultRegion(p, Hand::Right);
  r.grid = grid;
  return r;
}

// One candidate of the brute force: every grid pair solved as a whole
// problem and checked with the whole check.
struct Brute {
  kin::Problem problem;
  // For a slider the cell is just i, as its region has a single axis.
  int leftCell = 0, rightCell = 0;  // grid point: i + grid * j
  // Roots count from 0 here, while the search reports its solutions from 1.
  int leftRoot = 0, rightRoot = 0;
  double transmission = 0;
  double longest = 0;
};

// The cell centres of a region's axis.
double Centre(double lo, double hi, int grid, int i) { return lo + (i + 0.5) * (hi - lo) / grid; }

// The counts are compared whole with the search's own. The kept linkages stay in grid order;
// BestDistinct does the ranking.
struct BruteResult {
  SearchCounts counts;
  std::vector<Brute> kept;
};

// Puts each linkage through the filters one after another and charges it to the first one it
// fails. The order of the filters is therefore part of the expected counts: a linkage both too
// flat in transmission and too long counts under transmission only.
BruteResult BruteForce(const SearchRequest& r) {
  BruteResult out;
  const int g = r.grid;
  // A crank's pivot ranges over a plane and a slider's value over a line: with a grid of 9, two
  // cranks make 81 * 81 = 6561 pairs, a crank and a slider 81 * 9 = 729.
  auto points = [&](Hand h) { return r.problem.side(h).kind == SideKind::Crank ? g * g : g; };
  auto place = [&](Hand h, int k, kin::Side& s) {
    const Region& reg = h == Hand::Left ? r.left : r.right;
    // With a grid of 9, point 11 is column 2, row 1. A slider reads only the x range of its
    // region, whatever quantity its value is.
    if (s.kind == SideKind::Crank)
      s.pivot = {Centre(reg.x0, reg.x1, g, k % g), Centre(reg.y0, reg.y1, g, k / g)};
    else
      s.value = Centre(reg.x0, reg.x1, g, k);
  };
  for (int a = 0; a < points(Hand::Left); ++a)
    for (int b = 0; b < points(Hand::Right); ++b) {
      ++out.counts.pairs;
      kin::Problem p = r.problem;
      place(Hand::Left, a, p.left);
      place(Hand::Right, b, p.right);
      const kin::ProblemResult solved = kin::SolveProblem(p);
      if (solved.status != kin::SynthesisStatus::Solved) {
        // Counted once for the pair, not per linkage, so unsolved pairs have no share in the
        // linkage counts below.
        ++out.counts.unsolved;
        continue;
      }
      for (int n = 0; n < solved.count; ++n) {
        ++out.counts.linkages;
        const kin::Linkage& l = solved.linkages[n];
        const std::optional<kin::MotionCheck> m = kin::CheckMotion(l);
        if (!m) {
          ++out.counts.pinsCoincide;
          continue;
        }
        const bool verdict = m->verdict == kin::Verdict::Works ||
                             (r.allowTwoModes && m->verdict == kin::Verdict::TwoModes);
        if (!verdict) {
          ++out.counts.verdict;
          continue;
        }
        // A linkage exactly at the bound is kept; the length bounds below are inclusive too.
        if (m->transmissionMinDeg < r.minTransmissionDeg) {
          ++out.counts.transmission;
          continue;
        }
        // Only the coupler and the cranks count as links. A slider side has no link of its own, so
        // its length must not enter the bounds or the longest link.
        std::vector<double> links = {kin::CouplerOf(l).length};
        if (l.left.kind == SideKind::Crank) links.push_back(l.left.length);
        if (l.right.kind == SideKind::Crank) links.push_back(l.right.length);
        const double shortest = *std::min_element(links.begin(), links.end());
        const double longest = *std::max_element(links.begin(), links.end());
        if (shortest < r.minLength || longest > r.maxLength) {
          ++out.counts.length;
          continue;
        }
        if (r.linkageClass && m->linkageClass != *r.linkageClass) {
          ++out.counts.linkageClass;
          continue;
        }
        ++out.counts.kept;
        // The right root runs fastest in the list of linkages: with two right roots, n = 3 is left
        // root 1 and right root 1.
        out.kept.push_back({p, a, b, n / solved.right.count, n % solved.right.count,
                            m->transmissionMinDeg, longest});
      }
    }
  return out;
}

// The larger extent of the body points and the regions (cranks' rectangles,
// a pin x's range).
double Scale(const SearchRequest& r) {
  std::vector<double> xs, ys;
  for (const kin::Pose& pose : r.problem.poses)
    xs.push_back(pose.point.x), ys.push_back(pose.point.y);
  for (Hand h : {Hand::Left, Hand::Right}) {
    const Region& reg = h == Hand::Left ? r.left : r.right;
    const SideKind k = r.problem.side(h).kind;
    // A crank's region has extent in both axes and a pin x's only in x. Other kinds add nothing,
    // since a guide angle's range is in degrees and not a length.
    if (k == SideKind::Crank)
      xs.insert(xs.end(), {reg.x0, reg.x1}), ys.insert(ys.end(), {reg.y0, reg.y1});
    if (k == SideKind::PinX) xs.insert(xs.end(), {reg.x0, reg.x1});
  }
  const auto [x0, x1] = std::minmax_element(xs.begin(), xs.end());
  const auto [y0, y1] = std::minmax_element(ys.begin(), ys.end());
  return std::max(*x1 - *x0, *y1 - *y0);
}

// The default ranking, ties by grid place; then the best distinct ones:
// each within two cells (and, for two cranks, of the swapped pair) of one
// picked is dropped.
std::vector<Brute> BestDistinct(const SearchRequest& r, std::vector<Brute> kept) {
  const double scale = Scale(r);
  auto key = [&](const Brute& b) {
    // Transmission is compared in tenths of a degree, so 52.26 and 52.34 both become 523 and the
    // shorter longest link decides. Twice the cell plus the root gives each root of a cell its own
    // number, so no two candidates share a key and the unstable sort still has one outcome.
    return std::make_tuple(-std::llround(b.transmission * 10), b.longest / scale,
                           2 * b.leftCell + b.leftRoot, 2 * b.rightCell + b.rightRoot);
  };
  std::sort(kept.begin(), kept.end(),
            [&](const Brute& a, const Brute& b) { return key(a) < key(b); });
  const int g = r.grid;
  auto near = [&](Hand ha, int ca, int ra, Hand hb, int cb, int rb) {
    // Two roots of the same cell are different linkages, however close their grid points.
    if (ra != rb) return false;
    const bool planar = r.problem.side(ha).kind == SideKind::Crank;
    if (!planar) return std::abs(ca - cb) <= 2;
    (void)hb;
    // Columns and rows are compared apart because neighbouring numbers need not be neighbouring
    // cells: with a grid of 9, cells 8 and 9 are eight columns apart.
    return std::abs(ca % g - cb % g) <= 2 && std::abs(ca / g - cb / g) <= 2;
  };
  std::vector<Brute> picked;
  for (const Brute& b : kept) {
    if (static_cast<int>(picked.size()) == r.top) break;
    bool drop = false;
    // Only picked linkages push others out. One close to a dropped linkage, but not to a picked
    // one, can still be taken.
    for (const Brute& p : picked) {
      drop = drop ||
             (near(Hand::Left, p.leftCell, p.leftRoot, Hand::Left, b.leftCell, b.leftRoot) &&
              near(Hand::Right, p.rightCell, p.rightRoot, Hand::Right, b.rightCell, b.rightRoot));
      // With two cranks, exchanging left and right gives the same linkage again. Comparing a left
      // cell with a right one makes sense only while both regions are equal, as the hood's
      // defaults are. Cranks have one root, hence the zeros.
      if (r.problem.caseNumber == 1)
        drop = drop || (near(Hand::Left, p.leftCell, 0, Hand::Right, b.rightCell, 0) &&
                        near(Hand::Left, p.rightCell, 0, Hand::Right, b.leftCell, 0));
    }
    if (!drop) picked.push_back(b);
  }
  return picked;
}

TEST(PairSearch, TheBestAreABruteForcesBestOverTheSameGrid) {
  for (const kin::Problem& problem : {Hood(), HoodWithSlider()}) {
    SearchRequest r = Request(problem, 9);
    // Refining would move the results off the cell centres, which the brute force never leaves.
    r.refine = false;
    r.top = 4;
    const BruteResult brute = BruteForce(r);
    const std::vector<Brute> expected = BestDistinct(r, brute.kept);
    // Makes sure the grid offers enough distinct linkages to fill the list, so that the dropping
    // of near ones is put to the test.
    ASSERT_EQ(expected.size(), 4u);
    map::WorkerPool pool(4);
    const SearchResult found = Search(r, pool);
    EXPECT_EQ(found.counts, brute.counts) << "case " << problem.caseNumber;
    ASSERT_EQ(found.best.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
      // The same grid points, to rounding of the cell centres.
      const kin::Side& fl = found.best[k].problem.left;
      const kin::Side& fr = found.best[k].problem.right;
      const kin::Side& el = expected[k].problem.left;
      const kin::Side& er = expected[k].problem.right;
      EXPECT_NEAR(fl.pivot.x, el.pivot.x, 1e-12) << k;
      EXPECT_NEAR(fl.pivot.y, el.pivot.y, 1e-12) << k;
      EXPECT_NEAR(fr.pivot.x, er.pivot.x, 1e-12) << k;
      EXPECT_NEAR(fr.pivot.y, er.pivot.y, 1e-12) << k;
      EXPECT_NEAR(fr.value, er.value, 1e-12) << k;
      // From roots counted from 0 to solutions counted from 1.
      EXPECT_EQ(found.best[k].leftSolution, expected[k].leftRoot + 1) << k;
      EXPECT_EQ(found.best[k].rightSolution, expected[k].rightRoot + 1) << k;
      EXPECT_NEAR(found.best[k].check.transmissionMinDeg, expected[k].transmission, 1e-9) << k;
    }
  }
}

// Each linkage found, solved again from its problem as the solver would,
// keeps every bound asked for.
TEST(PairSearch, EveryBoundIsHonoured) {
  struct Bounds {
    const char* what;
    double minTransmission;
    bool twoModes;
    double minLength, maxLength;
    std::optional<LinkageClass> linkageClass;
  };
  const double inf = INFINITY;
  const Bounds table[] = {
      {"transmission 70", 70, false, 0, inf, std::nullopt},
      {"two modes allowed", 40, true, 0, inf, std::nullopt},
      {"links 0.8 to 2", 30, false, 0.8, 2, std::nullopt},
      {"crank-rockers", 40, false, 0, inf, LinkageClass::CrankRocker},
      {"triple-rockers", 60, false, 0, inf, LinkageClass::TripleRocker},
  };
  map::WorkerPool pool;
  for (const Bounds& b : table) {
    SearchRequest r = Request(Hood(), 16);
    r.minTransmissionDeg = b.minTransmission;
    r.allowTwoModes = b.twoModes;
    r.minLength = b.minLength;
    r.maxLength = b.maxLength;
    r.linkageClass = b.linkageClass;
    const SearchResult found = Search(r, pool);
    const SearchCounts& c = found.counts;
    // Every linkage ends in exactly one of these counts, so a filter that counted twice or not at
    // all would break the sum.
    EXPECT_EQ(c.pinsCoincide + c.verdict + c.transmission + c.length + c.linkageClass + c.kept,
              c.linkages)
        << b.what;
    EXPECT_EQ(c.pairs, 16u * 16 * 16 * 16) << b.what;
    // An empty list would let all the checks in the loop below pass unseen.
    ASSERT_FALSE(found.best.empty()) << b.what;
    bool sawTwoModes = false;
    for (const FoundLinkage& f : found.best) {
      const kin::ProblemResult solved = kin::SolveProblem(f.problem);
      ASSERT_EQ(solved.status, kin::SynthesisStatus::Solved) << b.what;
      // The solution number counts from 1 and must be within the list before it is used as an
      // index.
      ASSERT_LE(f.solution, solved.count) << b.what;
      const kin::Linkage& l = solved.linkages[f.solution - 1];
      const kin::MotionCheck m = *kin::CheckMotion(l);
      sawTwoModes = sawTwoModes || m.verdict == kin::Verdict::TwoModes;
      EXPECT_TRUE(m.verdict == kin::Verdict::Works ||
                  (b.twoModes && m.verdict == kin::Verdict::TwoModes))
          << b.what;
      EXPECT_GE(m.transmissionMinDeg, b.minTransmission) << b.what;
      // Both sides of the hood are cranks, so both lengths are real links.
      for (double length : {l.left.length, l.right.length, kin::CouplerOf(l).length}) {
        EXPECT_GE(length, b.minLength) << b.what;
        EXPECT_LE(length, b.maxLength) << b.what;
      }
      if (b.linkageClass) {
        EXPECT_EQ(m.linkageClass, *b.linkageClass) << b.what;
      }
      // Inside the regions asked for.
      for (const kin::Point& pivot : {f.problem.left.pivot, f.problem.right.pivot}) {
        // The left region serves for both pivots because the hood's two default regions are
        // identical.
        EXPECT_GE(pivot.x, r.left.x0) << b.what;
        EXPECT_LE(pivot.x, r.left.x1) << b.what;
        EXPECT_GE(pivot.y, r.left.y0) << b.what;
        EXPECT_LE(pivot.y, r.left.y1) << b.what;
      }
    }
    // Better first.
    for (std::size_t k = 1; k < found.best.size(); ++k)
      EXPECT_GE(std::llround(found.best[k - 1].check.transmissionMinDeg * 10),
                std::llround(found.best[k].check.transmissionMinDeg * 10))
          << b.what;
    // Without this the row would also pass if the search ignored the permission and returned only
    // linkages that work in one mode.
    if (b.twoModes) {
      EXPECT_TRUE(sawTwoModes) << "no two-mode linkage among the best";
    }
  }
}

// One thread and many, and the same search again: the same list, ties
// broken the same way. The hood's two identical regions make every pair
// tie exactly with its swapped pair.
TEST(PairSearch, OneThreadAndManyGiveTheSameList) {
  for (bool refine : {false, true}) {
    SearchRequest r = Request(Hood(), 20);
    r.refine = refine;
    r.top = 8;
    map::WorkerPool one(1), many(12);
    const SearchResult a = Search(r, one);
    const SearchResult b = Search(r, many);
    // The same pool again, so that neither thread timing nor anything left from the run before may
    // change the list.
    const SearchResult c = Search(r, many);
    EXPECT_EQ(a.counts, b.counts);
    // Exact equality, with no tolerance: the figures themselves must not depend on how the work
    // was shared out.
    EXPECT_EQ(a.best, b.best);
    EXPECT_EQ(b.best, c.best);
    ASSERT_EQ(a.best.size(), 8u);
  }
}

// The hood in millimetres: the same linkages, a thousand times the size.
TEST(PairSearch, TheSameProblemInMillimetresFindsTheSameLinkagesScaled) {
  kin::Problem mm = Hood();
  // Only the poses are scaled; the default regions follow from them.
  for (kin::Pose& pose : mm.poses) pose.point = {pose.point.x * 1000, pose.point.y * 1000};
  SearchRequest metres = Request(Hood(), 14), millimetres = Request(mm, 14);
  metres.refine = millimetres.refine = false;
  map::WorkerPool pool;
  const SearchResult a = Search(metres, pool), b = Search(millimetres, pool);
  // Equal counts mean that no filter or solver tolerance depended on the unit of length.
  EXPECT_EQ(a.counts, b.counts);
  ASSERT_EQ(a.best.size(), b.best.size());
  for (std::size_t k = 0; k < a.best.size(); ++k) {
    // A tolerance of 1e-9 on millimetres is as tight as 1e-12 on metres.
    EXPECT_NEAR(b.best[k].problem.left.pivot.x, 1000 * a.best[k].problem.left.pivot.x, 1e-9);
    EXPECT_NEAR(b.best[k].problem.right.pivot.y, 1000 * a.best[k].problem.right.pivot.y, 1e-9);
    EXPECT_NEAR(b.best[k].longestLink, 1000 * a.best[k].longestLink, 1e-9);
    EXPECT_NEAR(b.best[k].check.transmissionMinDeg, a.best[k].check.transmissionMinDeg, 1e-9);
  }
}

// Each pick is refined within its own grid cell: picks that converge on one
// optimum (here the edge of a pin's range) stay distinct linkages.
TEST(PairSearch, RefinedLinkagesStayDistinct) {
  kin::Problem p;
  p.caseNumber = 4;
  p.poses = {{{{0, 0}, 0}, {{0.25, 0.25}, 10}, {{1, 0.5}, 45}}};
  p.left = {SideKind::PinX, {}, 2};
  p.right = {SideKind::GuideAngle, {}, 30};
  SearchRequest r = Request(p, 50);
  r.minTransmissionDeg = 20;
  r.top = 3;
  map::WorkerPool pool;
  const SearchResult found = Search(r, pool);
  ASSERT_EQ(found.best.size(), 3u);
  // Picks more than two cells apart have centres at least three cells apart. If each moves half a
  // cell towards the other, two cells are still left between them, which is the distance asked for
  // below.
  const double cell = (r.left.x1 - r.left.x0) / r.grid;
  for (std::size_t a = 0; a < 3; ++a)
    for (std::size_t b = a + 1; b < 3; ++b)
      EXPECT_GT(std::fabs(found.best[a].problem.left.value - found.best[b].problem.left.value),
                2 * cell)
          << a << " " << b;
}

// A slider's range and a region outside the guide angles refused.
TEST(PairSearch, RegionsThatCannotBeSearchedSayWhy) {
  const kin::Problem crank = Hood();
  kin::Problem guide = Hood();
  guide.caseNumber = 2;
  guide.right = {SideKind::GuideAngle, {}, 30};
  EXPECT_EQ(RegionFault(crank, Hand::Left, {0, 0, 1, 1}), "");
  // The y range is empty, from 1 to 1, which leaves a crank no area to search.
  EXPECT_NE(RegionFault(crank, Hand::Left, {0, 1, 1, 1}), "");
  EXPECT_NE(RegionFault(crank, Hand::Left, {0, 0, NAN, 1}), "");
  // The same kind of empty y range is no fault for a guide, whose region is its x range alone.
  EXPECT_EQ(RegionFault(guide, Hand::Right, {-30, 0, 60, 0}), "");
  EXPECT_NE(RegionFault(guide, Hand::Right, {-30, 0, 90, 0}), "");
  // The default: three times the body points' span about their centre.
  const Region d = DefaultRegion(crank, Hand::Left);
  // The larger span, 1, sets both sides of the region to 3. About the centre (0.5, 0.25) that is
  // 0.5 - 1.5 = -1 to 2 in x and -1.25 to 1.75 in y.
  EXPECT_DOUBLE_EQ(d.x0, -1);
  EXPECT_DOUBLE_EQ(d.x1, 2);
  EXPECT_DOUBLE_EQ(d.y0, -1.25);
  EXPECT_DOUBLE_EQ(d.y1, 1.75);
  const Region g = DefaultRegion(guide, Hand::Right);
  EXPECT_DOUBLE_EQ(g.x0, kLeastGuideDeg);
  EXPECT_DOUBLE_EQ(g.x1, kGreatestGuideDeg);
}

}  // namespace
}  // namespace kynex::search
