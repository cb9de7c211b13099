/*
 * Runs a script against a headless console and gathers the outcome in one ScriptRun. The working
 * folder is entered first, then the display gets its script and shot handler, the record its
 * setup, and each stage a wrapper that logs its start. Shots are copied out as the run goes on, so
 * they outlive the console.
 */
#include "tests/support/script_run.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace kynex::test {

std::string Shot::text(int row, int col, int len) const {
  std::string s;
  // Cells past the last column are left out, so the result can be shorter than len.
  for (int c = col; c < col + len && c <= kCols; ++c)
    s += static_cast<char>(page.cells[row][c].code);
  return s;
}

namespace {

struct TempRoot {
  std::filesystem::path path;
  TempRoot() {
    // mkdtemp writes the final name over the X's, so it needs a string it may change.
    std::string tmpl = (std::filesystem::temp_directory_path() / "kynex-test-XXXXXX").string();
    path = ::mkdtemp(tmpl.data());
  }
  ~TempRoot() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

}  // namespace

std::string TempFolder() {
  // Being static, the root lives until the process exits and then removes every run folder beneath
  // it.
  static TempRoot root;
  static int counter = 0;
  auto dir = root.path / ("run" + std::to_string(++counter));
  std::filesystem::create_directories(dir);
  return dir.string();
}

ScriptRun RunScript(const std::string& script, const RunOptions& options) {
  ScriptRun run;
  const WorkingFolder folder(options.folder.empty() ? TempFolder() : options.folder);

  HeadlessDisplay display(options.display, ParseScript(script));
  auto capture = [](Shot& shot, Console& con) {
    shot.rows = con.VisibleRowsUtf8();
    shot.page = con.page(con.visiblePage());
    shot.mode = con.screenMode();
    shot.paletteZero = con.paletteZero();
  };
  display.SetShotHandler(
      [&run, capture](const std::string& name, Console& con) { capture(run.shots[name], con); });
  auto con = std::make_unique<Console>(display);
  Context ctx{run.st, *con};
  if (options.setup) options.setup(run.st);

  StageTable stages = options.stages.empty() ? DefaultStages() : options.stages;
  for (auto& [name, main] : stages) {
    StageMain inner = main;
    main = [&run, name = name, inner](Context& c) {
      // Logged before the stage runs, so a stage that throws is listed as well.
      run.stagesStarted.push_back(name);
      inner(c);
    };
  }
  try {
    run.exitCode = RunStages(ctx, stages, options.firstStage);
  } catch (const std::exception& e) {
    run.error = e.what();
    run.exitCode = -1;
  }
  // Taken after an exception too, so a failed run still shows its last screen.
  capture(run.last, *con);
  run.beeps = display.beeps();
  return run;
}

}  // namespace kynex::test
