// What the tests look at in a script run: its shots and the stages it
// started.
#pragma once

#include <string>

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
// Palette index of an absolute pixel of a shot.
int PixelAt(const Shot& shot, int x, int y);

}  // namespace kynex::test
