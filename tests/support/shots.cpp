#include "tests/support/shots.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kynex::test {

const Shot& ShotOf(const ScriptRun& run, const std::string& name) {
  EXPECT_TRUE(run.shots.count(name)) << name << " " << run.error;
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

int PixelAt(const Shot& shot, int x, int y) {
  return shot.page.pixels[static_cast<std::size_t>(y) * kPixelWidth + x];
}

}  // namespace kynex::test
