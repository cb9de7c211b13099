// Runs of the definition stage, or of one of its steps, headless.
#pragma once

#include <string>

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

// Rows 1 to 23 of a question screen: the title's name and rules, and the
// question on row 15.
inline std::string QuestionScreen(const std::string& question) {
  return kTitleName + std::string(7, '\n') + question + std::string(8, '\n') + kTitleRule;
}

}  // namespace kynex::define_test
