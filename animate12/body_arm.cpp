/*
 * Measures in body position 1 how the body sits on the coupler, and stores the result in the sweep
 * run for the later passes.
 */
#include "animate12/body_arm.h"

#include <cmath>

#include "common/geometry.h"

namespace kynex::animate12 {

BodyArm BodyArmOnCoupler(const animation::SolvedLinkage& s) {
  BodyArm arm;
  const double ex = s.bodyX(1) - s.leftMovingPoint[1];
  const double ey = s.bodyY(1) - s.leftMovingPoint[2];
  arm.E = std::sqrt(ex * ex + ey * ey);
  const double armAngle = AngleOfVector(ey, ex);
  arm.epsilon = armAngle - s.couplerAngle[1];
  // The body angle is converted by degToRad first, because the coupler angle is subtracted without
  // conversion.
  arm.beta = s.bodyAngle(1) * s.degToRad - s.couplerAngle[1];
  return arm;
}

void KeepBodyArm(animation::SweepRun& run, const BodyArm& arm) {
  run.shownValues.push_back({"bodyArm", arm.E});
  run.shownValues.push_back({"bodyArmAngle", arm.epsilon});
  run.bodyOffsetAngle = arm.beta;
}

}  // namespace kynex::animate12
