// What every stage works on, and the runner that moves between stages.
#pragma once

#include <functional>
#include <map>

#include "common/console.h"
#include "common/shared_state.h"
#include "common/stage_control.h"

namespace kynex {

// Handed to every step of a stage: the shared record and the console.
struct Context {
  SharedState& st;
  Console& con;
};

using StageMain = std::function<void(Context&)>;
using StageTable = std::map<Stage, StageMain>;

// Runs `first`, then whatever stage each TransferTo names, until the program
// ends. The traps of an ended stage are dropped; the record carries over
// untouched. Every stage starts with F10 armed to end the program. A stage
// that returns ends the program. Returns the exit code.
int RunStages(Context& ctx, const StageTable& stages, Stage first);

}  // namespace kynex
