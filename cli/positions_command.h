// kynex solve and kynex map for problems of more than three positions.
#pragma once

#include <string>

#include "cli/commands.h"
#include "cli/positions_map.h"
#include "kinematics/types.h"

namespace kynex::cli {

// Prints the solutions (text, or JSON with --json); 0 when there is one.
int RunPositionsSolve(const SolveOptions& choice, const kinematics::Problem& problem,
                      const std::string& unit, const std::string& file);

}  // namespace kynex::cli
