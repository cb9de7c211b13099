/*
 * Checks a block of expected text against the same rectangle of the screen, one character at a
 * time. Both sides are first split into UTF-8 characters, so a box line of three bytes still
 * counts as one column. The expected lines are padded with blanks to a common width, the matching
 * columns are cut out of the screen rows, and the first difference in reading order decides the
 * result. Only a failed comparison builds the message with both rectangles.
 */
#include "tests/support/screen_text.h"

#include <algorithm>
#include <sstream>
#include <vector>

namespace kynex::test {

namespace {

// The characters of a UTF-8 text, one string each.
std::vector<std::string> Characters(std::string_view text) {
  std::vector<std::string> chars;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte alone tells the length, so the text must be valid UTF-8: 0x41 stands by
    // itself, while 0xE2 is below 0xF0 and takes the two bytes after it along.
    const std::size_t len = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    chars.emplace_back(text.substr(i, len));
    i += len;
  }
  return chars;
}

std::vector<std::vector<std::string>> BlockLines(std::string_view block) {
  if (!block.empty() && block.front() == '\n') block.remove_prefix(1);
  std::vector<std::vector<std::string>> lines;
  // The part after the last '\n' is a line too, even when empty, so a block ending in a line end
  // also expects a row of blanks below it.
  for (;;) {
    const std::size_t end = block.find('\n');
    lines.push_back(Characters(block.substr(0, end)));
    if (end == std::string_view::npos) break;
    block.remove_prefix(end + 1);
  }
  return lines;
}

std::string Joined(const std::vector<std::string>& chars) {
  std::string s;
  for (const std::string& c : chars) s += c;
  return s;
}

}  // namespace

::testing::AssertionResult ScreenShows(const ScreenRows& rows, int row, int col,
                                       std::string_view block) {
  return ScreenShows(rows, row, col, 0, block);
}

::testing::AssertionResult ScreenShows(const ScreenRows& rows, int row, int col, int minWidth,
                                       std::string_view block) {
  std::vector<std::vector<std::string>> expected = BlockLines(block);
  std::size_t width = static_cast<std::size_t>(std::max(minWidth, 0));
  for (const auto& line : expected) width = std::max(width, line.size());
  for (auto& line : expected) line.resize(width, " ");

  const int height = static_cast<int>(expected.size());
  // This has to come before the rows are read, since row and col index them below. Three lines at
  // row 23 end on row 25 and fit; at row 24 they would end on row 26.
  if (row < 1 || col < 1 || row + height - 1 > kRows || col + static_cast<int>(width) - 1 > kCols)
    return ::testing::AssertionFailure()
           << "a block of " << height << " rows and " << width << " columns at " << row << ","
           << col << " does not fit on the screen";

  std::vector<std::vector<std::string>> shown;
  int firstRow = 0, firstCol = 0;
  for (int r = 0; r < height; ++r) {
    std::vector<std::string> chars = Characters(rows[row - 1 + r]);
    // A row with fewer characters is filled up, so the slice taken next stays inside it.
    chars.resize(kCols, " ");
    shown.emplace_back(chars.begin() + (col - 1), chars.begin() + (col - 1 + width));
    // Rows count from 1, so 0 means no difference found yet; later rows are still collected for
    // the message.
    if (firstRow == 0)
      for (std::size_t c = 0; c < width; ++c)
        if (shown[r][c] != expected[r][c]) {
          firstRow = row + r;
          firstCol = col + static_cast<int>(c);
          break;
        }
  }
  if (firstRow == 0) return ::testing::AssertionSuccess();

  std::ostringstream out;
  out << "the screen differs from row " << firstRow << ", column " << firstCol << " (block at "
      << row << "," << col << ", " << width << " columns, '|' its edges)\n";
  for (int r = 0; r < height; ++r) {
    const bool differs = shown[r] != expected[r];
    out << (differs ? "> " : "  ") << "row " << (row + r < 10 ? " " : "") << row + r
        << " expected |" << Joined(expected[r]) << "|\n";
    if (differs) {
      out << "         shown    |" << Joined(shown[r]) << "|\n";
      std::size_t c = 0;
      while (c < width && shown[r][c] == expected[r][c]) ++c;
      // The leading blanks are as wide as the label and bar of the line above, which puts the
      // caret under the first differing character of this row.
      out << "                   " << std::string(c, ' ') << "^ column " << col + c << "\n";
    }
  }
  return ::testing::AssertionFailure() << out.str();
}

}  // namespace kynex::test
