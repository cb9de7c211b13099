// Text on the console: number forms, the text viewport, cells and colours.
#include <gtest/gtest.h>

#include "common/console.h"
#include "tests/support/consoles.h"
#include "tests/support/screen_text.h"

namespace kynex {
namespace {

struct ConsoleFixture : ::testing::Test, test::HeadlessConsole {
  std::string Row(int row) {
    std::string s;
    // ReadCell counts rows and columns from 1, and works in text and graphics modes alike, so the
    // string index is always one less than the column.
    for (int c = 1; c <= kCols; ++c) s += static_cast<char>(con.ReadCell(row, c));
    return s;
  }
  // The whole screen as text (the tests print plain ASCII).
  test::ScreenRows Rows() {
    test::ScreenRows rows;
    for (int r = 1; r <= kRows; ++r) rows[r - 1] = Row(r);
    return rows;
  }
};

// A number that is not negative has a blank where the minus would stand. The zero before a decimal
// point is dropped, so 0.5 becomes " .5 ". Whole numbers are written out up to the sixteen digits
// of 1e15; 1e16 takes the exponent form with a D.
TEST(NumberForms, PlainNumbersHaveASignPlaceAndATrailingBlank) {
  const struct {
    double value;
    const char* shown;
  } cases[] = {{0, " 0 "},        {7, " 7 "},       {-7, "-7 "},      {12, " 12 "},
               {0.5, " .5 "},     {-0.25, "-.25 "}, {1.5, " 1.5 "},   {123456, " 123456 "},
               {10, " 10 "},      {-50, "-50 "},    {1200, " 1200 "}, {1e15, " 1000000000000000 "},
               {1e16, " 1D+16 "}, {1e20, " 1D+20 "}};
  for (const auto& c : cases) EXPECT_EQ(Console::FormatNumber(c.value), c.shown) << c.value;
}

// The result is as wide as the picture, with the minus taking one of the digit places. Halves
// round away from zero, 0.0625 to 0.063 and 2.25 to 2.3. A carry may use up the free place, as
// 9.9995 does in becoming 10.000, and a negative value that rounds to zero loses its sign.
TEST(NumberForms, PicturesRoundAndAlignRight) {
  const struct {
    const char* picture;
    double value;
    const char* shown;
  } cases[] = {
      {"##.###", 1.23456, " 1.235"}, {"##.###", -1.5, "-1.500"},    {"##.###", 0.5, " 0.500"},
      {"##.###", 12.3456, "12.346"}, {"##.###", 0.0004, " 0.000"},  {"####.#", 180, " 180.0"},
      {"####.#", -45.06, " -45.1"},  {"###.###", 180, "180.000"},   {"####.###", -12.5, " -12.500"},
      {"##.###", 0.0625, " 0.063"},  {"####.#", 2.25, "   2.3"},    {"##.###", 1.0005, " 1.001"},
      {"##.###", -0.0625, "-0.063"}, {"##.###", -0.0004, " 0.000"}, {"##.###", 9.9995, "10.000"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Console::FormatPicture(c.picture, c.value), c.shown) << c.picture << " " << c.value;
}

// Too wide for the picture: the same width, fewer decimals first, then an
// exponent form; never a sign of overflow that shifts the columns.
TEST(NumberForms, ValuesTooWideForThePictureKeepItsWidth) {
  // 99.9996 with three decimals would be 100.000, seven characters for six places, so one decimal
  // goes and 100.00 is left. 1234567.891 does not fit even without decimals and turns into 1.23E6.
  // The plus of the exponent stays only where there is room: 1E+300, but -1E300. Where not even an
  // exponent form fits, as with 123 in two places, the places are filled with asterisks.
  const struct {
    const char* picture;
    double value;
    const char* shown;
  } cases[] = {
      {"##.###", 99.9996, "100.00"},
      {"##.###", 123.4, "123.40"},
      {"##.###", -12.5, "-12.50"},
      {"##.###", 1099.112323, "1099.1"},
      {"##.###", 123456.7, "123457"},
      {"##.###", 1234567.891, "1.23E6"},
      {"##.###", -1234567, "-1.2E6"},
      {"##.###", -1e300, "-1E300"},
      {"##.###", 1e300, "1E+300"},
      {"##.###", -1e-300, " 0.000"},
      {"###.###", 1099.112323, "1099.11"},
      {"###.###", -1099.112, "-1099.1"},
      {"###.###", 1.5e9, "1.500E9"},
      {"###.###", -2.5e11, "-2.5E11"},
      {"####.#", 12345.67, " 12346"},
      {"####.#", -12345.67, "-12346"},
      {"####.###", 1e11, "1.000E11"},
      {"####.###", -98765.4321, "-98765.4"},
      {"#.#", -0.25, "-.3"},
      {"###", 1234, "1E3"},
      {"##", 123, "**"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Console::FormatPicture(c.picture, c.value), c.shown) << c.picture << " " << c.value;
}

TEST_F(ConsoleFixture, PrintingGoesToTheCursorInTheCurrentColours) {
  con.SetColor(14, 1);
  con.Locate(3, 10);
  con.PrintText("Hi", false);
  con.PrintNumber(-2, true);
  // Column 10 is index 9. The number brings its own trailing blank, and its minus stands in the
  // sign place, so nothing separates it from the text before.
  EXPECT_EQ(Row(3).substr(9, 5), "Hi-2 ");
  EXPECT_EQ(con.CellAt(3, 10).fg, 14);
  EXPECT_EQ(con.CellAt(3, 10).bg, 1);
  EXPECT_EQ(con.cursorRow(), 4);
  EXPECT_EQ(con.cursorCol(), 1);
  // Foreground 17 is 16 + 1: the 16 turns blinking on and the rest is colour 1, which is how the
  // cell stores it.
  con.SetColor(17, 11);
  con.PrintText("x", false);
  EXPECT_TRUE(con.CellAt(4, 1).blink);
  EXPECT_EQ(con.CellAt(4, 1).fg, 1);
}

TEST_F(ConsoleFixture, LineEndOnTheLastRowScrollsOnlyTheTextViewport) {
  con.Locate(1, 1);
  con.PrintText("outside above", false);
  con.Locate(23, 1);
  con.PrintText("outside below", false);
  con.SetTextViewport(8, 22);
  for (int i = 0; i < 16; ++i) con.PrintText("line " + std::to_string(i), true);
  // Each line end on the last row scrolls: 16 lines and their line ends in
  // 15 rows leave lines 2..15 and an empty last row with the cursor on it;
  // the rows outside the viewport stay as they were.
  std::string viewport;
  for (int i = 2; i <= 15; ++i) viewport += "line " + std::to_string(i) + "\n";
  // The line end after the first text leads to row 2 and the six more to row 8, where the viewport
  // starts. Its 14 lines fill rows 8 to 21, and the extra line end skips the empty row 22.
  EXPECT_TRUE(test::ScreenShows(
      Rows(), 1, 1, "outside above\n" + std::string(6, '\n') + viewport + "\noutside below"));
  EXPECT_EQ(con.cursorRow(), 22);
  con.PrintText("next", true);
  EXPECT_TRUE(test::ScreenShows(Rows(), 20, 1, "line 15\nnext\n\noutside below"));
}

TEST_F(ConsoleFixture, AFullRowWrapsOnceNotTwice) {
  con.SetScreenMode(kModeText);
  con.Locate(5, 1);
  // Eighty characters fill the row exactly. The wrap and the line end that follows must count as
  // one step down, or the b would land on row 7.
  con.PrintText(std::string(80, 'a'), true);
  con.PrintText("b", false);
  EXPECT_EQ(Row(6)[0], 'b');
}

TEST_F(ConsoleFixture, ReadCellWorksInTextAndGraphicsModes) {
  for (int mode : {kModeText, kModeEga, kModeCga}) {
    ASSERT_TRUE(con.SetScreenMode(mode));
    con.Locate(7, 40);
    con.PrintText("\xB1\xCD", false);
    EXPECT_EQ(con.ReadCell(7, 40), 177) << mode;
    EXPECT_EQ(con.ReadCell(7, 41), 205) << mode;
    // The 39 blanks before the text take one byte each, and each of the two symbols takes three in
    // UTF-8, hence six bytes from index 39.
    EXPECT_EQ(con.VisibleRowsUtf8()[6].substr(39, 6), "\u2592\u2550") << mode;
  }
}

TEST_F(ConsoleFixture, PrintingInGraphicsModeDrawsTheGlyph) {
  ASSERT_TRUE(con.SetScreenMode(kModeEga));
  con.SetColor(14, 0);
  con.Locate(2, 3);
  con.PrintText("\xDB", false);  // a full block
  const Page& page = con.page(0);
  // Cells are 8 by 14 pixels, so row 2, column 3 starts at x 16, y 14. The pixel checked lies 3
  // across and 5 down inside it; x 24 already belongs to the next cell.
  EXPECT_EQ(page.pixels[(14 + 5) * kPixelWidth + 16 + 3], 14);
  EXPECT_EQ(page.pixels[(14 + 5) * kPixelWidth + 24 + 3], 0);
}

TEST_F(ConsoleFixture, ModeChangesClearAndResetColoursButTheSameModeKeepsTheScreen) {
  ASSERT_TRUE(con.SetScreenMode(kModeEga));
  // In this graphics mode the second colour sets how pixel value 0 is shown, so even pixels drawn
  // earlier change when the picture is rendered.
  con.SetColor(5, 11);
  EXPECT_EQ(con.paletteZero(), 11);
  EXPECT_EQ(con.RenderVisible().rgb[0], kEgaPalette[11]);  // the background shows in colour 11
  con.Locate(1, 1);
  con.PrintText("keep", false);
  // The mode stays the same and only the active page changes, so neither the text on page 0 nor
  // the background colour may be reset.
  ASSERT_TRUE(con.SetScreenMode(kModeEga, 1, 0));
  EXPECT_EQ(con.page(0).cells[1][1].code, 'k');
  EXPECT_EQ(con.paletteZero(), 11);
  ASSERT_TRUE(con.SetScreenMode(kModeText));
  EXPECT_EQ(con.ReadCell(1, 1), ' ');
  EXPECT_EQ(con.foreground(), 7);
  EXPECT_EQ(con.background(), 0);
  ASSERT_TRUE(con.SetScreenMode(kModeEga));
  EXPECT_EQ(con.paletteZero(), 0);
}

TEST(ScreenModes, ADisplayWithoutTheModeRefusesIt) {
  test::HeadlessConsole cga(DisplayKind::Cga);
  Console& con = cga.con;
  // A refused mode returns false and leaves the mode as it was.
  EXPECT_FALSE(con.SetScreenMode(kModeEga));
  EXPECT_EQ(con.screenMode(), kModeText);
  EXPECT_TRUE(con.SetScreenMode(kModeCga));
  EXPECT_EQ(con.pixelHeight(), 200);
  test::HeadlessConsole none(DisplayKind::TextOnly);
  Console& text = none.con;
  EXPECT_FALSE(text.SetScreenMode(kModeEga));
  EXPECT_FALSE(text.SetScreenMode(kModeCga));
  EXPECT_TRUE(text.SetScreenMode(kModeText));
}

TEST_F(ConsoleFixture, ClearingTheTextViewportLeavesTheRestAndHomesTheCursor) {
  con.Locate(2, 1);
  con.PrintText("title", false);
  con.Locate(10, 1);
  con.PrintText("body", false);
  con.SetTextViewport(8, 22);
  con.ClearScreen(ClearRegion::TextViewport);
  // Nine line ends after row 2 reach row 11, so the check takes in row 10, where the erased text
  // stood.
  EXPECT_TRUE(test::ScreenShows(Rows(), 2, 1, "title" + std::string(9, '\n')));
  EXPECT_EQ(con.cursorRow(), 8);
}

TEST_F(ConsoleFixture, PageFlipsShowTheOtherPageAndTellTheDisplay) {
  // The second argument is the page written to and the third the page shown; the text therefore
  // stays hidden until the next call swaps them.
  ASSERT_TRUE(con.SetScreenMode(kModeEga, 1, 0));
  con.Locate(1, 1);
  con.PrintText("on page one", false);
  EXPECT_EQ(con.VisibleRowsUtf8()[0].substr(0, 2), "  ");
  ASSERT_TRUE(con.SetScreenMode(kModeEga, 0, 1));
  EXPECT_EQ(con.VisibleRowsUtf8()[0].substr(0, 11), "on page one");
  EXPECT_EQ(display.pagesShown(), 1);
}

}  // namespace
}  // namespace kynex
