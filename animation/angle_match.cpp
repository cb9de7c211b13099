/*
 * Compares angles through their reduced difference, so 3.1 and -3.1, about 0.083 apart across the
 * half turn, match within 0.1.
 */
#include "animation/angle_match.h"

#include <cmath>

#include "common/geometry.h"
#include "kinematics/angles.h"

namespace kynex::animation {

double ReduceAngle(double angle) { return kinematics::ReducedAngle(angle, kRecordPi); }

bool AnglesMatch(double a, double b, double t) { return std::fabs(ReduceAngle(a - b)) < t; }

bool AnglesMismatch(double a, double b, double t) { return std::fabs(ReduceAngle(a - b)) > t; }

}  // namespace kynex::animation
