// Number forms of the console: plain numbers and "##.###" pictures.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/console.h"

namespace kynex {

std::string Console::FormatNumber(double value) {
  if (std::isnan(value)) return " NaN ";
  if (std::isinf(value)) return value < 0 ? "-Inf " : " Inf ";
  if (value == 0) return " 0 ";
  // The shortest form (at most 16 significant digits) that reads back as
  // the same value.
  char buf[64];
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*G", precision, value);
    if (precision >= 16 || std::strtod(buf, nullptr) == value) break;
  }
  // %G turns to an exponent as soon as the digits run short of the point
  // (10 would read 1E+01); whole numbers below 1E+16 show all their digits.
  if (const char* e = std::strchr(buf, 'E'); e && std::atoi(e + 1) >= 0 && std::atoi(e + 1) < 16)
    std::snprintf(buf, sizeof buf, "%.0f", value);
  std::string s = buf;
  const bool negative = s[0] == '-';
  if (negative) s.erase(0, 1);
  const auto e = s.find('E');
  if (e != std::string::npos) {
    s[e] = 'D';  // double-precision exponent mark
  } else if (s.size() > 1 && s[0] == '0' && s[1] == '.') {
    s.erase(0, 1);  // .5 rather than 0.5
  }
  return (negative ? "-" : " ") + s + " ";
}

std::string Console::FormatPicture(std::string_view picture, double value) {
  int before = 0, after = 0;
  bool point = false;
  for (char c : picture) {
    if (c == '.')
      point = true;
    else if (c == '#')
      (point ? after : before)++;
  }
  const int width = before + (point ? 1 + after : 0);
  char buf[512];
  if (!std::isfinite(value) || std::abs(value) >= 1e300) {
    std::snprintf(buf, sizeof buf, "%G", value);
  } else {
    const auto r = std::to_chars(buf, buf + sizeof buf - 2, value, std::chars_format::fixed,
                                 point ? after : 0);
    char* end = r.ptr;
    if (point && after == 0) *end++ = '.';
    *end = '\0';
  }
  std::string s = buf;
  // No room for the leading zero: ".500" rather than overflowing.
  if (static_cast<int>(s.size()) > width && before == 0 && s.rfind("0.", 0) == 0) s.erase(0, 1);
  if (static_cast<int>(s.size()) > width) return "%" + s;
  return std::string(width - s.size(), ' ') + s;
}

void Console::PrintNumber(double value, bool lineEnd) { PrintText(FormatNumber(value), lineEnd); }

void Console::PrintFormatted(std::string_view picture, double value, bool lineEnd) {
  PrintText(FormatPicture(picture, value), lineEnd);
}

}  // namespace kynex
