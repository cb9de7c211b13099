// A stage's steps run directly, without the stage runner: the record and a
// console on the headless 640x350 display.
#pragma once

#include <optional>

#include "animation/solved_linkage.h"
#include "animation/sweep_run.h"
#include "common/console.h"
#include "common/stage.h"
#include "platform/headless_display.h"

namespace kynex::animation::test {

struct Harness {
  HeadlessDisplay display{DisplayKind::Ega, {}};
  Console con{display};
  SharedState st;
  Context ctx{st, con};

  // The run the steps share, taken from the record when first asked for
  // (once the test has filled the record in).
  SweepRun& Run() {
    if (!run_) run_ = LoadRun(st);
    return *run_;
  }
  // The solver's results, read from the record when first asked for, as a
  // stage reads them when it starts.
  const SolvedLinkage& Solved() {
    if (!solved_) solved_ = ReadSolvedLinkage(st);
    return *solved_;
  }
  // Shows the run in the record, as the stage does before a wait for a key.
  void Store() { StoreRun(st, Run()); }

 private:
  std::optional<SweepRun> run_;
  std::optional<SolvedLinkage> solved_;
};

}  // namespace kynex::animation::test
