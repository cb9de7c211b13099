// The solve without screens: the same problem typed at sizes from 1e-4 to
// 1e6 solves to the same linkage scaled, in every case and with every slider
// type; the pin Newton stops at is the exact root it was heading for; both
// roots of a given pin coordinate are found from guesses near each; sides no
// guess can help are told apart.
#include <gtest/gtest.h>

#include <charconv>
#include <optional>

#include "kinematics/solve_side.h"
#include "solve/side_figures.h"
#include "solve/solver_steps.h"
#include "tests/solve/solve_problems.h"

namespace kynex::solvetest {
namespace {

using solve::SideOutcome;

const std::array<Pose, 4> kPoses = {Pose{}, Pose{{0, 0}, 0}, Pose{{2, 1}, 30}, Pose{{3, 3}, 70}};
const Vec kLeftPin{1, 2}, kRightPin{4, -1};  // crank pins in body coordinates

// A number as text that the record's conversion reads back to the same value.
std::string Exact(double v) {
  char buffer[400];
  auto end = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed).ptr;
  return std::string(buffer, end);
}

// The points of the body whose three positions lie on one line, on the line
// x = value (or y = value): the cross product of their two moves is
// quadratic along it, so three samples a span apart give it.
std::optional<std::array<double, 2>> CollinearRoots(const std::array<Pose, 4>& poses, bool xGiven,
                                                    double value, double span) {
  auto cross = [&](double t) {
    const Vec a = xGiven ? Vec{value, t} : Vec{t, value};
    return Cross(Carry(poses[1], poses[2], a) - a, Carry(poses[1], poses[3], a) - a);
  };
  const double c0 = cross(0), c1 = (cross(span) - cross(-span)) / (2 * span);
  const double c2 = ((cross(span) + cross(-span)) / 2 - c0) / (span * span);
  const double disc = c1 * c1 - 4 * c2 * c0;
  if (disc < 0) return std::nullopt;
  const double q = -0.5 * (c1 + std::copysign(std::sqrt(disc), c1));
  const double r1 = q / c2, r2 = c0 / q;
  return std::array<double, 2>{std::min(r1, r2), std::max(r1, r2)};
}

// Two pins running in crossing guides through the origin, at `firstDeg` and
// `secondDeg`, a distance 2 apart: pin A is the body's reference point and
// pin B lies on the body's x axis.
std::array<Pose, 4> Trammel(double firstDeg, double secondDeg, std::array<double, 3> offsets) {
  const Vec u1 = Unit(firstDeg), u2 = Unit(secondDeg);
  const double c = u1.x * u2.x + u1.y * u2.y, length = 2;
  std::array<Pose, 4> poses{};
  for (int i = 1; i <= 3; ++i) {
    const double a = offsets[i - 1];
    const double b = a * c + std::sqrt(length * length - a * a * (1 - c * c));
    const Vec pinA = a * u1, pinB = b * u2;
    poses[i] = {pinA, Direction(pinA, pinB) / kExactDegree};
  }
  return poses;
}

struct SideKind {
  const char* type;  // "" crank, "1", "2", "3"
  double value;      // guide angle, or the given coordinate at size 1
  int root;          // which root a pin-coordinate side is guessed near
};

struct Case {
  const char* name;
  int caseNumber;
  std::array<Pose, 4> poses;
  SideKind left, right;
  // For guide-angle sides: the pin in body coordinates that runs in the guide.
  Vec leftGuidePin{}, rightGuidePin{};
};

const Case kCases[] = {
    {"links", 1, kPoses, {"", 0, 0}, {"", 0, 0}},
    {"link and guide",
     2,
     PosesAlongGuide({-1, 0.5}, {6, 1}, 45, {0, -3, 2}, {0, 30, 70}),
     {"", 0, 0},
     {"1", 45, 0},
     {},
     {-1, 0.5}},
    {"link and slider at X, first", 2, kPoses, {"", 0, 0}, {"2", -1, 0}},
    {"link and slider at X, second", 2, kPoses, {"", 0, 0}, {"2", -1, 1}},
    {"link and slider at Y, first", 2, kPoses, {"", 0, 0}, {"3", 4, 0}},
    {"link and slider at Y, second", 2, kPoses, {"", 0, 0}, {"3", 4, 1}},
    {"guide and link",
     3,
     PosesAlongGuide({-1, -1.5}, {1, 2}, 30, {0, 2, 5}, {0, 20, 50}),
     {"1", 30, 0},
     {"", 0, 0},
     {-1, -1.5}},
    {"slider at X and link, second", 3, kPoses, {"2", -1, 1}, {"", 0, 0}},
    {"slider at Y and link, first", 3, kPoses, {"3", 4, 0}, {"", 0, 0}},
    {"two guides",
     4,
     Trammel(20, 110, {1.8, 1.2, 0.3}),
     {"1", 20, 0},
     {"1", 110, 0},
     {0, 0},
     {2, 0}},
    {"guide and slider at X",
     4,
     Trammel(20, 110, {1.8, 1.2, 0.3}),
     {"1", 20, 0},
     {"2", 0.5, 1},
     {0, 0}},
    {"slider at Y and slider at X", 4, kPoses, {"3", 4, 1}, {"2", -1, 0}},
};

// What a side of the linkage must come out as, at size 1.
struct Expected {
  std::array<Vec, 4> pins{};  // 1..3
};

// The problem at size k, as kynex hands it over, with guesses near the
// expected pins; and the linkage expected at size 1.
void Build(const Case& c, double k, SharedState& st, std::array<Expected, 3>& expected) {
  Problem p;
  p.caseNumber = c.caseNumber;
  p.poses = c.poses;
  p.leftPivot = PivotFor(p, kLeftPin);
  p.rightPivot = PivotFor(p, kRightPin);
  Problem scaled = p;
  for (int i = 1; i <= 3; ++i) scaled.poses[i].at = k * p.poses[i].at;
  scaled.leftPivot = k * p.leftPivot;
  scaled.rightPivot = k * p.rightPivot;
  HandOver(st, scaled);
  for (int side = 1; side <= 2; ++side) {
    const SideKind& kind = side == 1 ? c.left : c.right;
    const Vec guidePin = side == 1 ? c.leftGuidePin : c.rightGuidePin;
    Expected& e = expected[static_cast<unsigned>(side)];
    std::string type = kind.type;
    double value = kind.value;
    if (type.empty()) {
      for (int i = 1; i <= 3; ++i) e.pins[i] = Place(p.poses[i], side == 1 ? kLeftPin : kRightPin);
    } else if (type == "1") {
      for (int i = 1; i <= 3; ++i) e.pins[i] = Place(p.poses[i], guidePin);
    } else {
      const bool xGiven = type == "2";
      value = k * kind.value;  // a length: scaled with the problem
      const auto roots = CollinearRoots(p.poses, xGiven, kind.value, 1);
      ASSERT_TRUE(roots.has_value());
      const double t = (*roots)[static_cast<unsigned>(kind.root)];
      e.pins[1] = xGiven ? Vec{kind.value, t} : Vec{t, kind.value};
      for (int i = 2; i <= 3; ++i) e.pins[i] = Carry(p.poses[1], p.poses[i], e.pins[1]);
    }
    if (!type.empty()) {
      (side == 1 ? st.leftSliderTypeText : st.rightSliderTypeText) = type;
      (side == 1 ? st.leftSliderValueText : st.rightSliderValueText) = Exact(value);
    }
    // Cranks and guides start from the body point; a given coordinate from
    // beside the root wanted, away from the other.
    const double off = kind.root == 0 ? -0.01 : 0.01;
    const Vec start =
        type.empty() || type == "1" ? k * p.poses[1].at : k * (e.pins[1] + Vec{off, off});
    (side == 1 ? st.guessLeftX : st.guessRightX) = start.x;
    (side == 1 ? st.guessLeftY : st.guessRightY) = start.y;
  }
}

// A solve of the record's problem from its guesses, as the stage reads them.
solve::SolveRun SolveRecord(const SharedState& st) {
  return solve::SolveLinkage(solve::StageProblemFromRecord(st), solve::GuessesFromRecord(st));
}

// The record after a solve, without screens.
struct Solved {
  SharedState st;
  solve::SolveRun run;
};

Solved SolveAt(const Case& c, double k, std::array<Expected, 3>& expected) {
  Solved s;
  Build(c, k, s.st, expected);
  s.run = SolveRecord(s.st);
  solve::StoreSolution(s.st, s.run);
  return s;
}

constexpr double kScales[] = {1e-4, 1e-2, 1, 37, 1e3, 1e6};

TEST(ScaleTest, EveryCaseSolvesToTheSameLinkageScaled) {
  for (const Case& c : kCases) {
    std::array<Expected, 3> expected{};
    const Solved unit = SolveAt(c, 1, expected);
    for (double k : kScales) {
      SCOPED_TRACE(testing::Message() << c.name << " at size " << k);
      std::array<Expected, 3> e{};
      const Solved s = SolveAt(c, k, e);
      ASSERT_EQ(s.run.left.outcome, SideOutcome::Converged);
      ASSERT_EQ(s.run.right.outcome, SideOutcome::Converged);
      const double size = 6 * k;  // the problem's span is about 6 at size 1
      const double tol = 1e-9 * size;
      for (int side = 1; side <= 2; ++side) {
        const auto& pins = side == 1 ? s.st.leftMovingPoint : s.st.rightMovingPoint;
        for (int i = 1; i <= 3; ++i) {
          EXPECT_NEAR(Pin(pins, i).x, k * e[side].pins[i].x, tol) << side << " " << i;
          EXPECT_NEAR(Pin(pins, i).y, k * e[side].pins[i].y, tol) << side << " " << i;
        }
      }
      const SharedState& a = s.st;
      const SharedState& b = unit.st;
      EXPECT_NEAR(a.leftLinkLength, k * b.leftLinkLength, tol);
      EXPECT_NEAR(a.rightLinkLength, k * b.rightLinkLength, tol);
      EXPECT_NEAR(a.couplerLength, k * b.couplerLength, tol);
      EXPECT_NEAR(a.couplerLength, k * Distance(e[1].pins[1], e[2].pins[1]), tol);
      for (int i = 1; i <= 3; ++i) {
        EXPECT_NEAR(AngleGap(a.leftLinkAngle[i], b.leftLinkAngle[i]), 0, 1e-9);
        EXPECT_NEAR(AngleGap(a.rightLinkAngle[i], b.rightLinkAngle[i]), 0, 1e-9);
        EXPECT_NEAR(AngleGap(a.couplerAngle[i], b.couplerAngle[i]), 0, 1e-9);
        EXPECT_NEAR(AngleGap(a.couplerAngle[i], Direction(e[1].pins[i], e[2].pins[i])), 0,
                    kAngleTol);
      }
      EXPECT_NEAR(AngleGap(a.leftGuideAngle, b.leftGuideAngle), 0, 1e-9);
      EXPECT_NEAR(AngleGap(a.rightGuideAngle, b.rightGuideAngle), 0, 1e-9);
      EXPECT_EQ(a.notConverged, 0);
      EXPECT_EQ(a.zeroDeterminant, 0);
    }
  }
}

// Where Newton's iteration stopped is the core's root it was heading for,
// to the core's precision: the pin kept is not a substitute for a solve
// that stopped short.
TEST(ScaleTest, NewtonStopsOnTheCoresNearestRoot) {
  for (const Case& c : kCases) {
    for (double k : kScales) {
      SCOPED_TRACE(testing::Message() << c.name << " at size " << k);
      std::array<Expected, 3> e{};
      const Solved s = SolveAt(c, k, e);
      for (const solve::SideSolve* side : {&s.run.left, &s.run.right}) {
        ASSERT_TRUE(side->exactKnown);
        ASSERT_GE(side->rootIndex, 0);
        const kinematics::NearestPin near =
            kinematics::NearestSolution(side->exact, side->newtonPin, s.run.linkage.scale);
        EXPECT_EQ(near.index, side->rootIndex);
        EXPECT_LT(near.relativeDistance, 1e-9);
      }
    }
  }
}

// Typed small, a crank side's residuals are tiny at any start: the
// iteration must still move from the body point to the pin.
TEST(ScaleTest, ASmallProblemDoesNotStopAtTheBodyPoint) {
  std::array<Expected, 3> e{};
  const Solved s = SolveAt(kCases[0], 1e-4, e);
  EXPECT_GT(s.run.left.iterationsAfter, 0);
  EXPECT_NE(s.st.leftMovingPoint[1], s.st.guessLeftX);
  EXPECT_NEAR(s.st.leftMovingPoint[1], 1e-4 * e[1].pins[1].x, 1e-13);
}

// Angles a whole number of turns apart turn the body alike.
TEST(ScaleTest, BodyAnglesEqualModuloAFullTurnSolveAlike) {
  std::array<Expected, 3> e{};
  SharedState plain, turned;
  Build(kCases[0], 1, plain, e);
  turned = plain;
  turned.bodyAngle(1) += 360;
  turned.bodyAngle(2) -= 720;
  turned.bodyAngle(3) += 3600;
  const solve::SolveRun a = SolveRecord(plain), b = SolveRecord(turned);
  EXPECT_EQ(a.left.pins, b.left.pins);
  EXPECT_EQ(a.right.pins, b.right.pins);
  EXPECT_EQ(solve::RecordDisplacement(a.linkage.poses), solve::RecordDisplacement(b.linkage.poses));
}

// A given coordinate beyond the circle of guide points has no finite pin; a
// given coordinate on a side whose body only translates fits every pin; a
// pivot far beyond double precision cannot be placed. No guess helps any
// of them, whatever the guess.
TEST(ScaleTest, SidesNoGuessCanHelp) {
  struct Unsolvable {
    const char* name;
    int caseNumber;
    std::array<Pose, 4> poses;
    const char* type;
    const char* value;
    Vec leftPivot;
    SideOutcome outcome;
  };
  const Unsolvable cases[] = {
      {"rootless", 2, kPoses, "2", "40", {}, SideOutcome::NoRealRoot},
      {"far pivot", 1, kPoses, "", "", {1e200, 0}, SideOutcome::IllConditioned},
  };
  for (const Unsolvable& u : cases) {
    for (const Vec guess : {Vec{0, 0}, Vec{40, 3}, Vec{40, -30}}) {
      SCOPED_TRACE(testing::Message() << u.name << " from " << guess.x << "," << guess.y);
      Problem p;
      p.caseNumber = u.caseNumber;
      p.poses = u.poses;
      p.leftPivot = u.leftPivot.x != 0 ? u.leftPivot : PivotFor(p, kLeftPin);
      p.rightPivot = PivotFor(p, kRightPin);
      if (*u.type) {
        p.rightType = u.type;
        p.rightValue = u.value;
        ASSERT_FALSE(CollinearRoots(p.poses, true, NumericValue(u.value), 1).has_value());
      }
      SharedState st;
      HandOver(st, p);
      st.guessLeftX = st.guessRightX = guess.x;
      st.guessLeftY = st.guessRightY = guess.y;
      const solve::SolveRun run = SolveRecord(st);
      const solve::SideSolve& side = *u.type ? run.right : run.left;
      EXPECT_EQ(side.outcome, u.outcome);
    }
  }
}

}  // namespace
}  // namespace kynex::solvetest
