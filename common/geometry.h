// Plane geometry shared by the solver and both animation stages.
#pragma once

#include "common/shared_state.h"

namespace kynex {

// pi as the record keeps it: 4 * arctan(1), both constants single precision,
// the product widened to double.
double SinglePrecisionPi();

// Direction of the vector (dx, dy) in (-pi, pi]; the zero vector gives 0 and
// the negative x axis +pi. Sets st.pi first: the record takes its pi from the
// first angle a stage works out, and the formulas after it read st.pi.
void AngleOfVector(SharedState& st, const double& dy, const double& dx, double& angle);

}  // namespace kynex
