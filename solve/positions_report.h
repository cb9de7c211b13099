// The solver's report for a problem of more than three positions, solved by
// the core as a whole: the given sides (exact, or fitted with their misses
// and, for four positions, the centre-point curve's nearest point) and, for
// five, every Burmester linkage, each with its check along all positions.
#pragma once

#include "common/stage.h"
#include "kinematics/types.h"

namespace kynex::solve {

// Shows the page until a key, then goes back to the form.
[[noreturn]] void PositionsReport(Context& ctx, const kinematics::Problem& problem);

}  // namespace kynex::solve
