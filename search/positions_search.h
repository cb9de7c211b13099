// The search for problems of four or five positions, where a pivot can not
// lie anywhere in its rectangle: with four positions a crank's candidates
// are the points of the centre-point curve inside the rectangle, taken along
// the curve at the grid's spacing, and a slider's are the positions' exact
// sliders; with five the candidates are the Burmester linkages whose sides
// lie in the regions. Every pair is checked along all the positions and kept
// and ranked as a three-position search keeps and ranks them. No refinement:
// a pivot moved off the curve no longer passes the positions.
#pragma once

#include <vector>

#include "kinematics/positions_solution.h"
#include "map/worker_pool.h"
#include "search/search_request.h"

namespace kynex::search {

// One side's candidates: each an exact side of the positions.
struct SideCandidates {
  std::vector<kinematics::SideFit> fits;
  int points = 0;   // curve points or sliders in the region, solved or not
  double step = 0;  // the spacing along the curve; 0 where the candidates are finitely many
};

struct PositionsFound {
  kinematics::PositionsSolution solution;  // its check along every position
  double longestLink = 0;                  // in the problem's units
  double relativeLongest = 0;              // over the search's scale
};

struct PositionsSearchResult {
  SearchCounts counts;
  double scale = 1;  // the size the relative lengths are measured in (SearchScale)
  kinematics::PoseList poses;
  double spacing = 0;  // four positions: the larger of the sides' spacings along their curves
  std::vector<PositionsFound> best;
};

// A side's candidates for a problem of four positions.
SideCandidates FourPositionCandidates(const SearchRequest& request, Hand side);

// The search of a problem of four or five positions; `request.grid` sets the
// spacing along a curve, `request.refine` is not used.
PositionsSearchResult SearchPositions(const SearchRequest& request, map::WorkerPool& pool);

}  // namespace kynex::search
