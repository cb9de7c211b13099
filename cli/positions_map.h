// kynex map for four and five positions: the centre-point curve shaded by
// its linkages' check, or the Burmester points, as a PNG picture or a CSV
// table.
#pragma once

#include "cli/commands.h"
#include "kinematics/types.h"

namespace kynex::cli {

int RunPositionsMap(const MapOptions& choice, const kinematics::Problem& problem,
                    const std::string& unit, const std::string& file);

}  // namespace kynex::cli
