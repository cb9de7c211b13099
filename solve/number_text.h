// Lengths as the solver's own additions show them: to a fixed share of the
// problem's size, so that a problem typed in other units reads alike.
#pragma once

#include <cstddef>
#include <string>

namespace kynex::solve {

// `value` with enough decimals to show a thousandth of `scale` (at least 3),
// fewer when that is wider than `width`, an exponent form when even no
// decimals fit.
std::string LengthText(double value, double scale, std::size_t width = 16);

// An angle in degrees with one decimal.
std::string DegreesText(double degrees);

}  // namespace kynex::solve
