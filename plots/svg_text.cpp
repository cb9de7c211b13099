/*
 * Prepares texts and numbers for SVG markup.
 */
#include "plots/svg_text.h"

#include <charconv>

#include "common/utf8_text.h"

namespace kynex::plots {

std::string XmlText(std::string_view text) {
  std::string out;
  // Going byte by byte is enough: the bytes of a multi-byte UTF-8 character are 128 or more, so
  // none matches an escaped character.
  for (const char c : Utf8Text(text)) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        // Control characters have no place in XML 1.0 text.
        if (static_cast<unsigned char>(c) >= 32 || c == '\t') out += c;
    }
  }
  return out;
}

std::string SvgNumber(double v) {
  // Also true for -0, which to_chars would write as "-0".
  if (v == 0) return "0";
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

}  // namespace kynex::plots
