// Runs the program (or a single stage) headless from a script, in-process,
// and keeps what the tests look at: the record, the exit code and the
// screens at each `shot`.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "common/stage.h"
#include "platform/headless_display.h"
#include "tests/support/files.h"

namespace kynex::test {

struct Shot {
  std::array<std::string, kRows> rows;  // UTF-8, 80 characters each
  Page page;                            // the visible page (cells and pixels)
  int mode = 0;
  int paletteZero = 0;
  // The cell at (row, col), 1-based.
  const Cell& cell(int row, int col) const { return page.cells[row][col]; }
  // Text of `len` cells from (row, col), as codes.
  std::string text(int row, int col, int len) const;
};

struct ScriptRun {
  SharedState st;
  int exitCode = 0;
  std::string error;  // a std::exception that escaped, if any
  std::map<std::string, Shot> shots;
  Shot last;  // the visible screen when the run ended
  int beeps = 0;
  std::vector<Stage> stagesStarted;  // in order
};

struct RunOptions {
  DisplayKind display = DisplayKind::Ega;
  Stage firstStage = kStageDefine;
  std::function<void(SharedState&)> setup;  // prepares the record before the start
  std::string folder;  // working folder for data files; a fresh temporary one when empty
  StageTable stages;   // DefaultStages() when empty
};

// The program's own stages (defined in the stages' support library; the
// foundation's tests pass their own).
StageTable DefaultStages();

ScriptRun RunScript(const std::string& script, const RunOptions& options = {});

}  // namespace kynex::test
