// The map `kynex map --grid 1000x1000 --csv` computes, without writing it:
// the reference for the Python module's kynex.map of the same grid.
#include <benchmark/benchmark.h>

#include "cli/map_command.h"
#include "map/map_candidates.h"
#include "map/map_cells.h"
#include "map/worker_pool.h"

namespace kynex::cli {

using map::WorkerPool;
namespace {

using kinematics::Hand;
using kinematics::Problem;
using kinematics::SideKind;

// The example problem of the guide (a car hood), its left pivot free.
Problem Hood() {
  Problem p;
  p.caseNumber = 1;
  p.poses = {{{{0, 0}, 0}, {{0.25, 0.25}, 0}, {{1, 0.5}, 45}}};
  p.left = {SideKind::Crank, {1, -1}, 0};
  p.right = {SideKind::Crank, {3, -2.5}, 0};
  return p;
}

// Every cell with its least transmission angle kept, as for the CSV table,
// on every core.
void BM_MapGrid1000(benchmark::State& state) {
  const Problem p = Hood();
  WorkerPool pool;
  for (auto _ : state) {
    const map::CandidateSpace space(p, Hand::Left);
    const MapRegion region = MapRegionFor({1000, 1000}, {}, p, Hand::Left, space);
    map::MapCells cells(space, region.axes, true);
    cells.RunAll(pool);
    benchmark::DoNotOptimize(cells.Shown(0, 0));
  }
  state.counters["threads"] = pool.size();
  state.SetItemsProcessed(state.iterations() * 1000 * 1000);
}
BENCHMARK(BM_MapGrid1000)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kynex::cli
