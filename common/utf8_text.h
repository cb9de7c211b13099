// Text from outside (a file name is any bytes) made valid UTF-8 for the
// files that must hold UTF-8 (SVG, JSON, CSV).
#pragma once

#include <string>
#include <string_view>

namespace kynex {

// The text with its valid UTF-8 kept and every byte that is not part of a
// valid sequence read as Latin-1 (the likeliest meaning of a lone byte
// above 127 in a file name), so that nothing is lost and the result is
// valid UTF-8.
std::string Utf8Text(std::string_view bytes);

}  // namespace kynex
