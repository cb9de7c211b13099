// Comparing computed angles with the solver's: the angles of a sweep may lie
// outside (-pi, pi], so they are compared through their difference reduced
// by whole turns.
#pragma once

#include "common/shared_state.h"

namespace kynex::animation {

// Tolerance of the mode test and of most sweep checks.
constexpr double kAngleTolerance = 0.001;
// Tolerance of the sweep checks of a right-driven four-bar.
constexpr double kLooseAngleTolerance = 0.1;

// `angle` reduced to (-pi, pi] by adding or subtracting whole turns, with the
// record's pi.
double ReduceAngle(double angle);

// |reduced(a - b)| < t.
bool AnglesMatch(double a, double b, double t);
// |reduced(a - b)| > t. A difference of exactly t is neither a match nor a
// mismatch.
bool AnglesMismatch(double a, double b, double t);

}  // namespace kynex::animation
