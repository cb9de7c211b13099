// What the tests look at in a script run: its shots and the stages it
// started.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>

#include <gtest/gtest.h>

#include "tests/support/script_run.h"

namespace kynex::test {

// The shot of that name; a test fails (and gets an empty shot) without it.
const Shot& ShotOf(const ScriptRun& run, const std::string& name);
// Whether the run started the stage.
bool Reached(const ScriptRun& run, Stage stage);
// Whether a row of the shot holds the text.
bool ScreenHas(const Shot& shot, const std::string& text);
// Whether two shots show the same cells (characters and colours) on every
// row and column; on a difference the message names the first cell that
// differs and shows both rows.
::testing::AssertionResult SameCells(const Shot& shot, const Shot& expected);
// The shot with `text` (one line, ASCII) written over its cells from
// (row, col), their colours kept: the screen a change of a few cells should
// leave.
Shot WithText(Shot shot, int row, int col, std::string_view text);
// The colours of a block of cells, written as a picture: each character of
// `block` (lines separated by '\n', one line end right after the opening
// quote of a raw string is not a line) stands for the cell at that place from
// (row, col), 1-based; `legend` gives the foreground and background a letter
// means, and a blank (or a place past a line's end) may have any colours.
// On a difference the message names the cell and shows the row's colours as
// letters beside the expected ones.
using ColourLegend = std::map<char, std::pair<int, int>>;  // letter: fg, bg
::testing::AssertionResult ColoursShow(const Shot& shot, int row, int col, std::string_view block,
                                       const ColourLegend& legend);
// Whether `text` (one line, ASCII) is shown from (row, col) in fg on bg on
// every one of its cells.
::testing::AssertionResult ShowsInColours(const Shot& shot, int row, int col, std::string_view text,
                                          int fg, int bg);
// Palette index of an absolute pixel of a shot.
int PixelAt(const Shot& shot, int x, int y);

}  // namespace kynex::test
