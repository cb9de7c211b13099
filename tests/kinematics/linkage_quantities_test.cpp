// The textbook's quantities of linkages moved to known crank angles: the
// ground between the pivots, each link's rotation from position 1, and the
// pins' places seen from the body's reference point.
#include "kinematics/linkage_quantities.h"

#include <gtest/gtest.h>

#include <cmath>

#include "known_linkages.h"

namespace kynex::kinematics {
namespace {

using test::DegreesOf;
using test::Rad;

double DirDeg(Point v) { return DegreesOf(std::atan2(v.y, v.x)); }

double Reduced(double deg) {
  double r = std::remainder(deg, 360.0);
  return r <= -180 ? r + 360 : r;
}

TEST(LinkageQuantities, AFourBarsGroundRotationsAndAttachments) {
  test::FourBarDesign d;
  d.rightPivot = {3, 4};  // ground 5
  d.left = 1.5, d.coupler = 4.5, d.right = 3.5;
  // Round from 100 down through 0 to -100, and past -180 to 160: each
  // rotation the turn between the link's two directions.
  for (const std::array<double, 3>& deg :
       {std::array<double, 3>{80, 90, 100}, std::array<double, 3>{100, 0, -100},
        std::array<double, 3>{170, -170, 20}}) {
    d.inputDeg = deg;
    const Linkage l = test::FourBar(d);
    const LinkageQuantities q = QuantitiesOf(l);
    EXPECT_TRUE(q.hasGround);
    EXPECT_NEAR(q.groundLength, 5, 1e-12);
    ASSERT_TRUE(q.leftTurns && q.rightTurns);
    for (int j = 0; j < 2; ++j) {
      EXPECT_NEAR(q.leftRotationDeg[j], Reduced(deg[j + 1] - deg[0]), 1e-9);
      const Point r0 = test::Sub(l.right.pins[0], d.rightPivot);
      const Point rj = test::Sub(l.right.pins[j + 1], d.rightPivot);
      EXPECT_NEAR(q.rightRotationDeg[j], Reduced(DirDeg(rj) - DirDeg(r0)), 1e-9);
      // The body is fixed to the coupler: it turns as the body does.
      EXPECT_NEAR(q.couplerRotationDeg[j], Reduced(l.poses[j + 1].angleDeg - l.poses[0].angleDeg),
                  1e-9);
      EXPECT_GT(q.leftRotationDeg[j], -180);
      EXPECT_LE(q.leftRotationDeg[j], 180);
    }
    // The body's point is arm 2 from the left pin at 0.6 off the coupler.
    const double coupler1 =
        std::atan2(l.right.pins[0].y - l.left.pins[0].y, l.right.pins[0].x - l.left.pins[0].x);
    const Point arm = test::Polar(d.body.arm, coupler1 + d.body.armAngle);
    EXPECT_NEAR(q.leftAttachment.x, -arm.x, 1e-12);
    EXPECT_NEAR(q.leftAttachment.y, -arm.y, 1e-12);
    const Point toRight = test::Sub(l.right.pins[0], l.left.pins[0]);
    EXPECT_NEAR(q.rightAttachment.x, toRight.x - arm.x, 1e-12);
    EXPECT_NEAR(q.rightAttachment.y, toRight.y - arm.y, 1e-12);
  }
}

TEST(LinkageQuantities, ASliderHasNeitherGroundLinkNorRotation) {
  const Linkage l = test::SliderCrank({});  // crank at 20, 50, 70 degrees
  const LinkageQuantities q = QuantitiesOf(l);
  EXPECT_FALSE(q.hasGround);
  EXPECT_TRUE(q.leftTurns);
  EXPECT_FALSE(q.rightTurns);
  EXPECT_NEAR(q.leftRotationDeg[0], 30, 1e-9);
  EXPECT_NEAR(q.leftRotationDeg[1], 50, 1e-9);
}

}  // namespace
}  // namespace kynex::kinematics
