// A value as the text a 7-cell field of the form takes.
#pragma once

#include <optional>
#include <string>

namespace kynex::map {

inline constexpr int kFieldCells = 7;

// The value in the form's number form — digits, a point and a minus sign, no
// zero before the point, no trailing zeros, no exponent — rounded to enough
// decimals to resolve a tenth of `resolution` (at most 6), fewer where the
// field would overflow, padded with blanks to 7 cells. Nothing when even the
// whole number does not fit, or the value is not finite.
std::optional<std::string> FieldText(double value, double resolution);

// A number for a status row, in at most `width` cells (at least 7): four
// significant digits, fewer where they would not fit, an exponent written
// short ("1.235e6", "-2e-9"). Non-finite values read "nan", "inf", "-inf".
std::string ShortNumber(double value, int width = kFieldCells);

// The text without its padding.
std::string Trimmed(const std::string& text);

}  // namespace kynex::map
