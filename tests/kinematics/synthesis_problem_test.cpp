/*
 * Checks the solver for three-position linkages from both ends: known linkages are turned into
 * typed problems, solved, and looked for again among the results. SolveProblem solves the left and
 * right sides separately and pairs their roots, so the tests look at the side results as well as
 * the linkages. ProblemScale supplies the length that makes tolerances relative, and
 * NearestSolution takes that same length to report a relative distance. Failures are checked by
 * status, by the side named and by a linkage count of zero.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "kinematics/coupler.h"
#include "kinematics/problem_scale.h"
#include "kinematics/solve_side.h"
#include "tests/kinematics/synthesis_fixture.h"

namespace kynex::kinematics {
namespace {

using testing::AllCaseKinds;
using testing::CaseKinds;
using testing::Circle;
using testing::KnownCase;
using testing::KnownLinkage;

// The linkage of `r` whose pins in position 1 are nearest the known ones.
int NearestLinkage(const ProblemResult& r, const KnownLinkage& k) {
  // Stays -1 when the result holds no linkage, so callers must test the index before casting it to
  // unsigned.
  int best = -1;
  double bestDistance = 0;
  for (int i = 0; i < r.count; ++i) {
    const Linkage& l = r.linkages[static_cast<unsigned>(i)];
    const double d = testing::Distance(l.left.pins[0], k.leftPins[0]) +
                     testing::Distance(l.right.pins[0], k.rightPins[0]);
    // The strict comparison keeps the earlier linkage on a tie.
    if (best < 0 || d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return best;
}

std::string Describe(const CaseKinds& c) {
  return "case " + std::to_string(c.caseNumber) + " " + testing::KindName(c.left) + " / " +
         testing::KindName(c.right);
}

// Each case with each way of typing its sliders: among the linkages found is
// the one the body was moved by, with its coupler; every other one found
// guides the body too.
TEST(SolveProblem, RecoversKnownLinkagesOfEveryCase) {
  for (const CaseKinds& kinds : AllCaseKinds()) {
    SCOPED_TRACE(Describe(kinds));
    const KnownLinkage k = KnownCase(kinds.caseNumber);
    const Problem p = testing::TypedProblem(k, kinds);
    const ProblemResult r = SolveProblem(p);
    ASSERT_EQ(r.status, SynthesisStatus::Solved);
    // Each left root pairs with each right root, so two roots against one give two linkages.
    ASSERT_EQ(r.count, r.left.count * r.right.count);
    const double scale = r.scale;
    const int i = NearestLinkage(r, k);
    // Has to stop the test here: -1 cast to unsigned would index far outside the linkages.
    ASSERT_GE(i, 0);
    const Linkage& l = r.linkages[static_cast<unsigned>(i)];
    EXPECT_EQ(l.caseNumber, kinds.caseNumber);
    EXPECT_EQ(l.poses, p.poses);
    for (int j = 0; j < 3; ++j) {
      // The tolerance grows with the problem's scale, so the check is a relative one; j + 1 prints
      // the position counted from 1.
      EXPECT_NEAR(testing::Distance(l.left.pins[j], k.leftPins[j]), 0, 1e-12 * scale) << j + 1;
      EXPECT_NEAR(testing::Distance(l.right.pins[j], k.rightPins[j]), 0, 1e-12 * scale) << j + 1;
    }
    const Coupler c = CouplerOf(l);
    EXPECT_NEAR(c.length, k.coupler, 1e-12 * scale);
    for (int j = 0; j < 3; ++j) {
      const Point d = testing::Sub(k.rightPins[j], k.leftPins[j]);
      // Compared without removing whole turns, so the coupler's angle must be in radians and on
      // atan2's branch, from -pi to pi.
      EXPECT_NEAR(c.angle[j], std::atan2(d.y, d.x), 1e-12) << j + 1;
    }
    // Runs over the other linkages too, since extra roots match no known linkage and can be judged
    // just by their side condition and by whether the body carries their pins.
    for (int n = 0; n < r.count; ++n)
      for (const SideSolution* s : {&r.linkages[n].left, &r.linkages[n].right}) {
        testing::ExpectSideCondition(*s, scale);
        testing::ExpectCarriedByBody(p.poses, *s, scale);
      }
  }
}

// Typed in other units, the same problem is the same linkage in those units.
TEST(SolveProblem, SameLinkageAtEveryScale) {
  const double factors[] = {1e-4, 1e-2, 0.3, 37.5, 1e3, 1e6};
  for (const CaseKinds& kinds : AllCaseKinds()) {
    const KnownLinkage k = KnownCase(kinds.caseNumber);
    const Problem base = testing::TypedProblem(k, kinds);
    const ProblemResult b = SolveProblem(base);
    ASSERT_EQ(b.status, SynthesisStatus::Solved) << Describe(kinds);
    for (double f : factors) {
      SCOPED_TRACE(Describe(kinds) + " times " + std::to_string(f));
      const ProblemResult r = SolveProblem(testing::ScaledProblem(base, f));
      ASSERT_EQ(r.status, SynthesisStatus::Solved);
      // Dividing by the factor brings lengths back to the base units, so one tolerance taken from
      // the base scale serves for 1e-4 as well as 1e6.
      EXPECT_NEAR(r.scale / f, b.scale, 1e-12 * b.scale);
      ASSERT_EQ(r.count, b.count);
      const double tol = 1e-9 * b.scale;
      for (int n = 0; n < r.count; ++n) {
        const Linkage& got = r.linkages[n];
        // Pairing by index also requires the roots to come in the same order at each scale.
        const Linkage& want = b.linkages[n];
        for (auto [g, w] : {std::pair{&got.left, &want.left}, std::pair{&got.right, &want.right}}) {
          for (int j = 0; j < 3; ++j) {
            EXPECT_NEAR(g->pins[j].x / f, w->pins[j].x, tol);
            EXPECT_NEAR(g->pins[j].y / f, w->pins[j].y, tol);
          }
          EXPECT_NEAR(g->length / f, w->length, tol);
          // An angle has no unit of length, so it is compared without dividing by the factor.
          EXPECT_NEAR(g->guideAngle, w->guideAngle, 1e-9);
        }
      }
    }
  }
}

// Two roots on each side give four linkages, left root outermost.
TEST(SolveProblem, EveryCombinationOfRoots) {
  const KnownLinkage k = KnownCase(4);
  const Problem p = testing::TypedProblem(k, {4, SideKind::PinX, SideKind::PinY});
  const ProblemResult r = SolveProblem(p);
  ASSERT_EQ(r.status, SynthesisStatus::Solved);
  ASSERT_EQ(r.left.count, 2);
  ASSERT_EQ(r.right.count, 2);
  ASSERT_EQ(r.count, 4);
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) {
      // The right root changes fastest: left root 1 with right root 0 is linkage 2 * 1 + 0 = 2.
      EXPECT_EQ(r.linkages[2 * i + j].left, r.left.solutions[i]);
      EXPECT_EQ(r.linkages[2 * i + j].right, r.right.solutions[j]);
    }
}

// With both sides failing, the left one gives the overall status and name, yet the right one's own
// status is still filled in.
TEST(SolveProblem, FailingSideIsNamedAndBothAreSolved) {
  const Pose p1{{0, 0}, 0}, p2{{2, 1}, 30}, p3{{3, 3}, 70};
  Problem p;
  p.caseNumber = 2;
  p.poses = {p1, p2, p3};
  const Circle c = testing::SliderPointCircle(p.poses);
  p.left = {SideKind::Crank, testing::Pole(p.poses, 0, 2), 0};  // the pole: singular
  // The circle reaches one radius from its centre, so a vertical line two radii away misses it.
  p.right = {SideKind::PinX, {}, c.centre.x + 2 * c.radius};    // no root
  ProblemResult r = SolveProblem(p);
  EXPECT_EQ(r.status, SynthesisStatus::Singular);
  EXPECT_EQ(r.failedSide, Hand::Left);
  EXPECT_EQ(r.right.status, SynthesisStatus::NoRealRoot);
  EXPECT_EQ(r.count, 0);

  // Moving the pivot off the pole lets the left side solve, and the failure reported passes to the
  // right; one solved side alone still gives no linkage.
  p.left.pivot = {-1, -1};
  r = SolveProblem(p);
  EXPECT_EQ(r.status, SynthesisStatus::NoRealRoot);
  EXPECT_EQ(r.failedSide, Hand::Right);
  EXPECT_EQ(r.left.status, SynthesisStatus::Solved);
  EXPECT_EQ(r.count, 0);
}

TEST(SolveProblem, SideKindsMustFitTheCase) {
  const KnownLinkage k = KnownCase(1);
  struct Row {
    int caseNumber;
    SideKind left, right;
    Hand failed;
  };
  // Case 1 takes cranks on both sides, case 2 refuses a crank on the right and case 3 one on the
  // left. Numbers 0 and 5 are no case at all, which is reported against the left side.
  const Row rows[] = {{1, SideKind::PinX, SideKind::Crank, Hand::Left},
                      {1, SideKind::Crank, SideKind::GuideAngle, Hand::Right},
                      {2, SideKind::Crank, SideKind::Crank, Hand::Right},
                      {3, SideKind::Crank, SideKind::Crank, Hand::Left},
                      {0, SideKind::Crank, SideKind::Crank, Hand::Left},
                      {5, SideKind::Crank, SideKind::Crank, Hand::Left}};
  for (const Row& row : rows) {
    Problem p;
    p.caseNumber = row.caseNumber;
    p.poses = k.poses;
    p.left = {row.left, k.left.at, 0.5};
    p.right = {row.right, k.right.at, 0.5};
    const ProblemResult r = SolveProblem(p);
    EXPECT_EQ(r.status, SynthesisStatus::InvalidProblem) << row.caseNumber;
    EXPECT_EQ(r.failedSide, row.failed) << row.caseNumber;
    EXPECT_EQ(r.count, 0);
  }
}

// The scale is the larger of the width and height of the box around the typed points. The body
// points span 0 to 3 both ways, giving 3; a pivot at x = -5 widens x to 8, and a pin y of -4
// widens y to 7.
TEST(ProblemScale, SpanOfTheTypedPoints) {
  const Poses poses = {Pose{{0, 0}, 0}, Pose{{2, 1}, 30}, Pose{{3, 3}, 70}};
  struct Row {
    const char* what;
    Side left, right;
    double scale;
  };
  // The 50s and 90s are decoys: they sit in fields that the side's kind does not use, and would
  // change the span if they were read.
  const Row rows[] = {
      {"body points only",
       {SideKind::GuideAngle, {50, 50}, 40},
       {SideKind::GuideAngle, {}, -700},
       3},
      {"a crank pivot widens x", {SideKind::Crank, {-5, 1}, 0}, {SideKind::GuideAngle, {}, 0}, 8},
      {"a given x widens x only", {SideKind::PinX, {0, 90}, 10}, {SideKind::GuideAngle, {}, 0}, 10},
      {"a given y widens y only", {SideKind::GuideAngle, {}, 0}, {SideKind::PinY, {90, 0}, -4}, 7},
      {"both pivots", {SideKind::Crank, {-1, -1}, 0}, {SideKind::Crank, {4, 9}, 0}, 10},
  };
  for (const Row& r : rows) EXPECT_EQ(ProblemScale(poses, r.left, r.right), r.scale) << r.what;
}

// With no span to measure, the largest coordinate by size stands in, 7 for (5, -7), and 1 when
// that is zero too. This keeps division by the scale defined.
TEST(ProblemScale, NeverZero) {
  const Side guide{SideKind::GuideAngle, {}, 30};
  const Poses atOrigin = {Pose{{0, 0}, 0}, Pose{{0, 0}, 30}, Pose{{0, 0}, 70}};
  const Poses atOnePoint = {Pose{{5, -7}, 0}, Pose{{5, -7}, 30}, Pose{{5, -7}, 70}};
  EXPECT_EQ(ProblemScale(atOrigin, guide, guide), 1);
  EXPECT_EQ(ProblemScale(atOnePoint, guide, guide), 7);
  EXPECT_EQ(ProblemScale(atOnePoint, Side{SideKind::Crank, {5, -7}, 0}, guide), 7);
  EXPECT_EQ(ProblemScale(atOrigin, Side{SideKind::PinX, {}, 2}, guide), 2);
}

TEST(NearestSolution, PicksThePinClosestToAGuess) {
  const Poses poses = {Pose{{0, 0}, 0}, Pose{{2, 1}, 30}, Pose{{3, 3}, 70}};
  const Circle c = testing::SliderPointCircle(poses);
  // A vertical line through the centre cuts the circle at its lowest and highest points, which
  // gives two well separated roots.
  const Side side{SideKind::PinX, {}, c.centre.x};
  const double scale = ProblemScale(poses, side);
  const SideResult r = SolveSide(poses, side, scale);
  ASSERT_EQ(r.count, 2);
  // Lies 0.1 across and 0.2 below the higher root, so the expected distance is hypot(0.1, 0.2),
  // about 0.224, before dividing by the scale.
  const Point nearHigh{c.centre.x + 0.1, c.centre.y + c.radius - 0.2};
  const NearestPin n = NearestSolution(r, nearHigh, scale);
  EXPECT_EQ(n.index, 1);
  EXPECT_NEAR(n.relativeDistance, std::hypot(0.1, 0.2) / scale, 1e-9);
  // An empty result yields index -1 and an infinite distance, which loses a less-than comparison
  // with any real pin.
  const NearestPin none = NearestSolution(SideResult{}, nearHigh, scale);
  EXPECT_EQ(none.index, -1);
  EXPECT_TRUE(std::isinf(none.relativeDistance));
}

}  // namespace
}  // namespace kynex::kinematics
