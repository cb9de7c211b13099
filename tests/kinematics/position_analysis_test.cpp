// The position analysis checked against linkages built by hand: it finds the
// three positions they were built in, every position it gives is a closed
// rigid linkage, the two modes are the two intersections, the closing range
// ends where the geometry says, and none of it depends on the units.
#include "kinematics/position_analysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "known_linkages.h"

namespace kynex::kinematics {
namespace {

using test::Dist;
using test::Rad;

constexpr double kTight = 1e-12;

LinkageGeometry GeometryOf(const Linkage& l, Hand driver) {
  const std::optional<LinkageGeometry> g = MakeLinkageGeometry(l, driver);
  EXPECT_TRUE(g.has_value());
  return g.value_or(LinkageGeometry{});
}

// Size of a linkage, for tolerances on lengths.
double SizeOf(const Linkage& l) {
  double size = 0;
  for (int i = 0; i < 3; ++i)
    size = std::fmax(size, Dist(l.left.pins[i], l.right.pins[i]) + Dist(l.left.pins[i], {}) +
                               Dist(l.right.pins[i], {}));
  return size;
}

double Turn(double deg) { return std::remainder(deg, 360.0); }

struct Row {
  std::string name;
  Linkage linkage;
  Hand driver;
};

std::vector<Row> KnownLinkages() {
  std::vector<Row> rows;
  test::FourBarDesign fb;
  rows.push_back({"four-bar, left crank", test::FourBar(fb), Hand::Left});
  test::FourBarDesign fbr;
  fbr.input = Hand::Right;
  fbr.left = 2.5;
  fbr.right = 1.5;
  fbr.inputDeg = {70, 100, 125};
  fbr.side = {-1, -1, -1};
  rows.push_back({"four-bar, right crank", test::FourBar(fbr), Hand::Right});
  test::FourBarDesign mixed;
  mixed.side = {1, -1, 1};
  rows.push_back({"four-bar, positions in both modes", test::FourBar(mixed), Hand::Left});
  test::SliderCrankDesign sc;
  rows.push_back({"right slider", test::SliderCrank(sc), Hand::Left});
  test::SliderCrankDesign sl = test::LeftSliderDesign();
  sl.side = {1, -1, 1};
  rows.push_back({"left slider", test::SliderCrank(sl), Hand::Right});
  test::DoubleSliderDesign ds;
  rows.push_back({"double slider, left drives", test::DoubleSlider(ds), Hand::Left});
  rows.push_back({"double slider, right drives", test::DoubleSlider(ds), Hand::Right});
  return rows;
}

TEST(PositionAnalysis, FindsTheThreePositionsAKnownLinkageWasBuiltIn) {
  for (const Row& row : KnownLinkages()) {
    SCOPED_TRACE(row.name);
    const Linkage& l = row.linkage;
    const LinkageGeometry g = GeometryOf(l, row.driver);
    const double size = SizeOf(l);
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i + 1);
      const int mode = ModeAt(g, l, i);
      ASSERT_NE(mode, 0);
      const LinkagePosition p = PositionAt(g, DriverValueAt(g, l, i), mode);
      ASSERT_TRUE(p.closes);
      EXPECT_NEAR(Dist(p.leftPin, l.left.pins[i]), 0, kTight * size);
      EXPECT_NEAR(Dist(p.rightPin, l.right.pins[i]), 0, kTight * size);
      const Pose body = BodyPose(g, p);
      EXPECT_NEAR(Dist(body.point, l.poses[i].point), 0, kTight * size);
      EXPECT_NEAR(Turn(body.angleDeg - l.poses[i].angleDeg), 0, 1e-9);
      // The other mode is another linkage position, not this one.
      const LinkagePosition other = PositionAt(g, DriverValueAt(g, l, i), -mode);
      ASSERT_TRUE(other.closes);
      const Point& drivenPin = row.driver == Hand::Left ? other.rightPin : other.leftPin;
      const Point& built = row.driver == Hand::Left ? l.right.pins[i] : l.left.pins[i];
      EXPECT_GT(Dist(drivenPin, built), 1e-6 * size);
    }
  }
}

TEST(PositionAnalysis, ModesFollowTheSideTheLinkageWasBuiltOn) {
  // Built with the input crank as driver, the side of the line from its pin
  // to the other fixed pivot is the mode.
  test::FourBarDesign d;
  d.side = {1, -1, -1};
  const Linkage l = test::FourBar(d);
  const LinkageGeometry g = GeometryOf(l, Hand::Left);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ModeAt(g, l, i), d.side[i]) << i;
  // A slider's mode counts along its guide from the pin of position 1 to
  // that of position 2.
  test::SliderCrankDesign s;
  s.side = {1, -1, 1};
  const Linkage ls = test::SliderCrank(s);
  const LinkageGeometry gs = GeometryOf(ls, Hand::Left);
  const Point u{std::cos(ls.right.guideAngle), std::sin(ls.right.guideAngle)};
  const int along = s.guideDir.x * u.x + s.guideDir.y * u.y > 0 ? 1 : -1;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ModeAt(gs, ls, i), along * s.side[i]) << i;
}

// Pins of a driver value that closes lie on their cranks and guides, at the
// coupler's length from each other, and the body keeps its place on the
// coupler.
void ExpectClosedAndRigid(const Linkage& l, const LinkageGeometry& g, const LinkagePosition& p,
                          double relative) {
  const double size = SizeOf(l);
  const double tol = relative * size;
  EXPECT_NEAR(Dist(p.leftPin, p.rightPin), g.coupler, tol);
  for (Hand h : {Hand::Left, Hand::Right}) {
    const SideSolution& s = l.side(h);
    const Point pin = h == Hand::Left ? p.leftPin : p.rightPin;
    if (CaseHasSlider(l.caseNumber, h)) {
      const Point rel = test::Sub(pin, s.pins[0]);
      EXPECT_NEAR(rel.x * std::sin(s.guideAngle) - rel.y * std::cos(s.guideAngle), 0, tol);
    } else {
      EXPECT_NEAR(Dist(pin, s.pivot), s.length, tol);
    }
  }
  const Pose body = BodyPose(g, p);
  EXPECT_NEAR(Dist(body.point, p.leftPin), Dist(l.poses[0].point, l.left.pins[0]), tol);
  EXPECT_NEAR(Dist(body.point, p.rightPin), Dist(l.poses[0].point, l.right.pins[0]), tol);
  EXPECT_NEAR(std::hypot(p.bodyTurn.x, p.bodyTurn.y), 1, 1e-12);
  const double turned =
      std::atan2(p.rightPin.y - p.leftPin.y, p.rightPin.x - p.leftPin.x) -
      std::atan2(l.right.pins[0].y - l.left.pins[0].y, l.right.pins[0].x - l.left.pins[0].x);
  EXPECT_NEAR(Turn(body.angleDeg - l.poses[0].angleDeg - test::DegreesOf(turned)), 0, 1e-9);
}

TEST(PositionAnalysis, EveryPositionInTheClosingRangeIsAClosedRigidLinkage) {
  for (const Row& row : KnownLinkages()) {
    SCOPED_TRACE(row.name);
    const LinkageGeometry g = GeometryOf(row.linkage, row.driver);
    const ClosingRange range = ClosingRangeOf(g);
    ASSERT_GE(range.count, 1);
    for (int part = 0; part < range.count; ++part) {
      double from = range.parts[part].from, to = range.parts[part].to;
      if (std::isinf(from) || std::isinf(to)) from = -10 * g.coupler, to = 10 * g.coupler;
      for (int k = 0; k <= 40; ++k) {
        const double x = from + (to - from) * k / 40;
        for (int mode : {1, -1}) {
          SCOPED_TRACE(x);
          const LinkagePosition p = PositionAt(g, x, mode);
          ASSERT_TRUE(p.closes);
          ExpectClosedAndRigid(row.linkage, g, p, 1e-11);
        }
      }
    }
  }
}

TEST(PositionAnalysis, TheTwoModesAreTheTwoIntersections) {
  // Parallelogram: pivots (0,0) and (2,0), cranks 1, coupler 2. With the left
  // crank upright the right pin is (2,1) open, or its mirror in the line
  // from (0,1) to (2,0), (1.2,-0.6), crossed.
  test::FourBarDesign d;
  d.rightPivot = {2, 0};
  d.left = 1;
  d.coupler = 2;
  d.right = 1;
  d.inputDeg = {80, 90, 100};
  const LinkageGeometry g = GeometryOf(test::FourBar(d), Hand::Left);
  const LinkagePosition open = PositionAt(g, Rad(90), 1);
  const LinkagePosition crossed = PositionAt(g, Rad(90), -1);
  EXPECT_NEAR(Dist(open.leftPin, {0, 1}), 0, kTight);
  EXPECT_NEAR(Dist(open.rightPin, {2, 1}), 0, kTight);
  EXPECT_NEAR(Dist(crossed.rightPin, {1.2, -0.6}), 0, kTight);

  // Crank 1 about the origin, coupler 1, guide the line y = 1.5 run in -x:
  // with the crank upright the pin is at x = -+sqrt(0.75).
  test::SliderCrankDesign s;
  s.crank = 1;
  s.coupler = 1;
  s.guideBase = {0, 1.5};
  s.guideDir = {1, 0};
  s.crankDeg = {60, 90, 120};
  const Linkage ls = test::SliderCrank(s);
  ASSERT_NEAR(ls.right.guideAngle, std::numbers::pi, kTight);
  const LinkageGeometry gs = GeometryOf(ls, Hand::Left);
  EXPECT_NEAR(Dist(PositionAt(gs, Rad(90), 1).rightPin, {-std::sqrt(0.75), 1.5}), 0, kTight);
  EXPECT_NEAR(Dist(PositionAt(gs, Rad(90), -1).rightPin, {std::sqrt(0.75), 1.5}), 0, kTight);
}

struct RangeCase {
  std::string name;
  Linkage linkage;
  Hand driver;
  bool everywhere;
  std::vector<DriverInterval> parts;  // as expected, in any order
};

std::vector<RangeCase> HandWorkedRanges() {
  std::vector<RangeCase> cases;
  const double inf = std::numeric_limits<double>::infinity();
  {
    // Ground 4, crank 3, coupler 2, rocker 2: the pin must stay within 4 of
    // the rocker's pivot, 25 - 24 cos x <= 16.
    test::FourBarDesign d;
    d.left = 3, d.coupler = 2, d.right = 2, d.inputDeg = {10, 30, 50};
    const double a = std::acos(9.0 / 24);
    cases.push_back({"four-bar, one arc", test::FourBar(d), Hand::Left, false, {{-a, a}}});
  }
  {
    // Crank 3, coupler 3, rocker 1: the distance lies in [2, 4].
    test::FourBarDesign d;
    d.left = 3, d.coupler = 3, d.right = 1, d.inputDeg = {40, 50, 60};
    const double a = std::acos(21.0 / 24), b = std::acos(9.0 / 24);
    cases.push_back(
        {"four-bar, two arcs", test::FourBar(d), Hand::Left, false, {{a, b}, {-b, -a}}});
  }
  {
    test::FourBarDesign d;  // crank 1.5 is the shortest link: it turns fully
    cases.push_back({"crank-rocker", test::FourBar(d), Hand::Left, true, {}});
  }
  {
    // Crank 1, coupler 1, guide y = 1.5: the crank's pin must be within 1 of
    // the guide, sin x >= 1/2.
    test::SliderCrankDesign s;
    s.crank = 1, s.coupler = 1, s.guideBase = {0, 1.5}, s.guideDir = {1, 0};
    s.crankDeg = {60, 90, 120};
    cases.push_back(
        {"crank and slider", test::SliderCrank(s), Hand::Left, false, {{Rad(30), Rad(150)}}});
  }
  {
    // Trammel: the left pin runs on the x axis from (1, 0), the right one on
    // the y axis, coupler 2: |x| <= 2 for the left, |y| <= 2 for the right,
    // whose pin 1 is at y = sqrt(3) and runs downwards.
    test::DoubleSliderDesign t;
    t.leftBase = {1, 0}, t.leftDir = {1, 0}, t.rightBase = {0, 0}, t.rightDir = {0, 1};
    t.coupler = 2, t.leftTravel = {0, 0.3, -1};
    const Linkage l = test::DoubleSlider(t);
    cases.push_back({"trammel, left drives", l, Hand::Left, false, {{-3, 1}}});
    cases.push_back({"trammel, right drives",
                     l,
                     Hand::Right,
                     false,
                     {{std::sqrt(3.0) - 2, std::sqrt(3.0) + 2}}});
  }
  {
    test::DoubleSliderDesign p;
    p.leftDir = {0, 1}, p.rightDir = {0, 1}, p.leftTravel = {0, 1, 2};
    cases.push_back({"parallel guides", test::DoubleSlider(p), Hand::Left, true, {{-inf, inf}}});
  }
  return cases;
}

TEST(PositionAnalysis, TheClosingRangeEndsWhereTheGeometryDoes) {
  for (const RangeCase& c : HandWorkedRanges()) {
    SCOPED_TRACE(c.name);
    const LinkageGeometry g = GeometryOf(c.linkage, c.driver);
    const ClosingRange r = ClosingRangeOf(g);
    EXPECT_EQ(r.everywhere, c.everywhere);
    if (c.everywhere) continue;
    ASSERT_EQ(r.count, static_cast<int>(c.parts.size()));
    for (const DriverInterval& want : c.parts) {
      bool found = false;
      for (int k = 0; k < r.count; ++k)
        found = found || (std::fabs(r.parts[k].from - want.from) < 1e-6 &&
                          std::fabs(r.parts[k].to - want.to) < 1e-6);
      EXPECT_TRUE(found) << want.from << " .. " << want.to;
      // It closes just inside each end and not just outside.
      const double step = 1e-4;
      EXPECT_TRUE(PositionAt(g, want.from + step, 1).closes);
      EXPECT_TRUE(PositionAt(g, want.to - step, 1).closes);
      EXPECT_FALSE(PositionAt(g, want.from - step, 1).closes);
      EXPECT_FALSE(PositionAt(g, want.to + step, 1).closes);
    }
  }
}

TEST(PositionAnalysis, AtTheEndOfTheRangeTheDrivenJointStretchesOutOrFolds) {
  // Ground 4, crank 3, coupler 2, rocker 2: at the arc's end coupler and
  // rocker lie in one line, 4 from the rocker's pivot (stretched); with
  // crank 3, coupler 3, rocker 1 the inner ends have them folded, 2 away.
  test::FourBarDesign a;
  a.left = 3, a.coupler = 2, a.right = 2, a.inputDeg = {10, 30, 50};
  const LinkageGeometry ga = GeometryOf(test::FourBar(a), Hand::Left);
  const double end = ClosingRangeOf(ga).parts[0].to;
  const LinkagePosition pa = PositionAt(ga, end, 1);
  ASSERT_TRUE(pa.closes);
  EXPECT_NEAR(Dist(pa.leftPin, a.rightPivot), 4, 1e-12);
  EXPECT_NEAR(TransmissionCosine(ga, end), -1, 1e-12);
  EXPECT_NEAR(Dist(pa.rightPin, PositionAt(ga, end, -1).rightPin), 0, 1e-6);

  test::FourBarDesign b;
  b.left = 3, b.coupler = 3, b.right = 1, b.inputDeg = {40, 50, 60};
  const LinkageGeometry gb = GeometryOf(test::FourBar(b), Hand::Left);
  const double inner = std::acos(21.0 / 24);
  EXPECT_NEAR(Dist(PositionAt(gb, inner, 1).leftPin, b.rightPivot), 2, 1e-12);
  EXPECT_NEAR(TransmissionCosine(gb, inner), 1, 1e-12);
}

TEST(PositionAnalysis, AnswersDoNotDependOnTheUnits) {
  for (const Row& row : KnownLinkages()) {
    SCOPED_TRACE(row.name);
    const LinkageGeometry g = GeometryOf(row.linkage, row.driver);
    const ClosingRange r = ClosingRangeOf(g);
    for (double k : {1e-4, 1e3, 1e7}) {
      SCOPED_TRACE(k);
      const Linkage scaled = test::Scaled(row.linkage, k);
      const LinkageGeometry gk = GeometryOf(scaled, row.driver);
      const ClosingRange rk = ClosingRangeOf(gk);
      ASSERT_EQ(rk.count, r.count);
      EXPECT_EQ(rk.everywhere, r.everywhere);
      // A slider's travel scales; an angle does not.
      const double unit = g.driverSlides ? k : 1;
      for (int p = 0; p < r.count; ++p) {
        EXPECT_NEAR(rk.parts[p].from, r.parts[p].from * unit, 1e-9 * unit);
        EXPECT_NEAR(rk.parts[p].to, r.parts[p].to * unit, 1e-9 * unit);
      }
      for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ModeAt(gk, scaled, i), ModeAt(g, row.linkage, i));
        const double x = DriverValueAt(g, row.linkage, i);
        EXPECT_NEAR(DriverValueAt(gk, scaled, i), x * unit, 1e-12 * unit + 1e-12);
        const LinkagePosition p = PositionAt(g, x, 1);
        const LinkagePosition pk = PositionAt(gk, x * unit, 1);
        ASSERT_TRUE(pk.closes);
        EXPECT_NEAR(Dist(pk.bodyPoint, test::Scale(p.bodyPoint, k)), 0,
                    1e-11 * k * SizeOf(row.linkage));
        EXPECT_NEAR(BodyPose(gk, pk).angleDeg, BodyPose(g, p).angleDeg, 1e-9);
      }
    }
  }
}

TEST(PositionAnalysis, OnlyTheSidesThatCanDriveGiveAGeometry) {
  test::SliderCrankDesign s;
  const Linkage right = test::SliderCrank(s);
  EXPECT_FALSE(MakeLinkageGeometry(right, Hand::Right).has_value());
  s.caseNumber = 3;
  const Linkage left = test::SliderCrank(s);
  EXPECT_FALSE(MakeLinkageGeometry(left, Hand::Left).has_value());
  EXPECT_TRUE(MakeLinkageGeometry(left, Hand::Right).has_value());
}

}  // namespace
}  // namespace kynex::kinematics
