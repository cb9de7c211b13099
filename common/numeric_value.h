// The numeric value of a field text, the one conversion every stage uses.
#pragma once

#include <string_view>

namespace kynex {

// Blanks are skipped, then an optional sign, digits with at most one decimal
// point; reading stops at the first character that cannot continue the
// number. A text without a number gives 0.
double NumericValue(std::string_view text);

}  // namespace kynex
