// How each shade of a map looks: a colour of the 16-colour palette on the
// 640x350 display, a hatch pattern on the two-colour 640x200 one, and its
// line in the legend.
#pragma once

#include <array>
#include <cstdint>

#include "map/map_candidates.h"

namespace kynex::map {

// Greens for a linkage that works, brighter for a better transmission; a
// colour of its own for each failure.
inline constexpr std::array<int, kShadeCount> kShadeColour = {10, 2, 3, 5, 4, 6, 8};
inline constexpr int kBlankColour = 0;

// 4x4 tiles, one row per entry, bit 3 the leftmost pixel: from solid for a
// linkage that works well down to a few dots for none.
inline constexpr std::array<std::array<std::uint8_t, 4>, kShadeCount> kShadeHatch = {{
    {0xF, 0xF, 0xF, 0xF},  // works, 40 degrees or more: solid
    {0xE, 0xB, 0xE, 0xB},  // works, 20 to 40: three pixels in four
    {0xA, 0x5, 0xA, 0x5},  // works, below 20: a checkerboard
    {0xF, 0x0, 0x0, 0x0},  // two-modes: level lines
    {0x8, 0x4, 0x2, 0x1},  // jams: slanting lines
    {0x8, 0x8, 0x8, 0x8},  // order: upright lines
    {0x0, 0x0, 0x2, 0x0},  // none: sparse dots
}};

// Whether the pixel (x, y) of the screen is lit in a shade's hatch.
inline bool HatchLit(Shade s, int x, int y) {
  return (kShadeHatch[static_cast<int>(s)][static_cast<unsigned>(y) & 3u] >>
          (3 - (static_cast<unsigned>(x) & 3u))) &
         1u;
}

// The legend's lines, at most 16 characters.
inline constexpr std::array<const char*, kShadeCount> kShadeLegend = {
    "works >=40 deg", "works 20-40 deg", "works <20 deg", "two-modes",
    "jams",           "order",           "no solution"};
// What the degrees of the works lines are.
inline constexpr const char* kLegendNote1 = "deg: the least";
inline constexpr const char* kLegendNote2 = "transmission";

}  // namespace kynex::map
