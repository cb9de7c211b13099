// Ticks of an axis: steps a reader takes in at a glance, and their labels.
#pragma once

#include <string>
#include <vector>

namespace kynex::plots {

// Steps for ticks across a span, smallest first: for angles (degrees) the
// usual divisions of a turn, else 1, 2 and 5 times a power of ten.
std::vector<double> NiceSteps(bool angles, double span);

// A tick's label with the decimals its step needs; an angle beyond a half
// turn brought into (-180, 180], as the report shows angles.
std::string TickText(double v, double step, bool angles);

// An angle in degrees brought into (-180, 180].
double ReducedDegrees(double d);

}  // namespace kynex::plots
