// Number forms of the console: plain numbers and "##.###" pictures.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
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
  bool carry = false;  // rounding up carries into a new leading digit
  if (next >= '5') {
    int i = n - 1;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i >= 0)
      ++digits[i];
    else
      carry = true;
  }
  bool nonzero = carry;
  for (int i = 0; i < n && !nonzero; ++i) nonzero = digits[i] != '0';
  std::string out;
  out.reserve(n + 3);
  if (negative && nonzero) out += '-';  // a value that rounds to zero shows no sign
  if (carry) out += '1';
  out.append(digits, whole);
  if (after > 0) {
    out += '.';
    out.append(digits + whole, after);
  }
  return out;
}

// The value in an exponent form with `digits` decimals in its mantissa and
// the exponent as short as it goes: 1.23E6, -4E-7, 1E300.
std::string ExponentForm(double value, int digits) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, digits);
  const std::string s(buf, r.ptr);
  const std::size_t e = s.find('e');
  std::string exponent = s.substr(e + 1);
  const bool negative = exponent[0] == '-';
  exponent.erase(0, 1);  // the sign
  exponent.erase(0, std::min(exponent.find_first_not_of('0'), exponent.size() - 1));
  return s.substr(0, e) + "E" + (negative ? "-" : "") + exponent;
}

}  // namespace

// A value too wide for its picture is still shown within the picture's width,
// so that columns never shift and numbers never touch: with fewer decimals
// first, then in an exponent form, and only when even that can not fit (a
// picture of two or three places) as stars.
std::string Console::FormatPicture(std::string_view picture, double value) {
  int before = 0, after = 0;
  bool point = false;
  for (char c : picture) {
    if (c == '.')
      point = true;
    else if (c == '#')
      (point ? after : before)++;
  }
  const std::size_t width = static_cast<std::size_t>(before + (point ? 1 + after : 0));
  auto fitted = [width](std::string s) -> std::optional<std::string> {
    // No room for a leading zero: ".500" rather than "0.500".
    if (s.size() > width && s.rfind("0.", 0) == 0) s.erase(0, 1);
    if (s.size() > width && s.rfind("-0.", 0) == 0) s.erase(1, 1);
    if (s.size() > width) return std::nullopt;
    return std::string(width - s.size(), ' ') + s;
  };

  if (!std::isfinite(value) || std::abs(value) >= 1e300) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%G", value);
    if (auto shown = fitted(buf)) return *shown;
  } else {
    if (auto shown =
            fitted(RoundedDecimal(value, point ? after : 0) + (point && after == 0 ? "." : "")))
      return *shown;
    for (int decimals = after - 1; decimals >= 0; --decimals)
      if (auto shown = fitted(RoundedDecimal(value, decimals))) return *shown;
  }
  if (std::isfinite(value))
    for (int digits = std::min<int>(static_cast<int>(width), 16); digits >= 0; --digits)
      if (auto shown = fitted(ExponentForm(value, digits))) return *shown;
  return std::string(width, '*');
}

void Console::PrintNumber(double value, bool lineEnd) { PrintText(FormatNumber(value), lineEnd); }

void Console::PrintFormatted(std::string_view picture, double value, bool lineEnd) {
  PrintText(FormatPicture(picture, value), lineEnd);
}

}  // namespace kynex
