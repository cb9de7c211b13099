// Texts every sub-command writes alike: a refusal on standard error, and
// numbers in full precision or to six significant digits.
#pragma once

#include <charconv>
#include <cstdio>
#include <iostream>
#include <string>

namespace kynex::cli {

// "kynex: WHY" on standard error; the exit status of a refused command.
inline int Fail(const std::string& why) {
  std::cerr << "kynex: " << why << "\n";
  return 1;
}

// A command that takes three positions so far refuses more in words rather
// than leaving them out.
inline std::string MorePositionsText(int positions, const std::string& command) {
  return "the problem has " + std::to_string(positions) + " positions; kynex " + command +
         " takes three so far (kynex solve and kynex map take them all)";
}
inline int FailMorePositions(const std::string& file, int positions, const std::string& command) {
  return Fail(file + ": " + MorePositionsText(positions, command));
}

// ", lengths in UNIT" after a heading, for a problem that names its unit.
inline std::string LengthsIn(const std::string& unit) {
  return unit.empty() ? std::string() : ", lengths in " + unit;
}

// The shortest text that reads back as the same number.
inline std::string ShortestNumber(double v) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// Six significant digits, and no "-0".
inline std::string SixDigits(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6g", v);
  const std::string s = buf;
  return s == "-0" ? "0" : s;
}

// `text` right-aligned in a column of `width`, or after one blank when wider.
inline std::string Column(const std::string& text, int width = 13) {
  return text.size() >= static_cast<std::size_t>(width)
             ? " " + text
             : std::string(static_cast<std::size_t>(width) - text.size(), ' ') + text;
}

}  // namespace kynex::cli
