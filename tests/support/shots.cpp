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

int PixelAt(const Shot& shot, int x, int y) {
  return shot.page.pixels[static_cast<std::size_t>(y) * kPixelWidth + x];
}

}  // namespace kynex::test
