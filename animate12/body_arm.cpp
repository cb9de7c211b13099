#include "animate12/body_arm.h"

#include <cmath>

#include "common/geometry.h"

namespace kynex::animate12 {

BodyArm BodyArmOnCoupler(const SharedState& st) {
  BodyArm arm;
  const double ex = st.bodyX(1) - st.leftMovingPoint[1];
  const double ey = st.bodyY(1) - st.leftMovingPoint[2];
  arm.E = std::sqrt(ex * ex + ey * ey);
  const double armAngle = AngleOfVector(ey, ex);
  arm.epsilon = armAngle - st.couplerAngle[1];
  arm.beta = st.bodyAngle(1) * st.degToRad - st.couplerAngle[1];
  return arm;
}

void KeepBodyArm(animation::SweepRun& run, const BodyArm& arm) {
  run.shownValues.push_back({"bodyArm", arm.E});
  run.shownValues.push_back({"bodyArmAngle", arm.epsilon});
  run.bodyOffsetAngle = arm.beta;
}

}  // namespace kynex::animate12
