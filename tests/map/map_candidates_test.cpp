// The map's computation: every cell agrees with solving the problem with
// that pivot or slider value on its own and checking its linkages; the
// lean verdict agrees with the whole check; the cells do not depend on the
// threads; a problem without any linkage maps to "no solution" throughout.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "kinematics/check_motion.h"
#include "kinematics/solve_side.h"
#include "map/map_candidates.h"
#include "map/map_cells.h"
#include "map/map_window.h"
#include "tests/kinematics/known_linkages.h"
#include "tests/map/map_problems.h"

namespace kynex::map {
namespace {

namespace kin = kynex::kinematics;
namespace kt = kynex::kinematics::test;
using kin::Problem;
using kin::SideKind;

// Ranks a whole check by the map's rule: works (the larger least
// transmission first), then order, two-modes, jams.
double Rank(const kin::MotionCheck& m) {
  switch (m.verdict) {
    case kin::Verdict::Works:
      return 3000 + m.transmissionMinDeg;
    case kin::Verdict::Order:
      return 2000;
    case kin::Verdict::TwoModes:
      return 1000;
    case kin::Verdict::Jams:
      break;
  }
  return 0;
}

// The shade of one candidate worked out on its own: the whole problem solved
// as the solver stage does, every linkage with the chosen root of the mapped
// side checked with the animation's driver, the best one's verdict.
Shade OnItsOwn(const Problem& p, Hand mapped, int root) {
  const kin::ProblemResult r = kin::SolveProblem(p);
  if (r.status != kin::SynthesisStatus::Solved) return Shade::None;
  const kin::SideResult& mine = mapped == Hand::Left ? r.left : r.right;
  const kin::SideSolution& wanted = mine.solutions[root == 2 ? mine.count - 1u : 0u];
  double best = -1;
  kin::MotionCheck bestCheck;
  for (int k = 0; k < r.count; ++k) {
    const kin::Linkage& l = r.linkages[static_cast<unsigned>(k)];
    if (!(l.side(mapped) == wanted)) continue;
    const std::optional<kin::MotionCheck> m = kin::CheckMotion(l);
    if (m && Rank(*m) > best) best = Rank(*m), bestCheck = *m;
  }
  if (best < 0) return Shade::None;
  return maptest::ShadeOfCheck(bestCheck);
}

Problem ProblemOf(const kin::Linkage& l, kin::Side left, kin::Side right) {
  Problem p;
  p.caseNumber = l.caseNumber;
  p.poses = l.poses;
  p.left = left;
  p.right = right;
  return p;
}

kin::Side Crank(kin::Point pivot) { return {SideKind::Crank, pivot, 0}; }
kin::Side Slider(SideKind kind, double value) { return {kind, {}, value}; }

struct MapCase {
  std::string name;
  Problem problem;
  Hand mapped;
  double lo = 0, hi = 0;  // a slider's range, where not the map's first
};

// A map of every case and every kind of side, around linkages worked out by
// hand (the mapped side's own value plays no part).
std::vector<MapCase> Cases() {
  std::vector<MapCase> cases;
  const kin::Linkage four = kt::FourBar({});
  cases.push_back({"case 1, left pivot", ProblemOf(four, Crank({}), Crank({4, 0})), Hand::Left});
  cases.push_back({"case 1, right pivot", ProblemOf(four, Crank({0, 0}), Crank({})), Hand::Right});
  const kin::Linkage sc = kt::SliderCrank({});
  cases.push_back({"case 2, left pivot, guide angle given",
                   ProblemOf(sc, Crank({}), Slider(SideKind::GuideAngle, 80)), Hand::Left});
  cases.push_back({"case 2, left pivot, slider pin x given",
                   ProblemOf(sc, Crank({}), Slider(SideKind::PinX, sc.right.pins[0].x)),
                   Hand::Left});
  cases.push_back({"case 2, the guide angle",
                   ProblemOf(sc, Crank({0, 0}), Slider(SideKind::GuideAngle, 0)), Hand::Right});
  cases.push_back({"case 2, the slider pin's x",
                   ProblemOf(sc, Crank({0, 0}), Slider(SideKind::PinX, 0)), Hand::Right});
  const kt::SliderCrankDesign left = kt::LeftSliderDesign();
  const kin::Linkage sc3 = kt::SliderCrank(left);
  cases.push_back({"case 3, right pivot",
                   ProblemOf(sc3, Slider(SideKind::PinY, sc3.left.pins[0].y), Crank({})),
                   Hand::Right});
  cases.push_back({"case 3, the slider pin's y",
                   ProblemOf(sc3, Slider(SideKind::PinY, 0), Crank({10, 0})), Hand::Left});
  const kin::Linkage ds = kt::DoubleSlider({});
  cases.push_back(
      {"case 4, the left guide angle, right pin y given",
       ProblemOf(ds, Slider(SideKind::GuideAngle, 0), Slider(SideKind::PinY, ds.right.pins[0].y)),
       Hand::Left});
  cases.push_back(
      {"case 4, the right pin's x, left pin x given",
       ProblemOf(ds, Slider(SideKind::PinX, ds.left.pins[0].x), Slider(SideKind::PinX, 0)),
       Hand::Right, -15, 25});  // it works throughout the first range
  return cases;
}

MapAxes AxesOf(const MapCase& c, int cols, int rows) {
  const PlaneWindow w = FittedWindow(c.problem, c.mapped, std::nullopt);
  if (c.problem.side(c.mapped).kind == SideKind::Crank) return PlaneAxes(w, cols, rows);
  double lo = c.lo, hi = c.hi;
  if (lo == hi) SliderRange(c.problem, c.mapped, w, lo, hi);
  const int roots = c.problem.side(c.mapped).kind == SideKind::GuideAngle ? 1 : 2;
  return SliderAxes(lo, hi, cols, roots, -INFINITY, INFINITY);
}

TEST(MapCells, EveryCellAgreesWithThatCandidateSolvedAndCheckedOnItsOwn) {
  WorkerPool pool(3);
  for (const MapCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    const CandidateSpace space(c.problem, c.mapped);
    const MapAxes axes = AxesOf(c, 48, 36);
    MapCells cells(space, axes);
    cells.RunAll(pool);
    std::set<Shade> seen;
    for (int j = 0; j < axes.rows; ++j)
      for (int i = 0; i < axes.cols; ++i) {
        Problem p = c.problem;
        kin::Side& s = c.mapped == Hand::Left ? p.left : p.right;
        if (space.planar())
          s.pivot = {axes.X(i), axes.Y(j)};
        else
          s.value = axes.X(i);
        const Shade expected = OnItsOwn(p, c.mapped, space.planar() ? 1 : j + 1);
        const Shade shown = static_cast<Shade>(cells.Shown(i, j));
        seen.insert(shown);
        ASSERT_EQ(shown, expected) << "cell " << i << ", " << j;
      }
    // A map of one shade would prove little.
    EXPECT_GE(seen.size(), 2u);
  }
}

// The linkage a candidate shows at the pivot the linkage was designed on is
// that linkage: its lengths are the design's.
TEST(CandidateSpace, AtTheDesignedPivotTheDesignedLinkage) {
  const kin::Linkage four = kt::FourBar({});  // links 1.5, 3.5, 2.5 on (0, 0), (4, 0)
  const CandidateSpace space(ProblemOf(four, Crank({}), Crank({4, 0})), Hand::Left);
  const Candidate c = space.Evaluate(kin::Point{0, 0});
  ASSERT_NE(c.shade, Shade::None);
  EXPECT_EQ(c.check.verdict, kin::Verdict::Works);
  EXPECT_NEAR(c.linkage.left.length, 1.5, 1e-12);
  EXPECT_NEAR(c.linkage.right.length, 2.5, 1e-12);
  const kin::Point d = c.linkage.right.pins[0] - c.linkage.left.pins[0];
  EXPECT_NEAR(std::hypot(d.x, d.y), 3.5, 1e-12);
  EXPECT_EQ(c.leftSolution, 1);
  EXPECT_EQ(c.rightSolution, 1);
  EXPECT_EQ(space.ShadeAt(kin::Point{0, 0}), c.shade);
}

// Root 1 is the lower and root 2 the higher of the slider pin's free
// coordinate; each keeps the given coordinate exactly and moves along one
// line; where there is one root it is both.
TEST(CandidateSpace, SliderRootsInOrderOnTheirLines) {
  const kin::Linkage sc = kt::SliderCrank({});
  const CandidateSpace space(ProblemOf(sc, Crank({0, 0}), Slider(SideKind::PinX, 0)), Hand::Right);
  int two = 0;
  for (double x = -3; x <= 6; x += 0.25) {
    const Candidate a = space.Evaluate(x, 1), b = space.Evaluate(x, 2);
    if (a.shade == Shade::None || b.shade == Shade::None) continue;
    const kin::SideSolution& r1 = a.linkage.right;
    const kin::SideSolution& r2 = b.linkage.right;
    EXPECT_EQ(r1.pins[0].x, x);
    EXPECT_EQ(r2.pins[0].x, x);
    EXPECT_LE(r1.pins[0].y, r2.pins[0].y);
    for (const kin::SideSolution* r : {&r1, &r2}) {
      const kin::Point u = r->pins[1] - r->pins[0], v = r->pins[2] - r->pins[0];
      EXPECT_NEAR(kin::Cross(u, v), 0, 1e-9 * (kin::Norm1(u) * kin::Norm1(v) + 1));
    }
    if (r1.pins[0].y < r2.pins[0].y) {
      ++two;
      EXPECT_EQ(a.rightSolution, 1);
      EXPECT_EQ(b.rightSolution, 2);
    }
  }
  EXPECT_GT(two, 5);
}

// Where the other side has two solutions, the cell shows the better of the
// two linkages, and says which one it is.
TEST(CandidateSpace, TheOtherSidesBetterSolutionIsShown) {
  const kin::Linkage sc = kt::SliderCrank({});
  const Problem p = ProblemOf(sc, Crank({}), Slider(SideKind::PinX, sc.right.pins[0].x));
  const CandidateSpace space(p, Hand::Left);
  int differ = 0;
  for (double x = -2; x <= 6; x += 0.5)
    for (double y = -4; y <= 4; y += 0.5) {
      const Candidate c = space.Evaluate(kin::Point{x, y});
      if (c.shade == Shade::None) continue;
      ASSERT_EQ(c.otherSolutions, 2);
      // Each of the two on its own.
      Problem q = p;
      q.left.pivot = {x, y};
      const kin::ProblemResult r = kin::SolveProblem(q);
      ASSERT_EQ(r.count, 2);
      const std::optional<kin::MotionCheck> m1 = kin::CheckMotion(r.linkages[0]);
      const std::optional<kin::MotionCheck> m2 = kin::CheckMotion(r.linkages[1]);
      ASSERT_TRUE(m1 && m2);
      const double best = std::max(Rank(*m1), Rank(*m2));
      EXPECT_EQ(Rank(c.check), best);
      EXPECT_EQ(c.rightSolution, Rank(*m2) > Rank(*m1) ? 2 : 1);
      if (Rank(*m1) != Rank(*m2)) ++differ;
    }
  EXPECT_GT(differ, 3) << "the two solutions should differ somewhere";
}

// The lean verdict the map takes for every cell is the whole check's.
TEST(CheckVerdict, AgreesWithTheWholeCheck) {
  std::vector<kin::Linkage> table;
  kt::FourBarDesign one;
  table.push_back(kt::FourBar(one));
  for (auto side : {std::array<int, 3>{1, -1, 1}, std::array<int, 3>{1, 1, -1}}) {
    auto d = one;
    d.side = side;
    table.push_back(kt::FourBar(d));
  }
  for (auto deg : {std::array<double, 3>{60, 110, 80}, std::array<double, 3>{60, 110, 60}}) {
    auto d = one;
    d.inputDeg = deg;
    table.push_back(kt::FourBar(d));
  }
  {
    kt::FourBarDesign d;
    d.left = 3, d.coupler = 1, d.right = 3.5, d.inputDeg = {50, 70, -60};
    table.push_back(kt::FourBar(d));
    d.left = 2, d.coupler = 1.5, d.right = 3, d.inputDeg = {90.5, 90.6, -90.5};
    table.push_back(kt::FourBar(d));
  }
  kt::SliderCrankDesign s;
  table.push_back(kt::SliderCrank(s));
  {
    auto d = s;
    d.side = {1, 1, -1};
    table.push_back(kt::SliderCrank(d));
    d = s;
    d.crank = 2, d.coupler = 1, d.guideBase = {0, 0}, d.guideDir = {1, 0};
    d.crankDeg = {20, -20, 160};
    table.push_back(kt::SliderCrank(d));
    d.caseNumber = 3;
    table.push_back(kt::SliderCrank(d));
    // The rocking crank passes 50 degrees between 20 and 70: out of order.
    d = s;
    d.crankDeg = {20, 70, 50};
    table.push_back(kt::SliderCrank(d));
  }
  // Cranks that turn fully and go round past the first position; a rocking
  // crank out of order.
  table.push_back(kt::FourBar(kt::CrankRockerRound()));
  {
    kt::SliderCrankDesign d = kt::LeftSliderDesign();
    d.crankDeg = {100, 160, 130};
    table.push_back(kt::SliderCrank(d));
    kt::FourBarDesign r;
    r.left = 3, r.coupler = 1, r.right = 3.5, r.inputDeg = {45, 75, 60};
    table.push_back(kt::FourBar(r));
  }
  table.push_back(kt::DoubleSlider({}));
  {
    kt::DoubleSliderDesign d;
    d.side = {1, -1, 1};
    table.push_back(kt::DoubleSlider(d));
    d.side = {1, 1, 1};
    d.coupler = 4.5;
    table.push_back(kt::DoubleSlider(d));
  }
  std::set<kin::Verdict> seen;
  for (std::size_t k = 0; k < table.size(); ++k) {
    SCOPED_TRACE(k);
    const std::optional<kin::MotionCheck> whole = kin::CheckMotion(table[k]);
    kin::MotionVerdict lean;
    ASSERT_EQ(kin::CheckVerdict(table[k], lean), whole.has_value());
    if (!whole) continue;
    seen.insert(whole->verdict);
    EXPECT_EQ(lean.verdict, whole->verdict);
    EXPECT_EQ(lean.transmissionMinDeg, whole->transmissionMinDeg);
  }
  EXPECT_EQ(seen.size(), 4u) << "every verdict in the table";
}

// Two body positions alike fix no pin: nothing to show anywhere, for a
// crank and for a slider.
TEST(MapCells, APlaneWithoutAnyLinkage) {
  Problem p;
  p.caseNumber = 2;
  p.poses = {{{{1, 2}, 30}, {{1, 2}, 30}, {{3, 1}, 50}}};
  p.left = Crank({});
  p.right = Slider(SideKind::PinX, 1.5);
  WorkerPool pool(2);
  for (Hand h : {Hand::Left, Hand::Right}) {
    const CandidateSpace space(p, h);
    const MapAxes axes = space.planar() ? PlaneAxes(FittedWindow(p, h, std::nullopt), 30, 20)
                                        : SliderAxes(-5, 5, 30, 2, -INFINITY, INFINITY);
    MapCells cells(space, axes);
    cells.RunAll(pool);
    for (int j = 0; j < axes.rows; ++j)
      for (int i = 0; i < axes.cols; ++i)
        ASSERT_EQ(static_cast<Shade>(cells.Shown(i, j)), Shade::None) << i << ", " << j;
    const Candidate c = space.planar() ? space.Evaluate(kin::Point{0, 0}) : space.Evaluate(0.5, 1);
    EXPECT_EQ(c.status, kin::SynthesisStatus::Singular);
  }
}

// The coarse step shows each block in its first cell's shade; the finished
// map is the same on one thread or several, step by step.
TEST(MapCells, CoarseFirstAndTheSameOnAnyNumberOfThreads) {
  const MapCase c = Cases()[0];
  const CandidateSpace space(c.problem, c.mapped);
  const MapAxes axes = AxesOf(c, 64, 40);
  WorkerPool one(1), four(4);
  MapCells a(space, axes), b(space, axes);
  a.RunStep(one);
  b.RunStep(four);
  for (int j = 0; j < axes.rows; ++j)
    for (int i = 0; i < axes.cols; ++i) {
      const int i0 = i - i % kCoarseBlock, j0 = j - j % kCoarseBlock;
      ASSERT_EQ(a.Shown(i, j), static_cast<std::uint8_t>(a.ShadeOfCell(i0, j0)));
      ASSERT_EQ(a.Shown(i, j), b.Shown(i, j));
    }
  EXPECT_FALSE(a.finished());
  a.RunStep(one);
  b.RunStep(four);
  EXPECT_TRUE(a.finished());
  for (int j = 0; j < axes.rows; ++j)
    for (int i = 0; i < axes.cols; ++i) {
      ASSERT_EQ(a.Shown(i, j), static_cast<std::uint8_t>(a.ShadeOfCell(i, j)));
      ASSERT_EQ(a.Shown(i, j), b.Shown(i, j));
    }
}

// Guide angles outside the range a map takes are left blank.
TEST(MapCells, SliderValuesOutsideTheRangeStayBlank) {
  const MapCase c = Cases()[4];  // the guide angle of case 2
  const CandidateSpace space(c.problem, c.mapped);
  const MapAxes axes = SliderAxes(60, 120, 60, 1, kLeastGuideDeg, kGreatestGuideDeg);
  WorkerPool pool(2);
  MapCells cells(space, axes);
  cells.RunAll(pool);
  for (int i = 0; i < axes.cols; ++i) {
    if (axes.X(i) > kGreatestGuideDeg)
      EXPECT_EQ(cells.Shown(i, 0), kBlank) << axes.X(i);
    else
      EXPECT_NE(cells.Shown(i, 0), kBlank) << axes.X(i);
  }
}

}  // namespace
}  // namespace kynex::map
