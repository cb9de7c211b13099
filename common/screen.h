// What the console's screen is made of: its modes, its character cells and
// pixels, and the finished picture a display shows.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "kinematics/types.h"

namespace kynex {

constexpr int kRows = 25;
constexpr int kCols = 80;
constexpr int kPixelWidth = 640;
constexpr int kMaxPixelHeight = 350;

// Screen modes: text 80x25; graphics 640x350 in 16 colours with pages 0 and
// 1; graphics 640x200 in two colours.
constexpr int kModeText = 0;
constexpr int kModeEga = 9;
constexpr int kModeCga = 2;

enum class ClearRegion { All, GraphicsViewport, TextViewport };
enum class LineShape { Line, Box, FilledBox };
constexpr int kNoColour = -1;
constexpr std::uint16_t kSolid = 0xFFFF;

struct Cell {
  std::uint8_t code = ' ';
  std::uint8_t fg = 7;
  std::uint8_t bg = 0;
  bool blink = false;
  bool operator==(const Cell&) const = default;
};

// A page: pixels (palette indices) and the character cells printed on it.
struct Page {
  std::array<std::uint8_t, kPixelWidth * kMaxPixelHeight> pixels{};
  std::array<std::array<Cell, kCols + 1>, kRows + 1> cells{};  // [row][col], 1-based
};

// The plane's point, the same for the screen's world coordinates and the
// kinematics core.
using Point = kinematics::Point;

// The 16 standard colours by name: the numbers the console's colour
// arguments take, indices into kEgaPalette.
namespace colour {
inline constexpr int kBlack = 0, kBlue = 1, kGreen = 2, kCyan = 3, kRed = 4, kMagenta = 5,
                     kBrown = 6, kLightGrey = 7, kDarkGrey = 8, kLightBlue = 9, kLightGreen = 10,
                     kLightCyan = 11, kLightRed = 12, kLightMagenta = 13, kYellow = 14, kWhite = 15;
}  // namespace colour

// The 16 standard colours as 0xRRGGBB.
extern const std::array<std::uint32_t, 16> kEgaPalette;

// A finished picture of the visible page, ready to show or save.
struct Picture {
  int width = kPixelWidth;
  int height = kMaxPixelHeight;
  std::vector<std::uint32_t> rgb;  // width*height, 0xRRGGBB
};

}  // namespace kynex
