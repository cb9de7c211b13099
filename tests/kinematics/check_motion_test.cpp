// The linkage check on linkages built by hand, whose verdicts follow from
// where they were put: in one mode or two, in order or not, with the
// driver's travel crossing a gap of its closing range or a change point, or
// two positions at one driver value. Jams, transmission angles and classes
// are checked against the geometry worked out independently.
#include "kinematics/check_motion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "known_linkages.h"

namespace kynex::kinematics {
namespace {

using test::Rad;

MotionCheck Check(const Linkage& l) {
  const std::optional<MotionCheck> m = CheckMotion(l);
  EXPECT_TRUE(m.has_value());
  return m.value_or(MotionCheck{});
}

MotionCheck CheckWith(const Linkage& l, Hand driver) {
  const std::optional<MotionCheck> m = CheckMotion(l, driver);
  EXPECT_TRUE(m.has_value());
  return m.value_or(MotionCheck{});
}

// A four-bar with its left crank the shortest link (it drives).
test::FourBarDesign CrankRocker() { return {}; }

// Ground 4, left 3, coupler 1, right 3.5: the coupler is the shortest link.
// The left crank closes only where the pin is 2.5 to 4.5 from the right
// pivot, 25 - 24 cos x in [6.25, 20.25]: two arcs, 38.6 to 78.6 degrees and
// their mirror image.
test::FourBarDesign GrashofDoubleRocker() {
  test::FourBarDesign d;
  d.left = 3, d.coupler = 1, d.right = 3.5;
  return d;
}

// Pivots 2 apart, cranks 1, coupler 2: on Grashof's limit. Built with the
// right pin on one side of the line from the left pin to the right pivot it
// folds through the line of the pivots at crank angle 0 and comes out
// crossed; built open, it is the parallelogram, whose side flips there.
test::FourBarDesign Parallelogram() {
  test::FourBarDesign d;
  d.rightPivot = {2, 0};
  d.left = 1, d.coupler = 2, d.right = 1;
  d.inputDeg = {-30, 10, 40};
  return d;
}

// Crank 2 about the origin, coupler 1, guide the x axis: the crank's pin must
// stay within 1 of the axis, |sin x| <= 1/2.
test::SliderCrankDesign TwoArcSlider() {
  test::SliderCrankDesign s;
  s.crank = 2, s.coupler = 1, s.guideBase = {0, 0}, s.guideDir = {1, 0};
  return s;
}

// Crank 1, coupler 2.5, guide y = 1.5: the pin reaches exactly 2.5 below the
// guide at crank angle -90 degrees and nowhere farther.
test::SliderCrankDesign TouchingSlider() {
  test::SliderCrankDesign s;
  s.crank = 1, s.coupler = 2.5, s.guideBase = {0, 1.5}, s.guideDir = {1, 0};
  s.crankDeg = {-130, -100, -60};
  return s;
}

struct Row {
  std::string name;
  Linkage linkage;
  Verdict verdict;
  std::array<int, 3> order;
  bool closes;
  LinkageClass linkageClass;
};

std::vector<Row> Table() {
  std::vector<Row> rows;
  auto add = [&](std::string name, const Linkage& l, Verdict v, std::array<int, 3> order,
                 bool closes, LinkageClass c) {
    rows.push_back({name, l, v, order, closes, c});
  };
  using V = Verdict;
  using C = LinkageClass;

  add("four-bar in one mode", test::FourBar(CrankRocker()), V::Works, {1, 2, 3}, true,
      C::CrankRocker);
  {
    auto d = CrankRocker();
    d.side = {1, -1, 1};
    add("four-bar in two modes", test::FourBar(d), V::TwoModes, {1, 2, 3}, true, C::CrankRocker);
  }
  {
    auto d = CrankRocker();
    // The crank turns fully: going up from 80 it meets 110 and then,
    // round past 180, 60.
    d.inputDeg = {60, 110, 80};
    add("crank round past its start", test::FourBar(d), V::Works, {3, 2, 1}, true, C::CrankRocker);
  }
  {
    auto d = CrankRocker();
    d.inputDeg = {110, 80, 60};
    add("four-bar in reverse order", test::FourBar(d), V::Works, {3, 2, 1}, true, C::CrankRocker);
  }
  {
    // From -60 up to 70 the crank passes the gap between its arcs.
    auto d = GrashofDoubleRocker();
    d.inputDeg = {50, 70, -60};
    add("four-bar jams between positions", test::FourBar(d), V::Jams, {3, 1, 2}, false,
        C::DoubleRocker);
  }
  {
    auto d = GrashofDoubleRocker();
    d.inputDeg = {45, 60, 75};
    add("double-rocker within one arc", test::FourBar(d), V::Works, {1, 2, 3}, true,
        C::DoubleRocker);
    d.inputDeg = {45, 75, 60};
    add("rocking crank out of order", test::FourBar(d), V::Order, {1, 3, 2}, true, C::DoubleRocker);
  }
  add("change point passed in one mode", test::FourBar(Parallelogram()), V::Works, {1, 2, 3}, true,
      C::ChangePoint);
  {
    // The open parallelogram: the side of the right pin flips at the change
    // point, so the positions beyond it are in the other mode.
    test::FourBarDesign d = Parallelogram();
    d.side = {-1, 1, 1};
    add("parallelogram across its change point", test::FourBar(d), V::TwoModes, {1, 2, 3}, true,
        C::ChangePoint);
  }
  {
    auto d = CrankRocker();
    d.inputDeg = {60, 110, 60};
    d.side = {1, 1, -1};
    add("four-bar at one crank angle twice", test::FourBar(d), V::TwoModes, {1, 3, 2}, true,
        C::CrankRocker);
  }
  {
    // Ground 4, left 2, coupler 1.5, right 3: 1.5 + 4 > 2 + 3.
    test::FourBarDesign d;
    d.left = 2, d.coupler = 1.5, d.right = 3, d.inputDeg = {-40, 0, 40};
    add("triple-rocker", test::FourBar(d), V::Works, {1, 2, 3}, true, C::TripleRocker);
  }
  {
    // Ground 1 is the shortest link.
    test::FourBarDesign d;
    d.rightPivot = {1, 0}, d.left = 2.5, d.coupler = 3, d.right = 2, d.inputDeg = {0, 40, 90};
    add("double-crank", test::FourBar(d), V::Works, {1, 2, 3}, true, C::DoubleCrank);
  }

  // The default crank and slider rocks: its pivot lies 4.11 off the guide,
  // and 4.11 + 1.5 exceeds the coupler's 4.
  add("right slider in one mode", test::SliderCrank({}), V::Works, {1, 2, 3}, true,
      C::RockerSlider);
  {
    test::SliderCrankDesign s;
    s.side = {1, 1, -1};
    add("right slider in two modes", test::SliderCrank(s), V::TwoModes, {1, 2, 3}, true,
        C::RockerSlider);
  }
  {
    test::SliderCrankDesign s;
    s.crankDeg = {20, 70, 50};
    add("right slider out of order", test::SliderCrank(s), V::Order, {1, 3, 2}, true,
        C::RockerSlider);
  }
  {
    auto s = TwoArcSlider();
    s.crankDeg = {20, -20, 160};
    add("right slider jams between positions", test::SliderCrank(s), V::Jams, {2, 1, 3}, false,
        C::RockerSlider);
  }
  add("right slider through its change point", test::SliderCrank(TouchingSlider()), V::Works,
      {1, 2, 3}, true, C::ChangePoint);

  add("left slider in one mode", test::SliderCrank(test::LeftSliderDesign()), V::Works, {1, 2, 3},
      true, C::CrankSlider);
  {
    // Its crank turns fully: up from 130 through 160 and round to 100.
    auto s = test::LeftSliderDesign();
    s.crankDeg = {100, 160, 130};
    add("left slider round past its start", test::SliderCrank(s), V::Works, {3, 2, 1}, true,
        C::CrankSlider);
  }
  {
    auto s = test::LeftSliderDesign();
    s.side = {1, -1, 1};
    add("left slider in two modes", test::SliderCrank(s), V::TwoModes, {1, 2, 3}, true,
        C::CrankSlider);
  }
  {
    auto s = TwoArcSlider();
    s.caseNumber = 3;
    s.crankDeg = {160, -20, 20};
    add("left slider jams between positions", test::SliderCrank(s), V::Jams, {2, 3, 1}, false,
        C::RockerSlider);
  }

  // Left guide (1, 2) from the origin, right guide (1, 1) from (6, 0),
  // coupler 8: the left slider has the longer travel and drives, upwards.
  add("double slider in one mode", test::DoubleSlider({}), V::Works, {1, 2, 3}, true,
      C::DoubleSlider);
  {
    // The right pin of position 3 on its other root lies at travel -6.25 on
    // its guide, against 2.54 and 3.64 in positions 1 and 2: the right
    // slider's travel (9.9) is now the longer, and it drives from 3 up.
    test::DoubleSliderDesign d;
    d.side = {1, 1, -1};
    add("double slider in two modes", test::DoubleSlider(d), V::TwoModes, {3, 1, 2}, true,
        C::DoubleSlider);
  }
  {
    test::DoubleSliderDesign d;
    d.leftTravel = {0, 4, 1.5};
    add("double slider out of order", test::DoubleSlider(d), V::Order, {1, 3, 2}, true,
        C::DoubleSlider);
  }
  {
    test::DoubleSliderDesign d;
    d.leftDir = {0, 1}, d.rightDir = {0, 1}, d.leftTravel = {0, 1, 2};
    add("parallel guides", test::DoubleSlider(d), V::Works, {1, 2, 3}, true, C::ParallelSlider);
  }
  return rows;
}

TEST(CheckMotion, VerdictsFollowFromHowTheLinkageWasBuilt) {
  for (const Row& row : Table()) {
    SCOPED_TRACE(row.name);
    const MotionCheck m = Check(row.linkage);
    EXPECT_EQ(VerdictWord(m.verdict), VerdictWord(row.verdict));
    EXPECT_EQ(m.order, row.order);
    EXPECT_EQ(m.closes, row.closes);
    EXPECT_EQ(LinkageClassWord(m.linkageClass), LinkageClassWord(row.linkageClass));
    EXPECT_EQ(std::isnan(m.jamDriverValue), row.closes);
  }
}

TEST(CheckMotion, ModesAreThoseThePositionsWereBuiltIn) {
  // Built from the driving crank, the side of the line from its pin to the
  // other fixed pivot is the mode.
  auto d = CrankRocker();
  d.side = {1, -1, -1};
  EXPECT_EQ(Check(test::FourBar(d)).modes, (std::array<int, 3>{1, -1, -1}));
  test::FourBarDesign r;
  r.input = Hand::Right, r.left = 2.5, r.right = 1.5, r.inputDeg = {70, 100, 125};
  r.side = {-1, 1, -1};
  const MotionCheck m = Check(test::FourBar(r));
  EXPECT_EQ(m.driver, Hand::Right);
  EXPECT_EQ(m.modes, (std::array<int, 3>{-1, 1, -1}));
  EXPECT_EQ(m.verdict, Verdict::TwoModes);
}

TEST(CheckMotion, AJamIsWhereTheDrivenJointLinesUp) {
  {
    // Going up from -60 degrees the double-rocker leaves its arc where the
    // pin is 2.5 from the right pivot: coupler 1 folded over the 3.5 link.
    auto d = GrashofDoubleRocker();
    d.inputDeg = {50, 70, -60};
    const MotionCheck m = Check(test::FourBar(d));
    EXPECT_NEAR(m.jamDriverValue, -std::acos(18.75 / 24), 1e-12);
    EXPECT_EQ(m.jamJoint, Hand::Right);
    EXPECT_EQ(m.jamKind, DeadJoint::Folded);
    EXPECT_NEAR(m.transmissionMinDeg, 0, 1e-9);
  }
  {
    // Crank 2, coupler 1 on the x axis: from -20 degrees up, the pin is 1
    // above the axis at 30 degrees, the coupler square to the guide.
    auto s = TwoArcSlider();
    s.crankDeg = {20, -20, 160};
    const MotionCheck m = Check(test::SliderCrank(s));
    EXPECT_NEAR(m.jamDriverValue, Rad(30), 1e-12);
    EXPECT_EQ(m.jamJoint, Hand::Right);
    EXPECT_EQ(m.jamKind, DeadJoint::SquareToGuide);
  }
  {
    // The same mirrored onto the left: the crank on the right drives.
    auto s = TwoArcSlider();
    s.caseNumber = 3;
    s.crankDeg = {160, -20, 20};
    const MotionCheck m = Check(test::SliderCrank(s));
    EXPECT_EQ(m.driver, Hand::Right);
    EXPECT_NEAR(m.jamDriverValue, Rad(30), 1e-12);
    EXPECT_EQ(m.jamJoint, Hand::Left);
  }
}

TEST(CheckMotion, AStretchedJamIsFoundGoingThroughTheOuterDeadPoint) {
  // Ground 4, left 2, coupler 1.5, right 3 (a triple-rocker): the left crank
  // closes while its pin is within 4.5 of the right pivot, 20 - 16 cos x <=
  // 20.25, from -90.9 to 90.9 degrees. Positions at 90.5, 90.6 and -90.5
  // are swept the shorter way, from 90.5 up through 180 degrees, and the
  // coupler and the right link stretch out in one line at acos(-1/64).
  test::FourBarDesign d;
  d.left = 2, d.coupler = 1.5, d.right = 3, d.inputDeg = {90.5, 90.6, -90.5};
  const MotionCheck m = Check(test::FourBar(d));
  EXPECT_EQ(m.driver, Hand::Left);
  EXPECT_EQ(m.verdict, Verdict::Jams);
  EXPECT_EQ(m.order, (std::array<int, 3>{1, 2, 3}));
  EXPECT_NEAR(m.travelFrom, Rad(90.5), 1e-12);
  EXPECT_NEAR(m.travelTo, Rad(360 - 90.5), 1e-12);
  EXPECT_NEAR(m.jamDriverValue, std::acos(-1.0 / 64), 1e-12);
  EXPECT_EQ(m.jamKind, DeadJoint::StretchedOut);
  EXPECT_EQ(m.jamJoint, Hand::Right);
  EXPECT_EQ(m.linkageClass, LinkageClass::TripleRocker);
}

TEST(CheckMotion, TransmissionAnglesMatchTheTriangleOfTheDrivenJoint) {
  {
    // Crank-rocker, ground 4, crank 1.5, coupler 3.5, rocker 2.5, crank from
    // 150 to 210 degrees: the pin is farthest from the rocker's pivot at 180
    // (5.5 away), cos mu = (3.5^2 + 2.5^2 - 5.5^2) / (2 3.5 2.5); at the ends
    // d^2 = 16 + 2.25 + 12 cos 30.
    auto d = CrankRocker();
    d.inputDeg = {150, 180, -150};
    const MotionCheck m = Check(test::FourBar(d));
    auto acute = [](double q) { return test::DegreesOf(std::acos(std::fabs(q))); };
    const double atPi = (12.25 + 6.25 - 30.25) / 17.5;
    const double atEnds = (12.25 + 6.25 - (18.25 + 12 * std::cos(Rad(30)))) / 17.5;
    EXPECT_NEAR(m.transmissionMinDeg, acute(atPi), 1e-9);
    EXPECT_NEAR(m.transmissionMaxDeg, acute(atEnds), 1e-9);
    EXPECT_NEAR(m.transmissionDeg[1], acute(atPi), 1e-9);
    EXPECT_NEAR(m.transmissionDeg[0], acute(atEnds), 1e-9);
    EXPECT_NEAR(m.transmissionDeg[2], acute(atEnds), 1e-9);
  }
  {
    // Crank 1, coupler 1, guide y = 1.5, crank from 60 to 120 degrees: the
    // coupler makes acos(|sin x - 1.5|) with the guide's normal, 60 degrees
    // at 90 (the greatest), acos(1.5 - sin 60) at the ends.
    test::SliderCrankDesign s;
    s.crank = 1, s.coupler = 1, s.guideBase = {0, 1.5}, s.guideDir = {1, 0};
    s.crankDeg = {60, 90, 120};
    const MotionCheck m = Check(test::SliderCrank(s));
    EXPECT_EQ(m.verdict, Verdict::Works);
    EXPECT_EQ(m.linkageClass, LinkageClass::RockerSlider);
    EXPECT_NEAR(m.transmissionMaxDeg, 60, 1e-9);
    EXPECT_NEAR(m.transmissionDeg[1], 60, 1e-9);
    EXPECT_NEAR(m.transmissionMinDeg, test::DegreesOf(std::acos(1.5 - std::sin(Rad(60)))), 1e-9);
  }
  {
    // Trammel, left pin on the x axis from (1, 0), right pin on the y axis,
    // coupler 2: the coupler makes acos(|x| / 2) with the y axis's normal,
    // 90 degrees where the left pin crosses the origin.
    test::DoubleSliderDesign t;
    t.leftBase = {1, 0}, t.leftDir = {1, 0}, t.rightBase = {0, 0}, t.rightDir = {0, 1};
    t.coupler = 2, t.leftTravel = {0, -1.5, -2};
    const MotionCheck m = CheckWith(test::DoubleSlider(t), Hand::Left);
    EXPECT_NEAR(m.transmissionMaxDeg, 90, 1e-9);
    EXPECT_NEAR(m.transmissionMinDeg, test::DegreesOf(std::acos(0.5)), 1e-9);
    EXPECT_NEAR(m.transmissionDeg[1], test::DegreesOf(std::acos(0.25)), 1e-9);
  }
}

TEST(CheckMotion, TheAnimationsDriverIsTheDefault) {
  auto equalDesign = CrankRocker();
  equalDesign.right = equalDesign.left;
  equalDesign.inputDeg = {60, 80, 100};
  Linkage equal = test::FourBar(equalDesign);
  equal.right.length = equal.left.length;
  EXPECT_EQ(Check(equal).driver, Hand::Left);
  auto rightShorter = CrankRocker();
  rightShorter.right = 1.4;
  rightShorter.coupler = 4;
  EXPECT_EQ(Check(test::FourBar(rightShorter)).driver, Hand::Right);
  EXPECT_EQ(Check(test::SliderCrank({})).driver, Hand::Left);
  EXPECT_EQ(Check(test::SliderCrank(test::LeftSliderDesign())).driver, Hand::Right);

  // Double slider: the longer travel drives, the right one when equal, and
  // the other one when the longer stands still in two positions.
  test::DoubleSliderDesign d;
  d.leftDir = {0, 1}, d.rightDir = {0, 1}, d.leftTravel = {0, 1, 2};  // equal travels
  EXPECT_EQ(Check(test::DoubleSlider(d)).driver, Hand::Right);
  test::DoubleSliderDesign longer;  // left (1, 2) travels 4, right much less
  EXPECT_EQ(Check(test::DoubleSlider(longer)).driver, Hand::Left);
}

TEST(CheckMotion, TwoPositionsAtOneDriverValueAreFlagged) {
  auto d = CrankRocker();
  d.inputDeg = {60, 110, 60};
  d.side = {1, 1, -1};
  const MotionCheck m = Check(test::FourBar(d));
  EXPECT_TRUE(m.standsStill);
  EXPECT_EQ(m.verdict, Verdict::TwoModes);
  EXPECT_NE(m.modes[0], m.modes[2]);
  EXPECT_FALSE(Check(test::FourBar(CrankRocker())).standsStill);

  // Double slider whose left pin stays put in positions 1 and 2 while the
  // right one moves: the right one drives instead; with both standing still
  // somewhere, the flag.
  test::DoubleSliderDesign s;
  s.leftTravel = {0, 0, 4};
  const MotionCheck still = CheckWith(test::DoubleSlider(s), Hand::Left);
  EXPECT_TRUE(still.standsStill);
  EXPECT_EQ(still.verdict, Verdict::TwoModes);
}

TEST(CheckMotion, ClassesAndTurningLinksFollowGrashof) {
  // The code names ground, input (the left crank, which drives here),
  // coupler and output in that order: C turns fully, R rocks; a
  // triple-rocker by the place of its longest link.
  struct C {
    double ground, left, coupler, right;
    LinkageClass cls;
    TurningLinks turns;
    std::string code;
    std::array<double, 3> deg{80, 90, 100};
  };
  const C cases[] = {
      {4, 1.5, 3.5, 2.5, LinkageClass::CrankRocker, {true, false, false}, "GCRR"},
      {4, 2.5, 3.5, 1.5, LinkageClass::CrankRocker, {false, true, false}, "GRRC"},
      {1, 2.5, 3, 2, LinkageClass::DoubleCrank, {true, true, true}, "GCCC"},
      {4, 3, 1, 3.5, LinkageClass::DoubleRocker, {false, false, true}, "GRCR"},
      {4, 2, 1.5, 3, LinkageClass::TripleRocker, {false, false, false}, "RRR1"},
      {2.2, 4, 3.2, 1.5, LinkageClass::TripleRocker, {false, false, false}, "RRR2", {60, 70, 80}},
      {2, 1.5, 4, 3, LinkageClass::TripleRocker, {false, false, false}, "RRR3"},
      {2, 3, 1.5, 4, LinkageClass::TripleRocker, {false, false, false}, "RRR4"},
      {2, 1, 2, 1, LinkageClass::ChangePoint, {true, true, false}, "S2X"},
      {1, 1, 2, 2, LinkageClass::ChangePoint, {true, true, true}, "S2X"},  // kite on its short
                                                                           // links
      // 1 + 3 = 2 + 2, the input the shortest link.
      {2, 1, 3, 2, LinkageClass::ChangePoint, {true, false, false}, "SCRR"},
  };
  for (const C& c : cases) {
    SCOPED_TRACE(c.code);
    test::FourBarDesign d;
    d.rightPivot = {c.ground, 0};
    d.left = c.left, d.coupler = c.coupler, d.right = c.right;
    // Three positions near the one with the left crank square to the
    // ground, which every row can take.
    d.input = Hand::Left;
    d.inputDeg = c.deg;
    const MotionCheck m = CheckWith(test::FourBar(d), Hand::Left);
    EXPECT_EQ(LinkageClassWord(m.linkageClass), LinkageClassWord(c.cls));
    EXPECT_EQ(m.turnsFully.left, c.turns.left);
    EXPECT_EQ(m.turnsFully.right, c.turns.right);
    EXPECT_EQ(m.turnsFully.coupler, c.turns.coupler);
    EXPECT_EQ(m.grashofCode, c.code);
  }
  // Driven by the other crank, input and output change places.
  const Linkage l = test::FourBar(CrankRocker());
  EXPECT_EQ(CheckWith(l, Hand::Right).grashofCode, "GRRC");
  EXPECT_EQ(Check(test::SliderCrank({})).grashofCode, "");
}

TEST(CheckMotion, ExplicitDriversAreTheSidesThatCanDrive) {
  EXPECT_FALSE(CheckMotion(test::SliderCrank({}), Hand::Right).has_value());
  EXPECT_FALSE(CheckMotion(test::SliderCrank(test::LeftSliderDesign()), Hand::Left).has_value());
  // A four-bar checked from either crank: the same linkage, the same class,
  // its own modes and travel.
  const Linkage l = test::FourBar(CrankRocker());
  const MotionCheck left = CheckWith(l, Hand::Left), right = CheckWith(l, Hand::Right);
  EXPECT_EQ(left.linkageClass, right.linkageClass);
  EXPECT_EQ(right.driver, Hand::Right);
  EXPECT_EQ(right.jamJoint, Hand::Left);
  // The rocker of a crank-rocker cannot turn past its dead points; between
  // the three positions it does not have to.
  EXPECT_TRUE(right.closes);
}

TEST(CheckMotion, AnswersDoNotDependOnTheUnits) {
  for (const Row& row : Table()) {
    SCOPED_TRACE(row.name);
    const MotionCheck m = Check(row.linkage);
    for (double k : {1e-4, 1e5}) {
      SCOPED_TRACE(k);
      // The same driver: with two equal slider travels which one drives is
      // a matter of rounding.
      const MotionCheck s = CheckWith(test::Scaled(row.linkage, k), m.driver);
      EXPECT_EQ(s.verdict, m.verdict);
      EXPECT_EQ(s.modes, m.modes);
      EXPECT_EQ(s.order, m.order);
      EXPECT_EQ(s.closes, m.closes);
      EXPECT_EQ(s.standsStill, m.standsStill);
      EXPECT_EQ(s.linkageClass, m.linkageClass);
      // Compared through their cosines, which rounding moves evenly.
      auto cosine = [](double deg) { return std::cos(Rad(deg)); };
      EXPECT_NEAR(cosine(s.transmissionMinDeg), cosine(m.transmissionMinDeg), 1e-12);
      EXPECT_NEAR(cosine(s.transmissionMaxDeg), cosine(m.transmissionMaxDeg), 1e-12);
      const double unit = m.driverSlides ? k : 1;
      if (!m.closes) {
        EXPECT_NEAR(s.jamDriverValue, m.jamDriverValue * unit, 1e-9 * unit);
      }
    }
  }
}

TEST(CheckMotion, WordsAreTheReportsOwn) {
  EXPECT_EQ(VerdictWord(Verdict::Works), "works");
  EXPECT_EQ(VerdictWord(Verdict::TwoModes), "two-modes");
  EXPECT_EQ(VerdictWord(Verdict::Jams), "jams");
  EXPECT_EQ(VerdictWord(Verdict::Order), "order");
  EXPECT_EQ(LinkageClassWord(LinkageClass::CrankRocker), "crank-rocker");
  EXPECT_EQ(LinkageClassWord(LinkageClass::DoubleCrank), "double-crank");
  EXPECT_EQ(LinkageClassWord(LinkageClass::DoubleRocker), "double-rocker");
  EXPECT_EQ(LinkageClassWord(LinkageClass::TripleRocker), "triple-rocker");
  EXPECT_EQ(LinkageClassWord(LinkageClass::ChangePoint), "change point");
  EXPECT_EQ(HandWord(Hand::Left), "left");
  EXPECT_EQ(HandWord(Hand::Right), "right");
}

}  // namespace
}  // namespace kynex::kinematics
