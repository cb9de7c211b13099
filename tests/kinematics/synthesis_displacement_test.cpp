#include <gtest/gtest.h>

#include <cmath>

#include "kinematics/displacement.h"
#include "tests/kinematics/synthesis_fixture.h"

namespace kynex::kinematics {
namespace {

using testing::Turned;

TEST(SynthesisAngles, ReduceToHalfOpenTurnExactly) {
  struct Row {
    double deg, reduced;
  };
  const Row rows[] = {{370, 10}, {-350, 10}, {180, 180},  {-180, 180}, {540, 180},
                      {720, 0},  {-720, 0},  {190, -170}, {-190, 170}, {1e-300, 1e-300}};
  for (const Row& r : rows) EXPECT_EQ(ReduceDegrees(r.deg), r.reduced) << r.deg;
  EXPECT_FALSE(std::signbit(ReduceDegrees(-0.0)));
  EXPECT_FALSE(std::signbit(ReduceDegrees(-360.0)));
}

TEST(SynthesisAngles, ComparedModulo360) {
  struct Row {
    double a, b;
    bool same;
  };
  const Row rows[] = {{0, 360, true},    {10, 370, true},   {10, -350, true},
                      {-90, 270, true},  {180, -180, true}, {720, 0, true},
                      {10, 10.5, false}, {90, -90, false},  {0, 1e-9, false}};
  for (const Row& r : rows) EXPECT_EQ(SameAngleDeg(r.a, r.b), r.same) << r.a << " " << r.b;
}

TEST(SynthesisAngles, QuarterTurnsAreExact) {
  struct Row {
    double deg, c, s;
  };
  const Row rows[] = {{0, 1, 0},    {90, 0, 1},    {180, -1, 0}, {-90, 0, -1},
                      {270, 0, -1}, {-180, -1, 0}, {450, 0, 1},  {-270, 0, 1}};
  for (const Row& r : rows) {
    const CosSin cs = CosSinDeg(r.deg);
    EXPECT_EQ(cs.c, r.c) << r.deg;
    EXPECT_EQ(cs.s, r.s) << r.deg;
  }
  EXPECT_EQ(RadiansOf(-180), testing::kPi);
  EXPECT_EQ(RadiansOf(270), -testing::kPi / 2);
}

// Angles equal modulo 360 in all three positions: the body does not turn, and
// the rotation is exactly the identity, so points move by exactly the
// translation.
TEST(SynthesisDisplacement, WholeTurnsAreExactlyTheIdentity) {
  const double sets[][3] = {{0, 360, 720}, {10, 370, -350}, {-720, 0, 1080}};
  for (const auto& angles : sets) {
    const Poses poses = {Pose{{1.25, -3.5}, angles[0]}, Pose{{7.75, 2}, angles[1]},
                         Pose{{-4, 0.5}, angles[2]}};
    const Motion m = BodyMotion(poses);
    for (int i = 2; i <= 3; ++i) {
      const Displacement& d = m.toPosition(i);
      EXPECT_EQ(d.c, 1) << angles[0];
      EXPECT_EQ(d.s, 0) << angles[0];
      EXPECT_EQ(d.cm1, 0) << angles[0];
      EXPECT_EQ(d.chord, 0) << angles[0];
      const Point p{1.25 + 0.5, -3.5 - 0.25};  // differences exact in binary
      const Point moved = d.Apply(p);
      EXPECT_EQ(moved.x, poses[i - 1].point.x + 0.5);
      EXPECT_EQ(moved.y, poses[i - 1].point.y - 0.25);
    }
  }
}

// A body point placed in each pose by plain trigonometry lands where the
// displacement carries it; turns from tiny to beyond a half turn.
TEST(SynthesisDisplacement, CarriesBodyPointsLikeThePoses) {
  const double turns[] = {1e-7, 0.5, 33, 90, 135, 179.5, 180, 250, -100, 725};
  const Point local{2.5, -1.25};
  for (double turn : turns) {
    const Pose first{{3, 4}, 20};
    const Pose other{{-1, 6.5}, 20 + turn};
    const Point p1 = testing::Add(first.point, Turned(local, first.angleDeg));
    const Point expected = testing::Add(other.point, Turned(local, other.angleDeg));
    const Displacement d = BodyDisplacement(first, other);
    const Point got = d.Apply(p1);
    EXPECT_NEAR(got.x, expected.x, 1e-12 * 10) << turn;
    EXPECT_NEAR(got.y, expected.y, 1e-12 * 10) << turn;
    // R - I agrees with R minus the identity.
    const Point v{0.75, -2};
    const Point turned = d.Turn(v);
    const Point rotated = d.Rotate(v);
    EXPECT_NEAR(turned.x, rotated.x - v.x, 1e-15 * 4) << turn;
    EXPECT_NEAR(turned.y, rotated.y - v.y, 1e-15 * 4) << turn;
    EXPECT_NEAR(std::hypot(turned.x, turned.y), d.chord * std::hypot(v.x, v.y), 1e-15 * 8) << turn;
  }
}

// For a tiny turn cos - 1 must keep its digits: it is what R - I is made of.
TEST(SynthesisDisplacement, TinyTurnKeepsCosMinusOne) {
  for (double turnDeg : {1e-9, 1e-5, 0.01, 1.0}) {
    const double t = testing::Rad(turnDeg);
    const double series = -t * t / 2 + t * t * t * t / 24;  // cos t - 1, t small
    const Displacement d = BodyDisplacement(Pose{{0, 0}, 0}, Pose{{1, 1}, turnDeg});
    EXPECT_NEAR(d.cm1 / series, 1, 1e-9) << turnDeg;
  }
}

}  // namespace
}  // namespace kynex::kinematics
