// The linkage check along any number of body positions, and a driver that
// turns fully: known linkages moved to chosen driver values, the body fixed
// to the coupler, and the positions they give checked. Which positions share
// a mode, the order they are met in and the transmission at each follow
// from how the linkage was moved.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "kinematics/check_motion.h"
#include "kinematics/solve_side.h"
#include "known_linkages.h"

namespace kynex::kinematics {
namespace {

using test::Rad;

// A linkage built for the first three of its driver values, and its body
// positions and pins at all of them.
struct Moved {
  Linkage linkage;
  PoseList poses;
  std::vector<Point> left, right;
};

Moved Finish(int caseNumber, const std::vector<Point>& left, const std::vector<Point>& right,
             const test::Body& body, const SideSolution& l3, const SideSolution& r3) {
  Moved m;
  m.linkage = test::Assemble(caseNumber, l3, r3, body);
  m.left = left, m.right = right;
  for (std::size_t i = 0; i < left.size(); ++i)
    m.poses.push_back(test::BodyOn(left[i], right[i], body));
  return m;
}

std::array<Point, 3> FirstThree(const std::vector<Point>& p) { return {p[0], p[1], p[2]}; }

// Case 1 moved by the left crank to each angle, the right pin on side[i].
Moved FourBarAt(const test::FourBarDesign& d, const std::vector<double>& deg,
                const std::vector<int>& side) {
  std::vector<Point> L, R;
  for (std::size_t i = 0; i < deg.size(); ++i) {
    L.push_back(test::Add(d.leftPivot, test::Polar(d.left, Rad(deg[i]))));
    R.push_back(test::CirclesMeet(L[i], d.coupler, d.rightPivot, d.right, side[i]));
  }
  return Finish(1, L, R, d.body, test::Crank(d.leftPivot, FirstThree(L)),
                test::Crank(d.rightPivot, FirstThree(R)));
}

// Case 4 moved by the left slider to each travel.
Moved DoubleSliderAt(const test::DoubleSliderDesign& d, const std::vector<double>& travel) {
  std::vector<Point> L, R;
  const Point ul = test::UnitOf(d.leftDir), ur = test::UnitOf(d.rightDir);
  for (double t : travel) {
    L.push_back(test::Add(d.leftBase, test::Scale(ul, t)));
    R.push_back(test::LineMeets(d.rightBase, ur, L.back(), d.coupler, 1));
  }
  return Finish(4, L, R, d.body, test::Slider(FirstThree(L)), test::Slider(FirstThree(R)));
}

// Case 2 moved by its crank to each angle.
Moved SliderCrankAt(const test::SliderCrankDesign& d, const std::vector<double>& deg) {
  std::vector<Point> C, S;
  const Point u = test::UnitOf(d.guideDir);
  for (double a : deg) {
    C.push_back(test::Add(d.pivot, test::Polar(d.crank, Rad(a))));
    S.push_back(test::LineMeets(d.guideBase, u, C.back(), d.coupler, 1));
  }
  return Finish(2, C, S, d.body, test::Crank(d.pivot, FirstThree(C)), test::Slider(FirstThree(S)));
}

// Ground 4, left 3, coupler 1, right 3.5: the left crank rocks within 38.6
// to 78.6 degrees (and the mirror arc).
test::FourBarDesign DoubleRocker() {
  test::FourBarDesign d;
  d.left = 3, d.coupler = 1, d.right = 3.5;
  return d;
}

// Ground 4, crank 1.5, coupler 3.5, rocker 2.5: the left crank turns fully.
test::FourBarDesign CrankRocker() { return {}; }

std::vector<int> Ones(std::size_t n) { return std::vector<int>(n, 1); }

// The acute angle in degrees between two directions.
double AcuteBetween(Point a, Point b) {
  const double c = std::fabs(a.x * b.x + a.y * b.y) / (std::hypot(a.x, a.y) * std::hypot(b.x, b.y));
  return test::DegreesOf(std::acos(std::fmin(c, 1.0)));
}

TEST(CheckMotion, ACrankThatTurnsFullyPassesItsPositionsGoingRound) {
  // The crank-rocker built at crank angles -20, 90 and 200, its three body
  // positions solved for its two fixed pivots: the span of the angles,
  // -160 to 90, meets them out of order, but the crank goes on from -20
  // through 90 to 200 in one mode.
  const test::FourBarDesign d = test::CrankRockerRound();
  const Linkage built = test::FourBar(d);
  Problem p;
  p.caseNumber = 1;
  p.poses = built.poses;
  p.left = {SideKind::Crank, d.leftPivot, 0};
  p.right = {SideKind::Crank, d.rightPivot, 0};
  const ProblemResult solved = SolveProblem(p);
  ASSERT_EQ(solved.status, SynthesisStatus::Solved);
  ASSERT_EQ(solved.count, 1);
  const Linkage& l = solved.linkages[0];
  EXPECT_NEAR(l.right.length, 46.7, 1e-9);
  EXPECT_NEAR(l.left.length, 73.9, 1e-9);

  const std::optional<MotionCheck> m = CheckMotion(l);
  ASSERT_TRUE(m.has_value());
  EXPECT_EQ(m->driver, Hand::Right);
  EXPECT_TRUE(m->driverTurnsFully);
  EXPECT_EQ(VerdictWord(m->verdict), "works");
  EXPECT_EQ(m->order, (std::array<int, 3>{1, 2, 3}));
  EXPECT_NEAR(m->travelFrom, Rad(-20), 1e-9);
  EXPECT_NEAR(m->travelTo, Rad(200), 1e-9);

  // Least where the crank points at the rocker's pivot (180 degrees, on the
  // travel): the crank's pin 120 - 46.7 from it. Greatest: a right angle,
  // passed between 0 degrees (the pin 166.7 away, 121.2 degrees) and 180.
  const double least =
      test::DegreesOf(std::acos((116.0 * 116 + 73.9 * 73.9 - 73.3 * 73.3) / (2 * 116 * 73.9)));
  EXPECT_NEAR(m->transmissionMinFullTurnDeg, least, 1e-9);
  EXPECT_NEAR(m->transmissionMinDeg, least, 1e-9);
  EXPECT_NEAR(m->transmissionMaxFullTurnDeg, 90, 1e-9);
  EXPECT_NEAR(m->transmissionMaxDeg, 90, 1e-9);
  char shown[16];
  std::snprintf(shown, sizeof shown, "%.1f", m->transmissionMinFullTurnDeg);
  EXPECT_STREQ(shown, "37.8");

  MotionVerdict lean;
  ASSERT_TRUE(CheckVerdict(l, lean));
  EXPECT_EQ(lean.verdict, m->verdict);
  EXPECT_EQ(lean.transmissionMinDeg, m->transmissionMinDeg);
}

TEST(CheckMotion, TheWholeTurnsTransmissionOnlyForADriverThatTurnsFully) {
  // Crank-rocker: the pin 2.5 to 5.5 from the rocker's pivot over a turn,
  // cos mu = (3.5^2 + 2.5^2 - d^2) / (2 3.5 2.5): 0.7 and -0.671.
  const std::optional<MotionCheck> round = CheckMotion(test::FourBar(CrankRocker()));
  ASSERT_TRUE(round.has_value());
  EXPECT_TRUE(round->driverTurnsFully);
  EXPECT_NEAR(round->transmissionMinFullTurnDeg, test::DegreesOf(std::acos(0.7)), 1e-9);
  EXPECT_NEAR(round->transmissionMaxFullTurnDeg, 90, 1e-9);
  // Its rocker, and the double-rocker's crank, turn less than a turn; a
  // slider never turns.
  const Linkage l = test::FourBar(CrankRocker());
  for (const std::optional<MotionCheck>& m :
       {CheckMotion(l, Hand::Right), CheckMotion(test::FourBar(DoubleRocker())),
        CheckMotion(test::DoubleSlider({}))}) {
    ASSERT_TRUE(m.has_value());
    EXPECT_FALSE(m->driverTurnsFully);
    EXPECT_TRUE(std::isnan(m->transmissionMinFullTurnDeg));
    EXPECT_TRUE(std::isnan(m->transmissionMaxFullTurnDeg));
  }
}

// Three positions given as a list are the three-position check, value for
// value, with either driver.
TEST(CheckMotion, ThreePositionsAsAListAreTheThreePositionCheck) {
  auto jam = DoubleRocker();
  jam.inputDeg = {50, 70, -60};
  auto round = CrankRocker();
  round.inputDeg = {60, 110, 80};
  const Linkage table[] = {test::FourBar(CrankRocker()),
                           test::FourBar(jam),
                           test::FourBar(round),
                           test::SliderCrank({}),
                           test::SliderCrank(test::LeftSliderDesign()),
                           test::DoubleSlider({})};
  for (const Linkage& l : table) {
    for (Hand h : {Hand::Left, Hand::Right}) {
      const std::optional<MotionCheck> three = CheckMotion(l, h);
      const std::optional<MotionCheck> listed = CheckMotion(l, PoseList(l.poses), h);
      ASSERT_EQ(three.has_value(), listed.has_value());
      if (!three) continue;
      EXPECT_EQ(listed->positionCount, 3);
      EXPECT_EQ(listed->verdict, three->verdict);
      EXPECT_EQ(listed->modes, three->modes);
      EXPECT_EQ(listed->order, three->order);
      EXPECT_EQ(listed->transmissionDeg, three->transmissionDeg);
      EXPECT_EQ(listed->transmissionMinDeg, three->transmissionMinDeg);
      EXPECT_EQ(listed->transmissionMaxDeg, three->transmissionMaxDeg);
      EXPECT_EQ(listed->travelFrom, three->travelFrom);
      EXPECT_EQ(listed->travelTo, three->travelTo);
    }
    EXPECT_EQ(DefaultDriver(l, PoseList(l.poses)), DefaultDriver(l));
  }
  PoseList two;
  two.push_back(table[0].poses[0]);
  two.push_back(table[0].poses[1]);
  EXPECT_FALSE(CheckMotion(table[0], two).has_value());
  MotionVerdict v;
  EXPECT_FALSE(CheckVerdict(table[0], two, v));
}

struct NRow {
  std::string name;
  Moved moved;
  Verdict verdict;
  std::vector<int> order;
};

std::vector<NRow> NTable() {
  std::vector<NRow> rows;
  auto add = [&](std::string name, Moved m, Verdict v, std::vector<int> order) {
    rows.push_back({std::move(name), std::move(m), v, std::move(order)});
  };
  using V = Verdict;
  const auto rocker = DoubleRocker();
  add("rocking crank, five in order", FourBarAt(rocker, {45, 50, 60, 70, 75}, Ones(5)), V::Works,
      {1, 2, 3, 4, 5});
  add("rocking crank, five backwards", FourBarAt(rocker, {75, 70, 60, 50, 45}, Ones(5)), V::Works,
      {5, 4, 3, 2, 1});
  add("rocking crank, 2 and 3 swapped", FourBarAt(rocker, {45, 60, 50, 70, 75}, Ones(5)), V::Order,
      {1, 3, 2, 4, 5});
  add("rocking crank, position 4 in the other mode",
      FourBarAt(rocker, {45, 50, 60, 70}, {1, 1, 1, -1}), V::TwoModes, {1, 2, 3, 4});
  // From -60 up to 70 the crank crosses the gap between its arcs.
  add("rocking crank, across the gap", FourBarAt(rocker, {50, 60, 70, -60}, Ones(4)), V::Jams,
      {4, 1, 2, 3});
  const auto crank = CrankRocker();
  // Round from 100 through 200 and 300 to 360: the span (-160 to 100)
  // would meet them as 2 3 4 1.
  add("full-turn crank, four going round", FourBarAt(crank, {100, 200, 300, 0}, Ones(4)), V::Works,
      {1, 2, 3, 4});
  // Clockwise from 100: 0, -100, 160, 130; so up from 130 to 460.
  add("full-turn crank, five going round backwards",
      FourBarAt(crank, {100, 0, -100, 160, 130}, Ones(5)), V::Works, {5, 4, 3, 2, 1});
  // Round from 0: 100 (position 3) before 200 (position 2), either way; the
  // shorter span is -160 to 100.
  add("full-turn crank, out of turn", FourBarAt(crank, {0, 200, 100, 300}, Ones(4)), V::Order,
      {2, 4, 1, 3});
  add("double slider, four in order", DoubleSliderAt({}, {0, 1.5, 4, 5}), V::Works, {1, 2, 3, 4});
  add("double slider, 3 and 4 swapped", DoubleSliderAt({}, {0, 1.5, 4, 2}), V::Order, {1, 2, 4, 3});
  add("rocking slider crank, four in order", SliderCrankAt({}, {20, 35, 50, 70}), V::Works,
      {1, 2, 3, 4});
  return rows;
}

TEST(CheckMotion, AlongManyPositions) {
  for (const NRow& row : NTable()) {
    SCOPED_TRACE(row.name);
    const Moved& m = row.moved;
    const std::optional<MotionCheck> c = CheckMotion(m.linkage, m.poses);
    ASSERT_TRUE(c.has_value());
    const int n = m.poses.size();
    EXPECT_EQ(c->positionCount, n);
    EXPECT_EQ(VerdictWord(c->verdict), VerdictWord(row.verdict));
    ASSERT_EQ(c->order.size(), n);
    for (int i = 0; i < n; ++i) EXPECT_EQ(c->order[i], row.order[static_cast<unsigned>(i)]) << i;
    ASSERT_EQ(c->modes.size(), n);
    ASSERT_EQ(c->transmissionDeg.size(), n);
    EXPECT_EQ(c->closes, row.verdict != Verdict::Jams);

    MotionVerdict lean;
    ASSERT_TRUE(CheckVerdict(m.linkage, m.poses, lean));
    EXPECT_EQ(lean.verdict, c->verdict);
    EXPECT_EQ(lean.transmissionMinDeg, c->transmissionMinDeg);

    // At every position, from the pins the linkage was moved to: a four-bar
    // driven by its left crank transmits at the right pin, between the
    // coupler and the right crank, and positions built on one side of the
    // line from the left pin to the right pivot share a mode.
    if (m.linkage.caseNumber != 1) continue;
    for (int i = 0; i < n; ++i) {
      const unsigned k = static_cast<unsigned>(i);
      EXPECT_NEAR(c->transmissionDeg[i],
                  AcuteBetween(test::Sub(m.right[k], m.left[k]),
                               test::Sub(m.right[k], m.linkage.right.pivot)),
                  1e-9)
          << i;
      const Point toPivot = test::Sub(m.linkage.right.pivot, m.left[k]);
      const Point toPin = test::Sub(m.right[k], m.left[k]);
      const int side = toPivot.x * toPin.y - toPivot.y * toPin.x > 0 ? 1 : -1;
      EXPECT_EQ(c->modes[i], side) << i;
    }
  }
}

}  // namespace
}  // namespace kynex::kinematics
