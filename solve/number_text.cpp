#include "solve/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kynex::solve {

std::string LengthText(double value, double scale, std::size_t width) {
  char buffer[64];
  const int wanted = 3 - static_cast<int>(std::floor(std::log10(scale > 0 ? scale : 1)));
  for (int decimals = std::clamp(wanted, 3, 12); decimals >= 0; --decimals) {
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value + 0.0);
    if (std::string(buffer) == "-0" ||
        std::string(buffer).find_first_not_of("-0.") == std::string::npos)
      std::snprintf(buffer, sizeof buffer, "%.*f", decimals, 0.0);
    if (std::char_traits<char>::length(buffer) <= width) return buffer;
  }
  std::snprintf(buffer, sizeof buffer, "%.3g", value);
  return buffer;
}

std::string DegreesText(double degrees) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f", degrees + 0.0);
  if (std::string(buffer) == "-0.0") return "0.0";
  return buffer;
}

}  // namespace kynex::solve
