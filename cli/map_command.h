// kynex map: the pivot map of one side of a problem file, as the map screen
// computes it, written as a PNG picture or a CSV table.
#pragma once

#include "cli/commands.h"
#include "cli/problem_loading.h"
#include "map/map_candidates.h"
#include "map/map_cells.h"

namespace kynex::cli {

// The cells of a map and the region they cover: a crank's window of pivots
// (x0, y0, x1, y1), or the range x0..x1 of a slider's value (y0 = y1 = 0).
struct MapRegion {
  map::MapAxes axes;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// The cells `kynex map` computes for a grid and a window (or none given).
MapRegion MapRegionFor(const Grid& grid, const Window& window, const kinematics::Problem& problem,
                       kinematics::Hand side, const map::CandidateSpace& space);

int RunMap(const MapOptions& choice, const LoadedProblem& problem);

}  // namespace kynex::cli
