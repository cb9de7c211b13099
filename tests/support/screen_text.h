// Whole screens as text: a block of expected rows, written as the screen
// shows them, against the 25 rows a console or a shot holds.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "common/screen.h"

namespace kynex::test {

using ScreenRows = std::array<std::string, kRows>;  // UTF-8, one character a column

// Whether the screen shows `block` with its first character at (row, col),
// both 1-based. The block's lines are separated by '\n' (one line end right
// after the opening quote of a raw string is not a line); it covers as many
// columns as its longest line, and every column counts, blanks included: a
// shorter line stands for its text followed by blanks. On a difference the
// message shows both blocks with their row numbers and marks the first
// column that differs. `width`, when given, widens the block to that many
// columns.
::testing::AssertionResult ScreenShows(const ScreenRows& rows, int row, int col,
                                       std::string_view block);
::testing::AssertionResult ScreenShows(const ScreenRows& rows, int row, int col, int width,
                                       std::string_view block);

}  // namespace kynex::test
