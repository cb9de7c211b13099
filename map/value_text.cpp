/*
 * Formats numbers for narrow places. FieldText makes the padded text of a form field, using Fixed
 * and giving up decimals until it fits, or returns nothing; ShortNumber makes a compact text for
 * display and always returns one. Trimmed takes the padding off again.
 */
#include "map/value_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kynex::map {

namespace {

constexpr int kMostDecimals = 6;

std::string Fixed(double value, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
  std::string s = buf;
  // Without a point, as in 100, the trailing zeros are part of the number and must stay.
  if (s.find('.') != std::string::npos) {
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
  }
  const bool negative = s[0] == '-';
  std::string digits = negative ? s.substr(1) : s;
  if (digits == "0") return "0";  // no minus zero
  // The leading zero is dropped to save a cell: -0.50 ends as -.5.
  if (digits.size() > 1 && digits[0] == '0' && digits[1] == '.') digits.erase(0, 1);
  return (negative ? "-" : "") + digits;
}

}  // namespace

std::optional<std::string> FieldText(double value, double resolution) {
  if (!std::isfinite(value)) return std::nullopt;
  int decimals = kMostDecimals;
  // One decimal more than the cell size calls for: 0.03 gives 3, while 50 gives 0.
  if (resolution > 0 && std::isfinite(resolution))
    decimals =
        std::clamp(static_cast<int>(std::ceil(-std::log10(resolution))) + 1, 0, kMostDecimals);
  // Precision is given up one decimal at a time; a number whose whole part is too long yields
  // nothing.
  for (; decimals >= 0; --decimals) {
    std::string text = Fixed(value, decimals);
    if (static_cast<int>(text.size()) <= kFieldCells) {
      text.resize(kFieldCells, ' ');
      return text;
    }
  }
  return std::nullopt;
}

std::string ShortNumber(double value, int width) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  std::string text;
  // With width 5, 1234567 goes from 1.235e6 through 1.23e6 to 1.2e6. The one-digit text is
  // returned even if it is still too wide.
  for (int digits = 4; digits >= 1; --digits) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*g", digits, value);
    text = buf;
    // "e+06" and "e-06" as "e6" and "e-6".
    if (const std::size_t e = text.find('e'); e != std::string::npos) {
      std::string exponent = text.substr(e + 1);
      const bool negative = exponent[0] == '-';
      exponent.erase(0, exponent.find_first_not_of("+-0"));
      text = text.substr(0, e) + "e" + (negative ? "-" : "") + (exponent.empty() ? "0" : exponent);
    }
    if (static_cast<int>(text.size()) <= width) break;
  }
  return text;
}

std::string Trimmed(const std::string& text) {
  const std::size_t a = text.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  return text.substr(a, text.find_last_not_of(' ') - a + 1);
}

}  // namespace kynex::map
