#include "kinematics/crank_side.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "kinematics/problem_scale.h"
#include "kinematics/solve_side.h"
#include "tests/kinematics/synthesis_fixture.h"

namespace kynex::kinematics {
namespace {

using testing::KnownCase;
using testing::KnownLinkage;

struct CrankOf {
  int caseNumber;
  Hand hand;
};

// Each crank of the known linkages: the pin comes back where the linkage put
// it, and the link is as long as the linkage's.
TEST(CrankSide, RecoversTheCranksOfKnownLinkages) {
  const CrankOf cranks[] = {{1, Hand::Left}, {1, Hand::Right}, {2, Hand::Left}, {3, Hand::Right}};
  for (const CrankOf& c : cranks) {
    SCOPED_TRACE(::testing::Message()
                 << "case " << c.caseNumber << (c.hand == Hand::Left ? " left" : " right"));
    const KnownLinkage k = KnownCase(c.caseNumber);
    const testing::Path& path = c.hand == Hand::Left ? k.left : k.right;
    const auto& pins = c.hand == Hand::Left ? k.leftPins : k.rightPins;
    const Side side{SideKind::Crank, path.at, 0};
    const double scale = ProblemScale(k.poses, side);
    const SideResult r = SolveSide(k.poses, side, scale);
    ASSERT_EQ(r.status, SynthesisStatus::Solved);
    ASSERT_EQ(r.count, 1);
    const SideSolution& s = r.solutions[0];
    EXPECT_EQ(s.kind, SideKind::Crank);
    EXPECT_EQ(s.pivot, path.at);
    EXPECT_NEAR(s.length, path.radius, 1e-12 * scale);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(s.pins[i].x, pins[i].x, 1e-12 * scale) << "position " << i + 1;
      EXPECT_NEAR(s.pins[i].y, pins[i].y, 1e-12 * scale) << "position " << i + 1;
    }
    testing::ExpectSideCondition(s, scale);
    testing::ExpectCarriedByBody(k.poses, s, scale);
  }
}

// Any pivot, not only a linkage's: the pin found keeps its distance from the
// pivot in all three positions and rides on the body.
TEST(CrankSide, EqualLinkLengthsForAnyPivot) {
  const Poses poses = {Pose{{0, 0}, 0}, Pose{{2, 1}, 30}, Pose{{3, 3}, 70}};
  const Point pivots[] = {{-1, -1}, {5, 0}, {0.5, 4}, {-30, 12}, {1, 1}};
  for (Point pivot : pivots) {
    const Side side{SideKind::Crank, pivot, 0};
    const double scale = ProblemScale(poses, side);
    const SideResult r = SolveSide(poses, side, scale);
    ASSERT_EQ(r.status, SynthesisStatus::Solved) << pivot.x << "," << pivot.y;
    testing::ExpectSideCondition(r.solutions[0], scale);
    testing::ExpectCarriedByBody(poses, r.solutions[0], scale);
  }
}

// A body that turns about the pivot keeps every one of its points at a fixed
// distance from it: nothing fixes the pin.
TEST(CrankSide, BodyTurningAboutThePivotIsSingular) {
  const Point pivot{1, 2};
  Poses poses;
  const double angles[] = {10, 55, 140};
  for (int i = 0; i < 3; ++i)
    poses[i] = {testing::Add(pivot, testing::Turned({3, 0}, angles[i])), angles[i]};
  const Side side{SideKind::Crank, pivot, 0};
  EXPECT_EQ(SolveSide(poses, side, ProblemScale(poses, side)).status, SynthesisStatus::Singular);
}

TEST(CrankSide, SingularWhereTheConditionsDoNotFixThePin) {
  const Pose p1{{0, 0}, 0}, p2{{2, 1}, 30}, p3{{3, 3}, 70};
  struct Row {
    const char* what;
    Poses poses;
    Point pivot;
  };
  const Row rows[] = {
      {"positions 2 and 3 equal", {p1, p2, p2}, {-1, -1}},
      {"positions 1 and 2 equal", {p1, p1, p3}, {-1, -1}},
      {"position 2 a whole turn on from 1", {p1, Pose{p1.point, 360}, p3}, {-1, -1}},
      {"positions 1 and 2 a rounding apart",
       {Pose{{1, 1}, 20}, Pose{{1 + 0x1p-52, 1}, 20}, p3},
       {-1, -1}},
      {"pure translation along one line",
       {Pose{{0, 0}, 5}, Pose{{1, 0.5}, 5}, Pose{{3, 1.5}, 365}},
       {2, -2}},
      {"pivot at the pole of positions 1 and 2", {p1, p2, p3}, testing::Pole({p1, p2, p3}, 0, 1)},
  };
  for (const Row& r : rows) {
    const Side side{SideKind::Crank, r.pivot, 0};
    const SideResult res = SolveSide(r.poses, side, ProblemScale(r.poses, side));
    EXPECT_EQ(res.status, SynthesisStatus::Singular) << r.what;
    EXPECT_EQ(res.count, 0) << r.what;
  }
}

// Nearly a translation along one line: the pin is out of reach of double
// precision, not a number to hand on; a little more turn brings it back.
TEST(CrankSide, FarPinIsIllConditioned) {
  const Side side{SideKind::Crank, {0.5, 3}, 0};
  auto poses = [](double turnDeg) {
    return Poses{Pose{{0, 0}, 0}, Pose{{1, 0}, turnDeg}, Pose{{2, 0}, 3 * turnDeg}};
  };
  const double scale = ProblemScale(poses(0), side);
  EXPECT_EQ(SolveSide(poses(1e-9), side, scale).status, SynthesisStatus::IllConditioned);
  const SideResult near = SolveSide(poses(2), side, scale);
  ASSERT_EQ(near.status, SynthesisStatus::Solved);
  testing::ExpectSideCondition(near.solutions[0], scale);
}

TEST(CrankSide, NumbersBeyondDoubleAreNotSolved) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Poses poses = {Pose{{0, 0}, 0}, Pose{{2, 1}, 30}, Pose{{3, 3}, 70}};
  for (Point pivot : {Point{inf, 0}, Point{0, -inf}, Point{nan, 1}}) {
    const Side side{SideKind::Crank, pivot, 0};
    EXPECT_NE(SolveSide(poses, side, ProblemScale(poses, side)).status, SynthesisStatus::Solved);
  }
  Poses bad = poses;
  bad[2].point.y = inf;
  const Side side{SideKind::Crank, {-1, -1}, 0};
  EXPECT_NE(SolveSide(bad, side, ProblemScale(bad, side)).status, SynthesisStatus::Solved);
}

// Body angles that differ by whole turns are the same problem, to the bit.
TEST(CrankSide, AnglesModulo360GiveTheSamePin) {
  const Poses poses = {Pose{{0, 0}, 10}, Pose{{2, 1}, 40}, Pose{{3, 3}, 80}};
  const Poses turned = {Pose{{0, 0}, 370}, Pose{{2, 1}, -320}, Pose{{3, 3}, 80 + 720}};
  const Side side{SideKind::Crank, {-1, -1}, 0};
  const double scale = ProblemScale(poses, side);
  const SideResult a = SolveSide(poses, side, scale);
  const SideResult b = SolveSide(turned, side, scale);
  ASSERT_EQ(a.status, SynthesisStatus::Solved);
  ASSERT_EQ(b.status, SynthesisStatus::Solved);
  EXPECT_EQ(a.solutions[0], b.solutions[0]);
}

}  // namespace
}  // namespace kynex::kinematics
