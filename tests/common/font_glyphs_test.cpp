// The embedded glyphs against code page 437: the box-drawing characters have
// the strokes their names say (a double line is two strokes), the blocks and
// shades cover what they should, and distinct characters look distinct.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/font.h"

namespace kynex {
namespace {

// Strokes leaving a box-drawing glyph through its top, bottom, left and right
// edge (0 none, 1 single, 2 double), from the code page 437 chart.
const std::map<int, std::string> kBoxStrokes = {
    {179, "1100"}, {180, "1110"}, {181, "1120"}, {182, "2210"}, {183, "0210"}, {184, "0120"},
    {185, "2220"}, {186, "2200"}, {187, "0220"}, {188, "2020"}, {189, "2010"}, {190, "1020"},
    {191, "0110"}, {192, "1001"}, {193, "1011"}, {194, "0111"}, {195, "1101"}, {196, "0011"},
    {197, "1111"}, {198, "1102"}, {199, "2201"}, {200, "2002"}, {201, "0202"}, {202, "2022"},
    {203, "0222"}, {204, "2202"}, {205, "0022"}, {206, "2222"}, {207, "1022"}, {208, "2011"},
    {209, "0122"}, {210, "0211"}, {211, "2001"}, {212, "1002"}, {213, "0102"}, {214, "0201"},
    {215, "2211"}, {216, "1122"}, {217, "1010"}, {218, "0101"},
};

// Runs of set pixels along one edge of a glyph.
template <std::size_t H>
int RunsAlong(const std::array<std::uint8_t, H>& g, char edge) {
  std::vector<bool> line;
  if (edge == 't' || edge == 'b') {
    const std::uint8_t row = g[edge == 't' ? 0 : H - 1];
    for (int x = 7; x >= 0; --x) line.push_back((row >> x & 1) != 0);
  } else {
    const int bit = edge == 'l' ? 7 : 0;
    for (std::size_t y = 0; y < H; ++y) line.push_back((g[y] >> bit & 1) != 0);
  }
  int runs = 0;
  for (std::size_t i = 0; i < line.size(); ++i) runs += line[i] && (i == 0 || !line[i - 1]);
  return runs;
}

template <std::size_t H>
void ExpectBoxStrokes(const std::array<std::array<std::uint8_t, H>, 256>& table) {
  for (const auto& [code, strokes] : kBoxStrokes) {
    const auto& g = table[code];
    const std::string seen = {
        static_cast<char>('0' + RunsAlong(g, 't')), static_cast<char>('0' + RunsAlong(g, 'b')),
        static_cast<char>('0' + RunsAlong(g, 'l')), static_cast<char>('0' + RunsAlong(g, 'r'))};
    EXPECT_EQ(seen, strokes) << "code " << code << " (top, bottom, left, right)";
  }
}

TEST(FontGlyphs, BoxDrawingGlyphsHaveTheirStrokes) {
  {
    SCOPED_TRACE("8x14");
    ExpectBoxStrokes(font::kGlyph14);
  }
  {
    SCOPED_TRACE("8x8");
    ExpectBoxStrokes(font::kGlyph8);
  }
}

template <std::size_t H>
double Cover(const std::array<std::uint8_t, H>& g, int x0, int x1, std::size_t y0, std::size_t y1) {
  int set = 0, all = 0;
  for (std::size_t y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x, ++all) set += (g[y] >> (7 - x) & 1) != 0;
  return static_cast<double>(set) / all;
}

template <std::size_t H>
void ExpectBlocks(const std::array<std::array<std::uint8_t, H>, 256>& t) {
  EXPECT_EQ(Cover(t[219], 0, 8, 0, H), 1.0);          // full block
  EXPECT_EQ(Cover(t[220], 0, 8, H / 2 + 1, H), 1.0);  // lower half
  EXPECT_EQ(Cover(t[220], 0, 8, 0, H / 2 - 1), 0.0);
  EXPECT_EQ(Cover(t[223], 0, 8, 0, H / 2 - 1), 1.0);  // upper half
  EXPECT_EQ(Cover(t[223], 0, 8, H / 2 + 1, H), 0.0);
  EXPECT_EQ(Cover(t[221], 0, 3, 0, H), 1.0);  // left half
  EXPECT_EQ(Cover(t[221], 5, 8, 0, H), 0.0);
  EXPECT_EQ(Cover(t[222], 5, 8, 0, H), 1.0);  // right half
  EXPECT_EQ(Cover(t[222], 0, 3, 0, H), 0.0);
  // Light, medium and dark shade, each darker than the one before.
  const double light = Cover(t[176], 0, 8, 0, H), medium = Cover(t[177], 0, 8, 0, H),
               dark = Cover(t[178], 0, 8, 0, H);
  EXPECT_GT(light, 0.1);
  EXPECT_LT(light, medium);
  EXPECT_LT(medium, dark);
  EXPECT_LT(dark, 1.0);
}

TEST(FontGlyphs, BlocksAndShadesCoverTheirPart) {
  ExpectBlocks(font::kGlyph14);
  ExpectBlocks(font::kGlyph8);
}

// In the 8x14 font of the main display every printable character but the
// no-break space (255, blank like the space) has a glyph of its own, so
// nothing shows as another character. The one exception is 127, the house
// sign, which none of the console fonts draws: it shows as "?" (the keyboard
// never types it).
TEST(FontGlyphs, DistinctCharactersLookDistinctOnTheMainDisplay) {
  std::map<std::array<std::uint8_t, 14>, int> first;
  EXPECT_EQ(font::kGlyph14[127], font::kGlyph14['?']);
  for (int code = 33; code < 255; ++code) {
    if (code == 127) continue;
    const auto [it, fresh] = first.emplace(font::kGlyph14[code], code);
    EXPECT_TRUE(fresh) << "code " << code << " looks like code " << it->second;
  }
  EXPECT_EQ(font::kGlyph14[255], font::kGlyph14[32]);
  EXPECT_EQ(font::kUnicode[205], U'\u2550');
  EXPECT_EQ(font::kUnicode[177], U'\u2592');
}

}  // namespace
}  // namespace kynex
