// Solves of typed problems without screens, judged by the geometry of the
// linkage found, and what the record keeps of a solve against the value the
// report, check and plot pages are shown from.
#include <gtest/gtest.h>

#include <string>

#include "common/record_problem.h"
#include "solve/solver_steps.h"
#include "tests/solve/solve_problems.h"

namespace kynex::solvetest {
namespace {

namespace kin = kinematics;

const std::array<Pose, 4> kPoses = {Pose{}, Pose{{0, 0}, 0}, Pose{{3, 1}, 25}, Pose{{5, 3.5}, 60}};
const std::array<Pose, 4> kTurning = {Pose{}, Pose{{0, 0}, 0}, Pose{{2, 1}, 30}, Pose{{3, 3}, 70}};

kin::Point At(Vec v) { return {v.x, v.y}; }
Vec At(kin::Point p) { return {p.x, p.y}; }

// A problem built from a known linkage: the pins in body coordinates (a
// crank's pivot is the centre of its pin's circle), or a slider's kind and
// value with the guess that leads to the root wanted.
struct SideCase {
  kin::SideKind kind = kin::SideKind::Crank;
  Vec pinInBody;     // Crank, GuideAngle: the pin the problem was built from
  double value = 0;  // GuideAngle: degrees; PinX, PinY: the coordinate
  Vec guess;         // PinX, PinY: a start near one of the two roots
};

struct Case {
  const char* name;
  int caseNumber;
  std::array<Pose, 4> poses;
  SideCase left, right;
};

const Case kCases[] = {
    {"two cranks",
     1,
     kPoses,
     {kin::SideKind::Crank, {-2, 1}, 0, {}},
     {kin::SideKind::Crank, {3, 0.5}, 0, {}}},
    {"crank and guide",
     2,
     PosesAlongGuide({4, 1}, {1, 2}, -20, {0, 1.5, 4}, {0, 15, 40}),
     {kin::SideKind::Crank, {-1, 2}, 0, {}},
     {kin::SideKind::GuideAngle, {4, 1}, -20, {}}},
    {"guide and crank",
     3,
     PosesAlongGuide({-1, -1.5}, {1, 2}, 30, {0, 2, 5}, {0, 20, 50}),
     {kin::SideKind::GuideAngle, {-1, -1.5}, 30, {}},
     {kin::SideKind::Crank, {4, 1}, 0, {}}},
    {"given x and given y",
     4,
     kTurning,
     {kin::SideKind::PinX, {}, -1, {-1, 2.7}},
     {kin::SideKind::PinY, {}, 4, {-2.6, 4}}},
};

kin::Side SideOf(const Case& c, const SideCase& s) {
  kin::Side side{s.kind, {}, s.value};
  if (s.kind == kin::SideKind::Crank) {
    Problem p;
    p.poses = c.poses;
    side.pivot = At(PivotFor(p, s.pinInBody));
  }
  return side;
}

Vec GuessOf(const Case& c, const SideCase& s) {
  return s.kind == kin::SideKind::PinX || s.kind == kin::SideKind::PinY ? s.guess : c.poses[1].at;
}

// The case with every length times k.
kin::Problem ProblemOf(const Case& c, double k) {
  kin::Problem p;
  p.caseNumber = c.caseNumber;
  for (int i = 1; i <= 3; ++i)
    p.poses[static_cast<unsigned>(i - 1)] = {At(k * c.poses[i].at), c.poses[i].angle};
  for (kin::Side* side : {&p.left, &p.right}) {
    *side = SideOf(c, side == &p.left ? c.left : c.right);
    side->pivot = {k * side->pivot.x, k * side->pivot.y};
    if (side->kind != kin::SideKind::GuideAngle) side->value *= k;
  }
  return p;
}

solve::SolveRun SolveCase(const Case& c, double k) {
  return solve::SolveLinkage(ProblemOf(c, k),
                             {At(k * GuessOf(c, c.left)), At(k * GuessOf(c, c.right))});
}

// Each case solves to a linkage that guides the body: the pins ride with
// it, a crank pin keeps its distance from its pivot, a slider pin stays on
// one line, along the given guide or through the given coordinate; where
// the problem was built from a pin, that pin is found.
TEST(SolveLinkageTest, EveryCaseFindsALinkageThatGuidesTheBody) {
  constexpr double kTol = 1e-9;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const kin::Problem problem = ProblemOf(c, 1);
    const solve::SolveRun run = SolveCase(c, 1);
    ASSERT_TRUE(run.solved());
    EXPECT_FALSE(run.notConverged);
    EXPECT_FALSE(run.zeroDeterminant);
    for (kin::Hand h : {kin::Hand::Left, kin::Hand::Right}) {
      SCOPED_TRACE(h == kin::Hand::Left ? "left" : "right");
      const SideCase& s = h == kin::Hand::Left ? c.left : c.right;
      const kin::Side& side = problem.side(h);
      const std::array<kin::Point, 3>& pins = run.linkage.side(h).pins;
      const Vec a1 = At(pins[0]), a2 = At(pins[1]), a3 = At(pins[2]);
      for (int i = 2; i <= 3; ++i) {
        const Vec carried = Carry(c.poses[1], c.poses[i], a1);
        EXPECT_NEAR(Distance(At(pins[static_cast<unsigned>(i - 1)]), carried), 0, kTol);
      }
      switch (s.kind) {
        case kin::SideKind::Crank: {
          const Vec u = At(side.pivot);
          EXPECT_NEAR(Distance(a2, u), Distance(a1, u), kTol);
          EXPECT_NEAR(Distance(a3, u), Distance(a1, u), kTol);
          EXPECT_NEAR(Distance(a1, Place(c.poses[1], s.pinInBody)), 0, kTol);
          break;
        }
        case kin::SideKind::GuideAngle:
          EXPECT_NEAR(LineAngleGap(Direction(a1, a2), s.value * kExactDegree), 0, kTol);
          EXPECT_NEAR(LineAngleGap(Direction(a1, a3), s.value * kExactDegree), 0, kTol);
          EXPECT_NEAR(Distance(a1, Place(c.poses[1], s.pinInBody)), 0, kTol);
          break;
        case kin::SideKind::PinX:
        case kin::SideKind::PinY:
          EXPECT_EQ(s.kind == kin::SideKind::PinX ? a1.x : a1.y, s.value);
          EXPECT_NEAR(Cross(a2 - a1, a3 - a1) / (Distance(a1, a2) * Distance(a1, a3)), 0, kTol);
          // The root the guess leads to, not the other one.
          EXPECT_LT(Distance(a1, s.guess), 0.5);
          break;
      }
    }
  }
}

// The problem typed in other units solves to the same linkage in them.
TEST(SolveLinkageTest, TheProblemScaledSolvesToTheLinkageScaled) {
  for (const Case& c : kCases) {
    const solve::SolveRun plain = SolveCase(c, 1);
    ASSERT_TRUE(plain.solved()) << c.name;
    for (double k : {1e-5, 0.3, 250.0, 1e6}) {
      SCOPED_TRACE(testing::Message() << c.name << " times " << k);
      const solve::SolveRun scaled = SolveCase(c, k);
      ASSERT_TRUE(scaled.solved());
      EXPECT_NEAR(scaled.linkage.scale, k * plain.linkage.scale, 1e-12 * k);
      for (kin::Hand h : {kin::Hand::Left, kin::Hand::Right})
        for (unsigned i = 0; i < 3; ++i) {
          const Vec expected = k * At(plain.linkage.side(h).pins[i]);
          EXPECT_NEAR(Distance(At(scaled.linkage.side(h).pins[i]), expected), 0,
                      1e-9 * k * plain.linkage.scale);
        }
    }
  }
}

// The same problem through the record: solved from the record's problem
// and guesses, stored, and read back, the record holds the very linkage the
// pages were shown, and the figures agree with its pins.
TEST(SolveLinkageTest, TheRecordHoldsTheLinkageThePagesAreShown) {
  const Problem problems[] = {
      [] {
        Problem p;
        p.poses = kPoses;
        p.leftPivot = PivotFor(p, {-2, 1});
        p.rightPivot = PivotFor(p, {3, 0.5});
        return p;
      }(),
      [] {
        Problem p;
        p.caseNumber = 4;
        p.poses = kTurning;
        p.leftType = "2", p.leftValue = "-1";
        p.rightType = "3", p.rightValue = "4";
        return p;
      }(),
  };
  for (const Problem& p : problems) {
    SCOPED_TRACE(p.caseNumber);
    SharedState st;
    HandOver(st, p);
    st.guessLeftX = -1, st.guessLeftY = 2.7;
    st.guessRightX = -2.6, st.guessRightY = 4;
    const solve::SolveRun run =
        solve::SolveLinkage(solve::StageProblemFromRecord(st), solve::GuessesFromRecord(st));
    ASSERT_TRUE(run.solved());
    solve::StoreSolution(st, run);
    const kin::Linkage back = LinkageFromRecord(st);
    EXPECT_EQ(back.caseNumber, run.linkage.caseNumber);
    EXPECT_EQ(back.poses, run.linkage.poses);
    EXPECT_EQ(back.left, run.linkage.left);
    EXPECT_EQ(back.right, run.linkage.right);
    EXPECT_EQ(back.scale, run.linkage.scale);
    ExpectSolvedGeometry(st, p);
  }
}

// The flags of a solve as the record keeps them: a side that did not
// converge and which, a singular system; the side last given up stays in
// the record after a solve that converges. A side not tried keeps its pins.
TEST(SolveLinkageTest, TheRecordKeepsTheFlagsOfTheSolve) {
  struct FlagCase {
    const char* name;
    int caseNumber;
    const char* leftType;
    const char* rightType;
    bool samePositions;  // body positions 2 and 3 the same
    int notConverged, failedSide, zeroDeterminant;
    bool rightTried;
  };
  const FlagCase cases[] = {
      {"converged", 1, "1", "1", false, 0, 2, 0, true},
      {"left gives up", 3, "4", "1", false, 1, 1, 0, false},
      {"right gives up", 2, "1", "4", false, 1, 2, 0, true},
      {"singular", 1, "1", "1", true, 0, 2, 1, false},
  };
  for (const FlagCase& c : cases) {
    SCOPED_TRACE(c.name);
    Problem p;
    p.caseNumber = c.caseNumber;
    p.poses = kPoses;
    if (c.samePositions) p.poses[3] = p.poses[2];
    p.leftPivot = {-1, -2};
    p.rightPivot = {6, 0.5};
    p.leftType = c.leftType, p.leftValue = "30";
    p.rightType = c.rightType, p.rightValue = "-20";
    SharedState st;
    HandOver(st, p);
    // The record as a solve that gave the right side up left it.
    st.notConverged = 1;
    st.failedSide = kRightSide;
    st.rightMovingPoint = {0, 9, 9, 9, 9, 9, 9};
    solve::StoreSolution(
        st, solve::SolveLinkage(solve::StageProblemFromRecord(st), solve::GuessesFromRecord(st)));
    EXPECT_EQ(st.notConverged, c.notConverged);
    EXPECT_EQ(st.failedSide, c.failedSide);
    EXPECT_EQ(st.zeroDeterminant, c.zeroDeterminant);
    EXPECT_EQ(st.rightMovingPoint[1] == 9, !c.rightTried);
  }
}

}  // namespace
}  // namespace kynex::solvetest
