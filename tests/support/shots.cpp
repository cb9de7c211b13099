/*
 * Looks things up in a finished script run and compares its shots by text, colours or pixels. The
 * comparisons stop at the first cell that fails and return a message naming it, so a test can
 * stream or assert the result directly. Rows and columns count from 1 as in Shot::cell, while the
 * text rows are a plain array and need row - 1.
 */
#include "tests/support/shots.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kynex::test {

const Shot& ShotOf(const ScriptRun& run, const std::string& name) {
  EXPECT_TRUE(run.shots.count(name)) << name << " " << run.error;
  // A static empty shot gives the returned reference something lasting to point at, so the test
  // can go on after the failed expectation without an exception from at().
  static const Shot none{};
  return run.shots.count(name) ? run.shots.at(name) : none;
}

bool Reached(const ScriptRun& run, Stage stage) {
  return std::find(run.stagesStarted.begin(), run.stagesStarted.end(), stage) !=
         run.stagesStarted.end();
}

bool ScreenHas(const Shot& shot, const std::string& text) {
  for (const std::string& row : shot.rows)
    if (row.find(text) != std::string::npos) return true;
  return false;
}

::testing::AssertionResult SameCells(const Shot& shot, const Shot& expected) {
  for (int row = 1; row <= kRows; ++row)
    for (int col = 1; col <= kCols; ++col) {
      const Cell& a = shot.cell(row, col);
      const Cell& b = expected.cell(row, col);
      // Cells are compared whole, so a differing blink alone is a failure even where character and
      // colours agree.
      if (a == b) continue;
      return ::testing::AssertionFailure()
             << "cell " << row << "," << col << " is code " << int(a.code) << " fg " << int(a.fg)
             << " bg " << int(a.bg) << " blink " << a.blink << ", expected code " << int(b.code)
             << " fg " << int(b.fg) << " bg " << int(b.bg) << " blink " << b.blink
             << "\n  row:      " << shot.rows[row - 1]
             << "\n  expected: " << expected.rows[row - 1];
    }
  return ::testing::AssertionSuccess();
}

// The shot is taken by value, so the caller's own stays unchanged and can serve again as the base
// of another expected screen.
Shot WithText(Shot shot, int row, int col, std::string_view text) {
  // Text running past the last column is cut off: with 80 columns, four characters from column 79
  // change only columns 79 and 80.
  for (std::size_t k = 0; k < text.size() && col + static_cast<int>(k) <= kCols; ++k) {
    shot.page.cells[row][col + k].code = static_cast<std::uint8_t>(text[k]);
    shot.rows[row - 1].replace(col - 1 + k, 1, 1, text[k]);
  }
  return shot;
}

::testing::AssertionResult ColoursShow(const Shot& shot, int row, int col, std::string_view block,
                                       const ColourLegend& legend) {
  if (!block.empty() && block.front() == '\n') block.remove_prefix(1);
  // The letter the legend gives a cell's colours, or '?' for colours it lacks.
  auto letterOf = [&legend](const Cell& cell) {
    // The map is walked in letter order, so when two letters share the same colours the lower one
    // is shown.
    for (const auto& [letter, colours] : legend)
      if (colours == std::pair<int, int>{cell.fg, cell.bg}) return letter;
    return '?';
  };
  // There is no row limit here; the loop ends with the block's last line, and the bounds are
  // checked for each cell that matters.
  for (int r = row;; ++r) {
    const std::size_t end = block.find('\n');
    const std::string_view line = block.substr(0, end);
    for (std::size_t k = 0; k < line.size(); ++k) {
      // Blanks are skipped before the bounds check, so a picture may have blank margins reaching
      // beyond the screen.
      if (line[k] == ' ') continue;
      const int c = col + static_cast<int>(k);
      if (r > kRows || c > kCols)
        return ::testing::AssertionFailure()
               << "the colour block at " << row << "," << col << " does not fit on the screen";
      const auto wanted = legend.find(line[k]);
      // A letter missing from the legend fails the check instead of matching any colours, which
      // catches a mistyped picture.
      if (wanted == legend.end())
        return ::testing::AssertionFailure() << "the legend has no colours for '" << line[k] << "'";
      const Cell& cell = shot.cell(r, c);
      if (std::pair<int, int>{cell.fg, cell.bg} == wanted->second) continue;
      std::string shown;
      // Blanks of the picture stay blank here as well, so the two colour lines of the message can
      // be compared letter by letter.
      for (std::size_t j = 0; j < line.size() && col + static_cast<int>(j) <= kCols; ++j)
        shown += line[j] == ' ' ? ' ' : letterOf(shot.cell(r, col + static_cast<int>(j)));
      return ::testing::AssertionFailure()
             << "cell " << r << "," << c << " ('" << static_cast<char>(cell.code) << "') is fg "
             << int(cell.fg) << " bg " << int(cell.bg) << ", expected '" << line[k] << "': fg "
             << wanted->second.first << " bg " << wanted->second.second
             << "\n  text:     " << shot.text(r, col, static_cast<int>(line.size()))
             << "\n  colours:  " << shown << "\n  expected: " << line;
    }
    if (end == std::string_view::npos) break;
    block.remove_prefix(end + 1);
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult ShowsInColours(const Shot& shot, int row, int col, std::string_view text,
                                          int fg, int bg) {
  const int len = static_cast<int>(text.size());
  // Shot::text stops at the last column, so without this check a text that is too long would be
  // reported as a wrong one.
  if (col + len - 1 > kCols)
    return ::testing::AssertionFailure() << "\"" << text << "\" does not fit from column " << col;
  const std::string shown = shot.text(row, col, len);
  if (shown != text)
    return ::testing::AssertionFailure()
           << "row " << row << " from column " << col << " shows\n  \"" << shown
           << "\"\n expected\n  \"" << text << "\"";
  // Reached only once the characters match, so a failure from here on is about colours alone.
  for (int k = 0; k < len; ++k) {
    const Cell& cell = shot.cell(row, col + k);
    if (cell.fg != fg || cell.bg != bg)
      return ::testing::AssertionFailure()
             << "\"" << text << "\" at " << row << "," << col << ": cell " << row << "," << col + k
             << " is fg " << int(cell.fg) << " bg " << int(cell.bg) << ", expected fg " << fg
             << " bg " << bg;
  }
  return ::testing::AssertionSuccess();
}

// Pixels lie row after row and count from 0: x 5, y 2 is element 2 * kPixelWidth + 5. Neither
// coordinate is checked, so both must lie on the page.
int PixelAt(const Shot& shot, int x, int y) {
  return shot.page.pixels[static_cast<std::size_t>(y) * kPixelWidth + x];
}

}  // namespace kynex::test
