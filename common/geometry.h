// Plane geometry shared by the solver and both animation stages.
#pragma once

#include <numbers>

namespace kynex {

// pi as the record keeps it and its angles are worked out with: 4 * arctan(1)
// with both constants in single precision, the product widened to double
// (that is the float nearest pi).
constexpr double kRecordPi = static_cast<double>(static_cast<float>(std::numbers::pi));

// Direction of the vector (dx, dy) in (-kRecordPi, kRecordPi]; the zero
// vector gives 0 and the negative x axis +kRecordPi.
double AngleOfVector(double dy, double dx);

}  // namespace kynex
