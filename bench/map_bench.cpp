// The pivot map: one candidate (both sides solved and the linkage checked)
// on one core, and the whole map of the screen on every core.
#include <benchmark/benchmark.h>

#include "cli/map_command.h"
#include "map/map_candidates.h"
#include "map/map_cells.h"
#include "map/map_window.h"
#include "map/worker_pool.h"

namespace kynex::map {
namespace {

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

// Candidates across the map's first window, row by row, as the map takes them.
void BM_MapCandidates(benchmark::State& state) {
  const Problem p = Hood();
  const CandidateSpace space(p, Hand::Left);
  const MapAxes axes = PlaneAxes(FittedWindow(p, Hand::Left, p.left.pivot), 240, 140);
  int i = 0, j = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(space.ShadeAt(Point{axes.X(i), axes.Y(j)}));
    if (++i == axes.cols) i = 0, j = (j + 1) % axes.rows;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MapCandidates);

// The same for a slider with a given pin coordinate against a crank: both
// roots, each solved and checked.
void BM_MapCandidatesSlider(benchmark::State& state) {
  Problem p = Hood();
  p.caseNumber = 2;
  p.right = {SideKind::PinX, {}, 2};
  const CandidateSpace space(p, Hand::Right);
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(space.ShadeAt(-1 + 4.0 * i / 240, 1 + (i & 1)));
    i = (i + 1) % 240;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MapCandidatesSlider);

// The screen's whole map, 240 by 140 cells, both steps, on every core.
void BM_MapScreen(benchmark::State& state) {
  const Problem p = Hood();
  const CandidateSpace space(p, Hand::Left);
  const MapAxes axes = PlaneAxes(FittedWindow(p, Hand::Left, p.left.pivot), 240, 140);
  WorkerPool pool;
  for (auto _ : state) {
    MapCells cells(space, axes);
    cells.RunAll(pool);
    benchmark::DoNotOptimize(cells.Shown(0, 0));
  }
  state.counters["threads"] = pool.size();
  state.SetItemsProcessed(state.iterations() * axes.cols * axes.rows);
}
BENCHMARK(BM_MapScreen)->UseRealTime()->Unit(benchmark::kMillisecond);

// The map `kynex map --grid 1000x1000 --csv` computes, without writing it:
// every cell with its least transmission angle kept, on every core. The
// reference for the Python module's kynex.map of the same grid.
void BM_MapGrid1000(benchmark::State& state) {
  const Problem p = Hood();
  WorkerPool pool;
  for (auto _ : state) {
    const CandidateSpace space(p, Hand::Left);
    const cli::MapRegion region = cli::MapRegionFor({1000, 1000}, {}, p, Hand::Left, space);
    MapCells cells(space, region.axes, true, &pool);
    cells.RunAll(pool);
    benchmark::DoNotOptimize(cells.Shown(0, 0));
  }
  state.counters["threads"] = pool.size();
  state.SetItemsProcessed(state.iterations() * 1000 * 1000);
}
BENCHMARK(BM_MapGrid1000)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kynex::map
