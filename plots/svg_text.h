// Texts and numbers as SVG documents take them.
#pragma once

#include <string>
#include <string_view>

namespace kynex::plots {

// Escaped for XML text and attributes; control characters dropped, and a
// byte that is not part of valid UTF-8 replaced by U+FFFD, so that a name
// from a file in another encoding still makes a document that parses.
std::string XmlText(std::string_view text);

// The shortest text that reads back as the same double ("0" for -0).
std::string SvgNumber(double v);

}  // namespace kynex::plots
