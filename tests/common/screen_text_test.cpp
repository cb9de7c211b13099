// The tests' whole-screen comparison: it must catch what single-cell probes
// miss (a blank that is not one, text one column off) and say where.
#include "tests/support/screen_text.h"

#include <gtest/gtest.h>

#include "tests/support/consoles.h"
#include "tests/support/shots.h"

namespace kynex {
namespace {

struct ScreenText : ::testing::Test, test::HeadlessConsole {
  void Print(int row, int col, const std::string& text) {
    con.Locate(row, col);
    con.PrintText(text, false);
  }
};

// Each case's `where` does two jobs: empty, it says the block must match; otherwise the comparison
// must fail and its message must contain that text.
TEST_F(ScreenText, BlocksMatchOrReportTheFirstDifference) {
  Print(3, 5, "Left Fixed Pivot Point");
  Print(4, 5, "X Coords.");
  Print(4, 20, "Y Coords.");
  Print(5, 7, std::string(2, '\xCD'));  // two double lines, one column each
  // Columns are counted on the screen from 1. In the case one column off, "X Coords." fills
  // columns 5 to 13 and five blanks reach 18, so the block wants Y at 19 where the screen has it
  // at 20. In the padded case the 16 characters of "Left Fixed Pivot" end at column 20; 21 is
  // blank on both sides, and the P of "Point" at 22 meets the padding. Width 0 adds no such
  // demand: "Left" alone passes although "Fixed" follows it.
  const struct {
    const char* what;
    int row, col, width;
    const char* block;
    const char* where;  // the first difference, "" when the block matches
  } cases[] = {
      {"as shown", 3, 5, 0, "Left Fixed Pivot Point\nX Coords.      Y Coords.", ""},
      {"a short line stands for blanks", 4, 5, 30, "X Coords.      Y Coords.\n  ══", ""},
      {"a leading line end is no row", 3, 1, 0, "\n    Left", ""},
      {"the block's blanks count", 4, 5, 0, "X Coords.      Y Coords.  x", "row 4, column 31"},
      {"a text one column off", 4, 5, 0, "X Coords.     Y Coords.", "row 4, column 19"},
      {"an empty line is a blank row", 3, 5, 0, "\n\nX Coords.", "row 3, column 5"},
      {"a padded line is checked to the width", 3, 5, 23, "Left Fixed Pivot\nX",
       "row 3, column 22"},
      {"double lines count one column", 5, 7, 0, "══ x", "row 5, column 10"},
  };
  for (const auto& c : cases) {
    const ::testing::AssertionResult r =
        test::ScreenShows(con.VisibleRowsUtf8(), c.row, c.col, c.width, c.block);
    EXPECT_EQ(static_cast<bool>(r), *c.where == '\0') << c.what << "\n" << r.message();
    // A matching block has no place to report, so the message is looked at only for the failing
    // cases.
    if (*c.where != '\0') {
      EXPECT_NE(std::string(r.message()).find(c.where), std::string::npos) << c.what << "\n"
                                                                           << r.message();
    }
  }
}

TEST_F(ScreenText, TheMessageShowsBothRowsAndMarksTheColumn) {
  Print(2, 3, "abc");
  // The first line end is dropped and the second makes row 1 blank, so "  abd" is held against row
  // 2, where the d meets the c in column 5.
  const std::string message = test::ScreenShows(con.VisibleRowsUtf8(), 1, 1, "\n\n  abd").message();
  EXPECT_NE(message.find("> row  2 expected |  abd|\n         shown    |  abc|\n"),
            std::string::npos)
      << message;
  EXPECT_NE(message.find("                     ^ column 5"), std::string::npos) << message;
}

TEST_F(ScreenText, ABlockBeyondTheScreenIsRefused) {
  const auto rows = con.VisibleRowsUtf8();
  // Two lines from row 25 would need a row 26, and two characters from column 80 a column 81; a
  // single blank in the last cell still fits.
  EXPECT_FALSE(test::ScreenShows(rows, 25, 1, "a\nb"));
  EXPECT_FALSE(test::ScreenShows(rows, 1, 80, "ab"));
  EXPECT_TRUE(test::ScreenShows(rows, 25, 80, " "));
}

// The colour pictures: each letter a cell's colours, a blank any colours.
TEST_F(ScreenText, ColourBlocksMatchOrNameTheCell) {
  // Colours apply to what is printed after they are set: columns 5 to 10 of row 3 get 7 on 0, and
  // columns 11 to 13 get 1 on 11. The blanks around the 2 are coloured too, hence three F's in the
  // picture.
  con.SetColor(7, 0);
  Print(3, 5, "Case #");
  con.SetColor(1, 11);
  Print(3, 11, " 2 ");
  test::Shot shot;
  shot.page = con.page(con.visiblePage());
  const test::ColourLegend legend = {{'W', {7, 0}}, {'F', {1, 11}}};
  const struct {
    const char* what;
    int row, col;
    const char* block;
    const char* where;  // in the message, "" when the block matches
  } cases[] = {
      {"as shown", 3, 5, "WWWWWWFFF", ""},
      {"a blank is any colours", 2, 1, "\n\n    WW    F F", ""},
      {"a field one column off", 3, 5, "WWWWWFFFF", "cell 3,10"},
      {"a letter the legend lacks", 3, 5, "WX", "no colours for 'X'"},
      {"beyond the screen", 25, 80, "WW", "does not fit"},
  };
  // The picture with five W's puts its first F on column 10, still a W cell, so the message names
  // cell 3,10.
  for (const auto& c : cases) {
    const ::testing::AssertionResult r = test::ColoursShow(shot, c.row, c.col, c.block, legend);
    EXPECT_EQ(static_cast<bool>(r), *c.where == '\0') << c.what << "\n" << r.message();
    if (*c.where != '\0') {
      EXPECT_NE(std::string(r.message()).find(c.where), std::string::npos) << c.what << "\n"
                                                                           << r.message();
    }
  }
  // The row's colours are shown as the legend's letters.
  EXPECT_NE(std::string(test::ColoursShow(shot, 3, 5, "WWWWWWWWW", legend).message())
                .find("colours:  WWWWWWFFF"),
            std::string::npos);

  // The colour pictures needed only the page; ShowsInColours compares the text as well, so the
  // rows are filled in first.
  shot.rows = con.VisibleRowsUtf8();
  EXPECT_TRUE(test::ShowsInColours(shot, 3, 11, " 2 ", 1, 11));
  // The text is right here, but the # at column 10 has the label's colours; in the next check the
  // colours are right and the text is wrong. Either alone must fail.
  EXPECT_FALSE(test::ShowsInColours(shot, 3, 10, "# 2", 1, 11));
  EXPECT_FALSE(test::ShowsInColours(shot, 3, 11, " 3 ", 1, 11));

  // A text written over a shot keeps the cells' colours.
  const test::Shot three = test::WithText(shot, 3, 12, "3");
  EXPECT_TRUE(test::ShowsInColours(three, 3, 11, " 3 ", 1, 11));
  // Offset 4 is column 5, and this works on bytes only because the row has no multi-byte
  // characters before the end of the slice.
  EXPECT_EQ(three.rows[2].substr(4, 9), "Case # 3 ");
  EXPECT_FALSE(test::SameCells(three, shot));
}

}  // namespace
}  // namespace kynex
