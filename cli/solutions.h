// Where the solutions of a problem come from for the sub-commands.
#pragma once

#include <string>
#include <vector>

#include "cli/problem_loading.h"
#include "common/shared_state.h"

namespace kynex::cli {

struct Solutions {
  // One record per solution, each holding what the solver stage writes for
  // the animation (moving points, link and guide angles, lengths, coupler),
  // numbered from 1 in this order by --solution.
  std::vector<SharedState> records;
  std::string failure;  // one line, when there are none
};

// The solved records of a problem. Today this runs the solver stage on its
// own, which needs no one at the keyboard only where it starts without
// guesses: case 1, and slider sides whose guide angle is given.
Solutions SolvedRecords(const LoadedProblem& problem);

// Whether the solver stage solves the problem without asking for guesses.
bool SolvesWithoutGuesses(const SharedState& problem);

}  // namespace kynex::cli
