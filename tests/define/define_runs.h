// Runs of the definition stage, or of one of its steps, headless.
#pragma once

#include <string>

#include "define/steps.h"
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
  o.firstStage = "probe";
  o.stages = {{"probe", [prepare, step](Context& ctx) {
                 prepare(ctx);
                 step(ctx);
               }}};
  return o;
}

}  // namespace kynex::define_test
