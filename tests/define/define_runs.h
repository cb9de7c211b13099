// Runs of the definition stage, or of one of its steps, headless.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "define/stage.h"
#include "tests/support/screen_text.h"
#include "tests/support/script_run.h"
#include "tests/support/shots.h"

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
  o.firstStage = kStageDefine;
  o.stages = {{kStageDefine, [prepare, step](Context& ctx) {
                 prepare(ctx);
                 step(ctx);
               }}};
  return o;
}

// The title's name and rules, which the question screens after the title
// keep on rows 1 to 7 and 23.
inline const std::string kTitleName =
    "   ▒   ▒   ▒   ▒   ▒   ▒   ▒▒▒▒▒   ▒   ▒\n"
    "   ▒  ▒     ▒ ▒    ▒▒  ▒   ▒        ▒ ▒\n"
    "   ▒▒▒       ▒     ▒ ▒ ▒   ▒▒▒▒      ▒\n"
    "   ▒  ▒      ▒     ▒  ▒▒   ▒        ▒ ▒\n"
    "   ▒   ▒     ▒     ▒   ▒   ▒▒▒▒▒   ▒   ▒\n"
    "Four bar linkage synthesis program\n"
    "════════════════════════════════════════\n";
inline const std::string kTitleRule = "════════════════════════════════════════";

// The labels of the case figures, from column 70 of their rows.
inline const std::map<int, std::string> kCaseLabels = {
    {2, "Case #1"},  {3, "Standard"}, {4, "4 Bar"},      {5, "Linkage"},
    {8, "Case #2"},  {9, "4 Bar"},    {10, "w/ Slider"}, {11, "On Right"},
    {14, "Case #3"}, {15, "4 Bar"},   {16, "w/ Slider"}, {17, "on Left"},
    {20, "Case #4"}, {21, "4 Bar"},   {22, "w/ two"},    {23, "Sliders"}};

// A whole screen beside the case figures: the 25 rows of `left` (which stay
// left of the figures) with the figures' labels at column 70.
inline std::string BesideTheFigures(const std::string& left) {
  std::vector<std::string> rows;
  std::size_t start = left.front() == '\n' ? 1 : 0;
  for (;;) {
    const std::size_t end = left.find('\n', start);
    rows.push_back(left.substr(start, end == std::string::npos ? end : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  rows.resize(kRows);
  std::string screen;
  for (int r = 1; r <= kRows; ++r) {
    std::string row = rows[r - 1];
    if (kCaseLabels.count(r)) {
      // A row's characters, not its bytes, place the label.
      std::size_t chars = 0;
      for (unsigned char ch : row) chars += (ch & 0xC0) != 0x80;
      row += std::string(69 - chars, ' ') + kCaseLabels.at(r);
    }
    screen += row + (r < kRows ? "\n" : "");
  }
  return screen;
}

// Rows 1 to 23 of a question screen: the title's name and rules, and the
// question on row 15.
inline std::string QuestionScreen(const std::string& question) {
  return kTitleName + std::string(7, '\n') + question + std::string(8, '\n') + kTitleRule;
}

}  // namespace kynex::define_test
