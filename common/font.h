// The console font, embedded at build time from a Debian console font and
// indexed by code page 437.
#pragma once

#include <array>
#include <cstdint>

namespace kynex::font {

extern const std::array<std::array<std::uint8_t, 14>, 256> kGlyph14;  // 8x14, bit 7 leftmost
extern const std::array<std::array<std::uint8_t, 8>, 256> kGlyph8;    // 8x8
extern const std::array<char32_t, 256> kUnicode;                      // what each code shows

}  // namespace kynex::font
