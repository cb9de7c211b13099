// Small helpers for running the definition stage, or one of its steps,
// headless.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "define/steps.h"
#include "tests/support/script_run.h"

namespace kynex::define_test {

// The definition stage with the later stages replaced by stubs that only
// record (through the run's stage list) that they were started.
inline test::RunOptions DefineOnly() {
  test::RunOptions o;
  o.stages = {{kStageDefine, define::Main},
              {kStageSolve, [](Context&) { EndProgram(0); }},
              {kStageAnimate12, [](Context&) { EndProgram(0); }},
              {kStageAnimate34, [](Context&) { EndProgram(0); }}};
  return o;
}

// One step on its own: `prepare` sets the record and the console up, then
// `step` runs; the run ends when the step returns.
template <typename Prepare, typename Step>
test::RunOptions StepOnly(Prepare prepare, Step step) {
  test::RunOptions o;
  o.firstStage = "probe";
  o.stages = {{"probe", [prepare, step](Context& ctx) {
                 prepare(ctx);
                 step(ctx);
               }}};
  return o;
}

inline bool ScreenHas(const test::Shot& shot, const std::string& text) {
  for (const std::string& row : shot.rows)
    if (row.find(text) != std::string::npos) return true;
  return false;
}

// Palette index of an absolute pixel of a shot.
inline int PixelAt(const test::Shot& shot, int x, int y) {
  return shot.page.pixels[static_cast<std::size_t>(y) * kPixelWidth + x];
}

inline std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteWholeFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A data file as the program writes it: one quoted item per line, CR LF.
inline std::string DataFile(std::initializer_list<std::string> items) {
  std::string out;
  for (const std::string& item : items) out += "\"" + item + "\"\r\n";
  return out;
}

}  // namespace kynex::define_test
