// Whole runs of the stage of cases 1 and 2 from a solved record: kynex3
// itself; kynex and kynex4 only record that they were reached.
#pragma once

#include <string>

#include "animate12/stage.h"
#include "common/shared_state.h"
#include "tests/support/script_run.h"

namespace kynex::animate12::test {

inline kynex::test::ScriptRun RunStage(const SharedState& record, const std::string& script,
                                       DisplayKind display = DisplayKind::Ega) {
  kynex::test::RunOptions o;
  o.firstStage = kStageAnimate12;
  o.display = display;
  o.setup = [record](SharedState& st) { st = record; };
  o.stages = {{kStageAnimate12, Main},
              {kStageDefine, [](Context&) { EndProgram(0); }},
              {kStageAnimate34, [](Context&) { EndProgram(0); }}};
  return kynex::test::RunScript(script, o);
}

}  // namespace kynex::animate12::test
