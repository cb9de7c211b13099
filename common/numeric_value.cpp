/*
 * Filters a field's text into a plain decimal string for strtod to convert, so "1 2.5x" gives
 * 12.5.
 */
#include "common/numeric_value.h"

#include <cstdlib>
#include <string>

namespace kynex {

double NumericValue(std::string_view text) {
  std::string number;
  bool seenDigit = false, seenPoint = false, seenSign = false;
  for (char c : text) {
    if (c == ' ' || c == '\t') continue;  // blanks anywhere are skipped
    // A sign counts only before the first digit or point: "3-4" stops at the minus and gives 3.
    if ((c == '-' || c == '+') && number.empty() && !seenSign) {
      seenSign = true;
      number += c;
    } else if (c >= '0' && c <= '9') {
      seenDigit = true;
      number += c;
    } else if (c == '.' && !seenPoint) {
      seenPoint = true;
      number += c;
    } else {
      break;
    }
  }
  if (!seenDigit) return 0;
  return std::strtod(number.c_str(), nullptr);
}

}  // namespace kynex
