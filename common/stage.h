// What every stage works on, and the runner that moves between stages.
#pragma once

#include <functional>
#include <map>
#include <optional>

#include "common/console.h"
#include "common/shared_state.h"
#include "common/stage_control.h"

namespace kynex {

// Handed to every step of a stage: the shared record and the console, and
// the problem the definition stage hands on to the solver.
struct Context {
  SharedState& st;
  Console& con;
  // The problem the form's fields give, typed, as the definition stage
  // leaves it for the solver beside the record's numbers. Nothing where a
  // slider type selects no equation, or where a run starts at the solver
  // from a record alone: the solver then reads the record.
  std::optional<kinematics::Problem> handedProblem = std::nullopt;
};

using StageMain = std::function<void(Context&)>;
using StageTable = std::map<Stage, StageMain>;

// Runs `first`, then whatever stage each TransferTo names, until the program
// ends. The traps of an ended stage are dropped; the record carries over
// untouched. Every stage starts with F10 armed to end the program. A stage
// that returns ends the program. Returns the exit code.
int RunStages(Context& ctx, const StageTable& stages, Stage first);

}  // namespace kynex
