#include "animation/angle_match.h"

#include <cmath>

#include "kinematics/angles.h"

namespace kynex::animation {

double ReduceAngle(const SharedState& st, double angle) {
  return kinematics::ReducedAngle(angle, st.pi);
}

bool AnglesMatch(const SharedState& st, double a, double b, double t) {
  return std::fabs(ReduceAngle(st, a - b)) < t;
}

bool AnglesMismatch(const SharedState& st, double a, double b, double t) {
  return std::fabs(ReduceAngle(st, a - b)) > t;
}

}  // namespace kynex::animation
