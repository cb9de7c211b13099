// Residuals, steps and whole solves of crank and slider sides, checked
// against linkages built in the test.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "solve/side_figures.h"
#include "solve/solver_steps.h"
#include "tests/solve/solve_problems.h"
#include "tests/support/consoles.h"

namespace kynex::solvetest {
namespace {

using solve::SideResiduals;
using solve::SolveStep;

class NewtonTest : public ::testing::Test, protected test::StepRig {};

const std::array<Pose, 4> kPoses = {Pose{}, Pose{{0, 0}, 0}, Pose{{3, 1}, 25}, Pose{{5, 3.5}, 60}};

// The points of the body whose three positions are collinear lie on a
// circle; on the line x = value (or y = value) there are two of them. The
// collinearity condition is quadratic along the line: three samples give it.
std::optional<std::array<double, 2>> CollinearRoots(const std::array<Pose, 4>& poses, bool xGiven,
                                                    double value) {
  auto cross = [&](double t) {
    const Vec a = xGiven ? Vec{value, t} : Vec{t, value};
    return Cross(Carry(poses[1], poses[2], a) - a, Carry(poses[1], poses[3], a) - a);
  };
  const double c0 = cross(0), c1 = (cross(1) - cross(-1)) / 2, c2 = (cross(1) + cross(-1)) / 2 - c0;
  const double disc = c1 * c1 - 4 * c2 * c0;
  if (disc < 0) return std::nullopt;
  const double r1 = (-c1 - std::sqrt(disc)) / (2 * c2), r2 = (-c1 + std::sqrt(disc)) / (2 * c2);
  return std::array<double, 2>{std::min(r1, r2), std::max(r1, r2)};
}

TEST_F(NewtonTest, CrankResidualsCompareSquaredDistancesOfTheCarriedPin) {
  Problem p;
  p.poses = kPoses;
  p.leftPivot = {-1, -2};
  HandOver(st, p);
  const solve::StageProblem problem = solve::StageProblemFromRecord(st);
  for (Vec a : {Vec{0.5, 1.5}, Vec{-3, 2}, Vec{10, -4}}) {
    double x = a.x, y = a.y;
    const solve::Residuals r = SideResiduals(problem, kLeftSide, x, y);
    const Vec a2 = Carry(kPoses[1], kPoses[2], a), a3 = Carry(kPoses[1], kPoses[3], a);
    auto sq = [](double d) { return d * d; };
    EXPECT_NEAR(r.f1, sq(Distance(a, p.leftPivot)) - sq(Distance(a2, p.leftPivot)), 1e-6);
    EXPECT_NEAR(r.f2, sq(Distance(a, p.leftPivot)) - sq(Distance(a3, p.leftPivot)), 1e-6);
    // The trial's three positions come with its residuals.
    EXPECT_EQ(x, a.x);
    EXPECT_EQ(y, a.y);
    EXPECT_NEAR(r.pins[1].x, a2.x, 1e-7);
    EXPECT_NEAR(r.pins[2].y, a3.y, 1e-7);
  }
  // What a solve leaves in the record: the displacement carries the body's
  // origin to elements 4 and 5 and holds the rotation in elements 0 to 3.
  solve::StoreSolution(st, solve::SolveLinkage(problem, solve::Guesses{}));
  for (int i = 2; i <= 3; ++i) {
    const Vec origin = Carry(kPoses[1], kPoses[i], {0, 0});
    const Vec u = Unit(kPoses[i].angle - kPoses[1].angle);
    EXPECT_NEAR(st.displacement[4][i], origin.x, 1e-7);
    EXPECT_NEAR(st.displacement[5][i], origin.y, 1e-7);
    EXPECT_NEAR(st.displacement[0][i], u.x, 1e-9);
    EXPECT_NEAR(st.displacement[1][i], u.y, 1e-9);
    EXPECT_EQ(st.displacement[2][i], -st.displacement[1][i]);
    EXPECT_EQ(st.displacement[3][i], st.displacement[0][i]);
  }
  // Degrees are converted with the single-precision constant.
  EXPECT_EQ(st.degToRad, static_cast<double>(static_cast<float>(kPi / 4) / 45.0f));
  EXPECT_NE(st.degToRad, kPi / 180);
}

// A guide-angle slider's residuals are how far each move leaves the guide;
// a given coordinate's the area the two moves span, zero exactly where their
// slopes agree, but finite at an upright guide.
TEST_F(NewtonTest, SliderResidualsAndTheGivenCoordinate) {
  auto area = [](Vec a, Vec a2, Vec a3) { return Cross(a2 - a, a3 - a); };
  struct Case {
    const char* type;
    const char* value;
    Vec trial;
    Vec used;  // the trial with the given coordinate put in
  };
  const Case cases[] = {
      {"1", "30", {1, 2}, {1, 2}},
      {"2", "-2.5", {1, 2}, {-2.5, 2}},
      {"3", "4", {1, 2}, {1, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    Problem p;
    p.caseNumber = 3;
    p.poses = kPoses;
    p.leftType = c.type;
    p.leftValue = c.value;
    HandOver(st, p);
    double x = c.trial.x, y = c.trial.y;
    const solve::Residuals r = SideResiduals(solve::StageProblemFromRecord(st), kLeftSide, x, y);
    const double f1 = r.f1, f2 = r.f2;
    EXPECT_EQ(x, c.used.x);
    EXPECT_EQ(y, c.used.y);
    const Vec a = c.used, a2 = Carry(kPoses[1], kPoses[2], a), a3 = Carry(kPoses[1], kPoses[3], a);
    if (std::string(c.type) == "1") {
      // How far each move leaves the guide, along the guide's normal.
      const Vec normal = Rotate(Unit(30), 90);
      auto along = [](Vec u, Vec v) { return u.x * v.x + u.y * v.y; };
      EXPECT_NEAR(f1, along(a2 - a, normal), 1e-12);
      EXPECT_NEAR(f2, along(a3 - a, normal), 1e-12);
    } else {
      EXPECT_NEAR(f1, area(a, a2, a3), 1e-12);
      EXPECT_EQ(f2, 0);
    }
  }
}

// Singular means a determinant that vanishes against the system's own
// columns, whatever their size: a tiny well-posed system is solved, a large
// degenerate one is not.
TEST_F(NewtonTest, TwoUnknownStepSolvesTheSystemUnlessNearlySingular) {
  struct Case {
    double j11, j12, j21, j22;
    bool singular;
  };
  const Case cases[] = {
      {2, 1, -1, 3, false},
      {0.5, -4, 2, 0.25, false},
      {1e-9, 0, 0, 1e-9, false},            // small, but as well posed as can be
      {9.99999e-5, 0, 0, 1, false},         // small against the other column only
      {1e12, 2e12, 1e12, 2e12 + 1, false},  // nearly parallel rows, still 1e-12 apart
      {2, 4, 1, 2, true},
      {1e12, 2e12, 1e12, 2e12 + 1e-3, true},  // parallel to the last bits
      {0, 0, 3, 1, true},                     // a row that vanishes
      {0, 0, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.j11 << " " << c.j12 << " " << c.j21 << " " << c.j22);
    st.caseNumber = 1;
    double dx = 7, dy = 8;
    const bool taken = SolveStep(solve::StageProblemFromRecord(st), kLeftSide, c.j11, c.j12, c.j21,
                                 c.j22, 1.5, -0.5, dx, dy);
    EXPECT_EQ(taken, !c.singular);
    if (c.singular) {
      EXPECT_EQ(dx, 7);
      EXPECT_EQ(dy, 8);
    } else {
      const double size = std::fabs(c.j11) + std::fabs(c.j12) + std::fabs(c.j21) + std::fabs(c.j22);
      EXPECT_NEAR((c.j11 * dx + c.j12 * dy) / 1.5, 1,
                  1e-9 * size * (std::fabs(dx) + std::fabs(dy)));
      EXPECT_NEAR(c.j21 * dx + c.j22 * dy, -0.5, 1e-9 * size * (std::fabs(dx) + std::fabs(dy)));
    }
  }
}

TEST_F(NewtonTest, OneUnknownStepKeepsThePreviousStepOnAZeroDerivative) {
  struct Case {
    const char* type;
    double j11, j12;
    double dx, dy;  // expected, from dx = dy = 5 before
  };
  const Case cases[] = {
      {"2", 3, 0.5, 0, 4},  {"2", 3, 0, 0, 5}, {"2", 0, 0, 0, 5},
      {"3", 0.25, 3, 8, 0}, {"3", 0, 3, 5, 0}, {"3", 0, 0, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.j11) + " " + std::to_string(c.j12));
    st.caseNumber = 2;
    st.rightSliderTypeText = c.type;
    double dx = 5, dy = 5;
    EXPECT_TRUE(
        SolveStep(solve::StageProblemFromRecord(st), kRightSide, c.j11, c.j12, 0, 0, 2, 0, dx, dy));
    EXPECT_EQ(dx, c.dx);
    EXPECT_EQ(dy, c.dy);
  }
}

// A case 1 linkage built from its moving pivots, solved from the body point.
TEST(SolveSidesTest, CrankSidesFindTheKnownMovingPivots) {
  Problem p;
  p.poses = kPoses;
  const Vec leftInBody{-2, 1}, rightInBody{3, 0.5};
  p.leftPivot = PivotFor(p, leftInBody);
  p.rightPivot = PivotFor(p, rightInBody);
  const ScriptRun run = RunSolver(p, "key a\n");
  ASSERT_TRUE(Reached(run, kStageAnimate12)) << run.error;
  for (int i = 1; i <= 3; ++i) {
    EXPECT_NEAR(Pin(run.st.leftMovingPoint, i).x, Place(p.poses[i], leftInBody).x, 1e-6);
    EXPECT_NEAR(Pin(run.st.leftMovingPoint, i).y, Place(p.poses[i], leftInBody).y, 1e-6);
    EXPECT_NEAR(Pin(run.st.rightMovingPoint, i).x, Place(p.poses[i], rightInBody).x, 1e-6);
    EXPECT_NEAR(Pin(run.st.rightMovingPoint, i).y, Place(p.poses[i], rightInBody).y, 1e-6);
  }
  ExpectSolvedGeometry(run.st, p);
  EXPECT_NEAR(run.st.leftLinkLength, Distance(Place(p.poses[1], leftInBody), p.leftPivot), 1e-6);
  EXPECT_NEAR(run.st.rightLinkLength, Distance(Place(p.poses[2], rightInBody), p.rightPivot), 1e-6);
}

// Case 3: a left slider of given guide angle and a right crank.
TEST(SolveSidesTest, GuideAngleSideFindsTheKnownSliderPin) {
  const Vec sliderInBody{-1, -1.5}, crankInBody{4, 1};
  Problem p;
  p.caseNumber = 3;
  p.poses = PosesAlongGuide(sliderInBody, {1, 2}, 30, {0, 2, 5}, {0, 20, 50});
  p.leftType = "1";
  p.leftValue = "30";
  p.rightPivot = PivotFor(p, crankInBody);
  const ScriptRun run = RunSolver(p, "key a\n");
  ASSERT_TRUE(Reached(run, kStageAnimate12)) << run.error;
  for (int i = 1; i <= 3; ++i) {
    EXPECT_NEAR(Pin(run.st.leftMovingPoint, i).x, Place(p.poses[i], sliderInBody).x, 1e-6);
    EXPECT_NEAR(Pin(run.st.leftMovingPoint, i).y, Place(p.poses[i], sliderInBody).y, 1e-6);
    EXPECT_NEAR(Pin(run.st.rightMovingPoint, i).x, Place(p.poses[i], crankInBody).x, 1e-6);
  }
  ExpectSolvedGeometry(run.st, p);
  EXPECT_NEAR(run.st.leftGuideAngle, 30 * kExactDegree, 1e-9);
}

// Types 2 and 3 have two finite solutions; a guess near either finds it.
TEST(SolveSidesTest, GivenCoordinateSliderFindsTheSolutionNearTheGuess) {
  const std::array<Pose, 4> poses = {Pose{}, Pose{{0, 0}, 0}, Pose{{2, 1}, 30}, Pose{{3, 3}, 70}};
  struct Case {
    int caseNumber;
    const char* type;
    const char* value;
    const char* guessKeys;  // typed into the slider's field
    int rootIndex;
  };
  const Case cases[] = {
      {2, "2", "-1", "2.7", 0},
      {2, "2", "-1", "4.4", 1},
      {3, "3", "4", "-2.6", 0},
      {3, "3", "4", "-0.5", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " guess " + c.guessKeys);
    Problem p;
    p.caseNumber = c.caseNumber;
    p.poses = poses;
    const int side = c.caseNumber == 2 ? 2 : 1;
    (side == 2 ? p.rightType : p.leftType) = c.type;
    (side == 2 ? p.rightValue : p.leftValue) = c.value;
    // The crank side: a known pin of the body.
    (side == 2 ? p.leftPivot : p.rightPivot) = PivotFor(p, {1, 2});
    const bool xGiven = std::string(c.type) == "2";
    const auto roots = CollinearRoots(poses, xGiven, NumericValue(c.value));
    ASSERT_TRUE(roots.has_value());

    const ScriptRun run = RunSolver(p, std::string("type ") + c.guessKeys + "\nkey F1\nkey a\n");
    ASSERT_TRUE(Reached(run, kStageAnimate12)) << run.error;
    const auto& pin = side == 2 ? run.st.rightMovingPoint : run.st.leftMovingPoint;
    // Convergence is judged on the slope difference (1e-5), which is all
    // the accuracy asked of these sides.
    EXPECT_NEAR(xGiven ? pin[2] : pin[1], (*roots)[c.rootIndex], 1e-5);
    ExpectSolvedGeometry(run.st, p, 1e-5);
  }
}

}  // namespace
}  // namespace kynex::solvetest
