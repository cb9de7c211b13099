// Number forms of the console: plain numbers and "##.###" pictures.
#include <algorithm>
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

namespace {

// The value rounded to `after` decimals, half away from zero, on the
// shortest decimal that reads back as the value: 0.0625 gives 0.063 and a
// typed 1.0005 gives 1.001, as a person rounds what the screen would show.
std::string RoundedDecimal(double value, int after) {
  after = std::clamp(after, 0, 20);
  char in[400];
  const auto r = std::to_chars(in, in + sizeof in, value, std::chars_format::fixed);
  const char* p = in;
  const bool negative = *p == '-';
  if (negative) ++p;
  // The digits to keep (whole part and `after` decimals) and the next one.
  char digits[420];
  int n = 0;
  const char* q = p;
  while (q < r.ptr && *q != '.') digits[n++] = *q++;
  const int whole = n;
  if (q < r.ptr) ++q;  // the point
  for (int i = 0; i < after; ++i) digits[n++] = q < r.ptr ? *q++ : '0';
  const char next = q < r.ptr ? *q : '0';
  int lead = 0;  // 1 when rounding up carries into a new leading digit
  if (next >= '5') {
    int i = n - 1;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i >= 0)
      ++digits[i];
    else
      lead = 1;
  }
  bool nonzero = lead;
  for (int i = 0; i < n && !nonzero; ++i) nonzero = digits[i] != '0';
  std::string out;
  out.reserve(n + 3);
  if (negative && nonzero) out += '-';  // a value that rounds to zero shows no sign
  if (lead) out += '1';
  out.append(digits, whole);
  if (after > 0) {
    out += '.';
    out.append(digits + whole, after);
  }
  return out;
}

}  // namespace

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
    const std::string rounded = RoundedDecimal(value, point ? after : 0);
    std::snprintf(buf, sizeof buf, "%s%s", rounded.c_str(), point && after == 0 ? "." : "");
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
