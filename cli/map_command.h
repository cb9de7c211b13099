// kynex map: the pivot map of one side of a problem file, as the map screen
// computes it, written as a PNG picture or a CSV table.
#pragma once

#include "cli/commands.h"
#include "cli/problem_loading.h"

namespace kynex::cli {

int RunMap(const CommandChoice& choice, const LoadedProblem& problem);

}  // namespace kynex::cli
