#include "kinematics/slider_side.h"

#include <gtest/gtest.h>

#include <cmath>

#include "kinematics/problem_scale.h"
#include "kinematics/solve_side.h"
#include "tests/kinematics/synthesis_fixture.h"

namespace kynex::kinematics {
namespace {

using testing::Circle;
using testing::KnownCase;
using testing::KnownLinkage;
using testing::kPi;

struct SliderOf {
  int caseNumber;
  Hand hand;
};
const SliderOf kSliders[] = {{2, Hand::Right}, {3, Hand::Left}, {4, Hand::Left}, {4, Hand::Right}};

SideResult Solve(const Poses& poses, const Side& side) {
  return SolveSide(poses, side, ProblemScale(poses, side));
}

void ExpectPins(const SideSolution& s, const std::array<Point, 3>& pins, double tolerance) {
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(s.pins[i].x, pins[i].x, tolerance) << "position " << i + 1;
    EXPECT_NEAR(s.pins[i].y, pins[i].y, tolerance) << "position " << i + 1;
  }
}

// The guide angle of each slider of the known linkages (case 4's left guide
// is vertical) brings back its pins; the solution keeps the typed direction.
TEST(GuideAngleSide, RecoversTheSlidersOfKnownLinkages) {
  for (const SliderOf& sl : kSliders) {
    SCOPED_TRACE(::testing::Message()
                 << "case " << sl.caseNumber << (sl.hand == Hand::Left ? " left" : " right"));
    const KnownLinkage k = KnownCase(sl.caseNumber);
    const testing::Path& path = sl.hand == Hand::Left ? k.left : k.right;
    const auto& pins = sl.hand == Hand::Left ? k.leftPins : k.rightPins;
    const Side side{SideKind::GuideAngle, {}, path.guideDeg};
    const double scale = ProblemScale(k.poses, side);
    const SideResult r = SolveSide(k.poses, side, scale);
    ASSERT_EQ(r.status, SynthesisStatus::Solved);
    ASSERT_EQ(r.count, 1);
    ExpectPins(r.solutions[0], pins, 1e-12 * scale);
    EXPECT_NEAR(r.solutions[0].guideAngle, testing::Rad(path.guideDeg), 1e-15);
    testing::ExpectSideCondition(r.solutions[0], scale);
    testing::ExpectCarriedByBody(k.poses, r.solutions[0], scale);
  }
}

// Straight up and straight down are ordinary directions here; a guide typed
// a whole turn or a half turn on is the same line.
TEST(GuideAngleSide, VerticalGuidesInEveryForm) {
  const KnownLinkage k = KnownCase(4);  // left guide at 90 degrees
  const SideResult up = Solve(k.poses, {SideKind::GuideAngle, {}, 90});
  ASSERT_EQ(up.status, SynthesisStatus::Solved);
  const double scale = ProblemScale(k.poses, {SideKind::GuideAngle, {}, 90});
  EXPECT_NEAR(up.solutions[0].pins[1].x, up.solutions[0].pins[0].x, 1e-12 * scale);
  EXPECT_NEAR(up.solutions[0].pins[2].x, up.solutions[0].pins[0].x, 1e-12 * scale);
  EXPECT_EQ(up.solutions[0].guideAngle, kPi / 2);
  struct Row {
    double deg, radians;
  };
  const Row rows[] = {{450, kPi / 2}, {-270, kPi / 2}, {-90, -kPi / 2}, {270, -kPi / 2}};
  for (const Row& r : rows) {
    const SideResult s = Solve(k.poses, {SideKind::GuideAngle, {}, r.deg});
    ASSERT_EQ(s.status, SynthesisStatus::Solved) << r.deg;
    EXPECT_EQ(s.solutions[0].pins, up.solutions[0].pins) << r.deg;
    EXPECT_EQ(s.solutions[0].guideAngle, r.radians) << r.deg;
  }
}

// A body angle that repeats (modulo 360) fixes the guide itself: a typed
// guide angle then leaves the pin undetermined or impossible.
TEST(GuideAngleSide, RepeatedBodyAngleIsSingular) {
  const double sets[][3] = {{20, 50, 20}, {20, 20, 50}, {20, 50, 380}, {20, 50, 50}, {0, 360, 720}};
  for (const auto& a : sets) {
    const Poses poses = {Pose{{0, 0}, a[0]}, Pose{{2, 1}, a[1]}, Pose{{3, 3}, a[2]}};
    for (double guide : {0.0, 35.0, 90.0}) {
      const SideResult r = Solve(poses, {SideKind::GuideAngle, {}, guide});
      EXPECT_EQ(r.status, SynthesisStatus::Singular) << a[0] << " " << a[1] << " " << a[2];
      EXPECT_EQ(r.count, 0);
    }
  }
}

// Fixing x (or y) of the pin meets the circle of pins whose three positions
// are collinear, worked out here from the poles of the body's displacements:
// two roots, ascending, where the line crosses the circle; none beyond it.
TEST(PinCoordinateSide, BothRootsOnTheSliderPointCircle) {
  const Poses poses = {Pose{{0, 0}, 0}, Pose{{2, 1}, 30}, Pose{{3, 3}, 70}};
  const Circle c = testing::SliderPointCircle(poses);
  const double R = c.radius;
  struct Row {
    SideKind kind;
    double given;
    double low, high;  // expected free coordinate of the two roots
  };
  const Row rows[] = {
      {SideKind::PinX, c.centre.x, c.centre.y - R, c.centre.y + R},
      {SideKind::PinX, c.centre.x + 0.6 * R, c.centre.y - 0.8 * R, c.centre.y + 0.8 * R},
      {SideKind::PinX, c.centre.x - 0.28 * R, c.centre.y - 0.96 * R, c.centre.y + 0.96 * R},
      {SideKind::PinY, c.centre.y, c.centre.x - R, c.centre.x + R},
      {SideKind::PinY, c.centre.y - 0.6 * R, c.centre.x - 0.8 * R, c.centre.x + 0.8 * R},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << testing::KindName(row.kind) << " " << row.given);
    const Side side{row.kind, {}, row.given};
    const double scale = ProblemScale(poses, side);
    const SideResult r = SolveSide(poses, side, scale);
    ASSERT_EQ(r.status, SynthesisStatus::Solved);
    ASSERT_EQ(r.count, 2);
    const bool x = row.kind == SideKind::PinX;
    for (int i = 0; i < 2; ++i) {
      const SideSolution& s = r.solutions[i];
      EXPECT_EQ(s.kind, row.kind);
      EXPECT_EQ(x ? s.pins[0].x : s.pins[0].y, row.given);  // the typed coordinate, exactly
      EXPECT_NEAR(x ? s.pins[0].y : s.pins[0].x, i == 0 ? row.low : row.high, 1e-9 * scale);
      testing::ExpectSideCondition(s, scale);
      testing::ExpectCarriedByBody(poses, s, scale);
    }
  }
}

TEST(PinCoordinateSide, NoRootBeyondTheCircle) {
  const Poses poses = {Pose{{0, 0}, 0}, Pose{{2, 1}, 30}, Pose{{3, 3}, 70}};
  const Circle c = testing::SliderPointCircle(poses);
  const Side sides[] = {{SideKind::PinX, {}, c.centre.x + 1.5 * c.radius},
                        {SideKind::PinX, {}, c.centre.x - 1.01 * c.radius},
                        {SideKind::PinY, {}, c.centre.y - 2 * c.radius}};
  for (const Side& side : sides) {
    const SideResult r = Solve(poses, side);
    EXPECT_EQ(r.status, SynthesisStatus::NoRealRoot)
        << testing::KindName(side.kind) << " " << side.value;
    EXPECT_EQ(r.count, 0);
  }
}

// The line just touching the circle: one (double) root at the touching
// point, whose place only half the digits fix.
TEST(PinCoordinateSide, TangentLineGivesOneRoot) {
  const Poses poses = {Pose{{0, 0}, 0}, Pose{{2, 1}, 30}, Pose{{3, 3}, 70}};
  const Circle c = testing::SliderPointCircle(poses);
  struct Row {
    SideKind kind;
    double given;
    Point touch;
  };
  const Row rows[] = {{SideKind::PinX, c.centre.x + c.radius, {c.centre.x + c.radius, c.centre.y}},
                      {SideKind::PinY, c.centre.y - c.radius, {c.centre.x, c.centre.y - c.radius}}};
  for (const Row& row : rows) {
    const Side side{row.kind, {}, row.given};
    const double scale = ProblemScale(poses, side);
    const SideResult r = SolveSide(poses, side, scale);
    ASSERT_EQ(r.status, SynthesisStatus::Solved) << testing::KindName(row.kind);
    ASSERT_EQ(r.count, 1) << testing::KindName(row.kind);
    EXPECT_NEAR(r.solutions[0].pins[0].x, row.touch.x, 1e-6 * scale);
    EXPECT_NEAR(r.solutions[0].pins[0].y, row.touch.y, 1e-6 * scale);
  }
}

// Each slider of the known linkages, typed by its pin's x or y in position
// 1: one of the roots is the linkage's pin, the other a slider of its own.
TEST(PinCoordinateSide, OneRootIsTheKnownPin) {
  for (const SliderOf& sl : kSliders) {
    for (SideKind kind : {SideKind::PinX, SideKind::PinY}) {
      SCOPED_TRACE(::testing::Message()
                   << "case " << sl.caseNumber << (sl.hand == Hand::Left ? " left " : " right ")
                   << testing::KindName(kind));
      const KnownLinkage k = KnownCase(sl.caseNumber);
      const auto& pins = sl.hand == Hand::Left ? k.leftPins : k.rightPins;
      const Side side{kind, {}, kind == SideKind::PinX ? pins[0].x : pins[0].y};
      const double scale = ProblemScale(k.poses, side);
      const SideResult r = SolveSide(k.poses, side, scale);
      ASSERT_EQ(r.status, SynthesisStatus::Solved);
      ASSERT_GE(r.count, 1);
      const NearestPin near = NearestSolution(r, pins[0], scale);
      ASSERT_GE(near.index, 0);
      EXPECT_LT(near.relativeDistance, 1e-12);
      const SideSolution& s = r.solutions[static_cast<unsigned>(near.index)];
      ExpectPins(s, pins, 1e-12 * scale);
      const testing::Path& path = sl.hand == Hand::Left ? k.left : k.right;
      // Pin 1 towards pin 2 runs along the guide, one way or the other.
      EXPECT_NEAR(std::sin(s.guideAngle - testing::Rad(path.guideDeg)), 0, 1e-12);
      for (int i = 0; i < r.count; ++i) {
        const Point p = r.solutions[i].pins[0];
        EXPECT_EQ(kind == SideKind::PinX ? p.x : p.y, side.value);  // the typed coordinate, exactly
        testing::ExpectSideCondition(r.solutions[i], scale);
        testing::ExpectCarriedByBody(k.poses, r.solutions[i], scale);
      }
    }
  }
}

// A body that barely turns while it moves along x: the circle of slider
// points is huge, one root lies by the body (a pin known to run on the x
// axis), the other out of reach. Given its y, the near root keeps its digits.
// Given its x, the free y only moves the pins along their own line, to second
// order in the turn: the rounding of the data moves that root by some 1e-6
// spans, and the side says so.
TEST(PinCoordinateSide, BarelyTurningBody) {
  const double along[] = {0.5, 1.7, 2.9};
  const double turns[] = {0, 1e-4, 2.5e-4};
  const Point offset{-0.75, 1.5};  // the reference point from the pin, in the body
  Poses poses;
  for (int i = 0; i < 3; ++i)
    poses[i] = {testing::Add({along[i], 0}, testing::Turned(offset, turns[i])), turns[i]};

  const Side byY{SideKind::PinY, {}, 0};
  const double scale = ProblemScale(poses, byY);
  const SideResult r = SolveSide(poses, byY, scale);
  ASSERT_EQ(r.status, SynthesisStatus::Solved);
  const NearestPin near = NearestSolution(r, {along[0], 0}, scale);
  ASSERT_GE(near.index, 0);
  const SideSolution& s = r.solutions[static_cast<unsigned>(near.index)];
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(s.pins[i].x, along[i], 1e-9 * scale) << "position " << i + 1;
    EXPECT_NEAR(s.pins[i].y, 0, 1e-9 * scale) << "position " << i + 1;
  }

  const SideResult byX = Solve(poses, {SideKind::PinX, {}, along[0]});
  EXPECT_EQ(byX.status, SynthesisStatus::IllConditioned);
  EXPECT_EQ(byX.count, 0);
}

// Positions 2 and 3 at the same angle (or position 2 at position 1's): the
// circle opens into a line, the quadratic loses its square term, and the one
// finite root remains; the other has gone to infinity.
TEST(PinCoordinateSide, RepeatedAngleLeavesOneFiniteRoot) {
  const double sets[][3] = {{10, 45, 45}, {10, 45, 405}, {10, 10, 70}, {10, -350, 70}};
  for (const auto& a : sets) {
    const Poses poses = {Pose{{0, 0}, a[0]}, Pose{{2, 1}, a[1]}, Pose{{3, 3}, a[2]}};
    for (SideKind kind : {SideKind::PinX, SideKind::PinY}) {
      SCOPED_TRACE(::testing::Message()
                   << a[0] << " " << a[1] << " " << a[2] << " " << testing::KindName(kind));
      const Side side{kind, {}, 1.5};
      const double scale = ProblemScale(poses, side);
      const SideResult r = SolveSide(poses, side, scale);
      ASSERT_EQ(r.status, SynthesisStatus::Solved);
      ASSERT_EQ(r.count, 1);
      testing::ExpectSideCondition(r.solutions[0], scale);
      testing::ExpectCarriedByBody(poses, r.solutions[0], scale);
    }
  }
}

TEST(PinCoordinateSide, EqualPositionsAndPureTranslations) {
  const Pose p1{{0, 0}, 0}, p2{{2, 1}, 30}, p3{{3, 3}, 70};
  struct Row {
    const char* what;
    Poses poses;
    SynthesisStatus status;
  };
  const Row rows[] = {
      {"positions 1 and 2 equal", {p1, p1, p3}, SynthesisStatus::Singular},
      {"positions 2 and 3 equal", {p1, p2, p2}, SynthesisStatus::Singular},
      {"positions 1 and 3 a whole turn apart",
       {p1, p2, Pose{p1.point, 720}},
       SynthesisStatus::Singular},
      {"positions 1 and 2 a rounding apart",
       {Pose{{1, 1}, 20}, Pose{{1 + 0x1p-52, 1}, 20}, p3},
       SynthesisStatus::Singular},
      {"translation along one line",
       {Pose{{0, 0}, 5}, Pose{{1, 0.5}, 5}, Pose{{3, 1.5}, 365}},
       SynthesisStatus::Singular},
      // Every pin moves along the same triangle: never in a line.
      {"translation off a line",
       {Pose{{0, 0}, 5}, Pose{{1, 0.5}, 5}, Pose{{3, -1.5}, 5}},
       SynthesisStatus::NoRealRoot},
  };
  for (const Row& row : rows)
    for (SideKind kind : {SideKind::PinX, SideKind::PinY}) {
      const SideResult r = Solve(row.poses, {kind, {}, 0.75});
      EXPECT_EQ(r.status, row.status) << row.what << ", " << testing::KindName(kind);
      EXPECT_EQ(r.count, 0) << row.what;
    }
}

// The pole of positions 1 and 2 is a root for its own x: that pin does not
// move from 1 to 2, so its guide runs from position 1 towards 3.
TEST(PinCoordinateSide, PinThatStaysFromPosition1To2TakesItsGuideFrom3) {
  const Poses poses = {Pose{{0, 0}, 0}, Pose{{2, 1}, 30}, Pose{{3, 3}, 70}};
  const Point pole = testing::Pole(poses, 0, 1);
  const Side side{SideKind::PinX, {}, pole.x};
  const double scale = ProblemScale(poses, side);
  const SideResult r = SolveSide(poses, side, scale);
  ASSERT_EQ(r.status, SynthesisStatus::Solved);
  const NearestPin near = NearestSolution(r, pole, scale);
  ASSERT_GE(near.index, 0);
  ASSERT_LT(near.relativeDistance, 1e-9);
  const SideSolution& s = r.solutions[static_cast<unsigned>(near.index)];
  // Position 3 of the pole, placed by the poses themselves.
  const Point local = testing::Turned(testing::Sub(pole, poses[0].point), -poses[0].angleDeg);
  const Point third = testing::Add(poses[2].point, testing::Turned(local, poses[2].angleDeg));
  const Point d = testing::Sub(third, pole);
  EXPECT_NEAR(s.guideAngle, std::atan2(d.y, d.x), 1e-9);
}

// Whole turns added to body angles change nothing, to the bit.
TEST(PinCoordinateSide, AnglesModulo360GiveTheSameRoots) {
  const Poses poses = {Pose{{0, 0}, 10}, Pose{{2, 1}, 40}, Pose{{3, 3}, 80}};
  const Poses turned = {Pose{{0, 0}, -350}, Pose{{2, 1}, 400}, Pose{{3, 3}, 80 - 1080}};
  const Circle c = testing::SliderPointCircle(poses);
  for (SideKind kind : {SideKind::PinX, SideKind::PinY, SideKind::GuideAngle}) {
    const double given = kind == SideKind::PinX   ? c.centre.x
                         : kind == SideKind::PinY ? c.centre.y
                                                  : 1.25;
    const Side side{kind, {}, given};
    const SideResult a = Solve(poses, side);
    const SideResult b = Solve(turned, side);
    ASSERT_EQ(a.status, SynthesisStatus::Solved) << testing::KindName(kind);
    ASSERT_EQ(a.count, b.count);
    for (int i = 0; i < a.count; ++i)
      EXPECT_EQ(a.solutions[i], b.solutions[i]) << testing::KindName(kind);
  }
}

}  // namespace
}  // namespace kynex::kinematics
