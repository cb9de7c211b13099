// Texts and numbers as SVG documents take them.
#pragma once

#include <string>
#include <string_view>

namespace kynex::plots {

// Escaped for XML text and attributes; control characters dropped, and a
// byte that is not part of valid UTF-8 read as Latin-1 (common/utf8_text.h),
// so that a name from a file in another encoding keeps its letters and the
// document still parses.
std::string XmlText(std::string_view text);

// The shortest text that reads back as the same double ("0" for -0).
std::string SvgNumber(double v);

}  // namespace kynex::plots
