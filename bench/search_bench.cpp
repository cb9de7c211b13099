// The search: pairs of grid points checked on one core, and the whole
// search of the default grid (50 a side: 6.25 million pairs) on every core.
#include <benchmark/benchmark.h>

#include "map/worker_pool.h"
#include "search/pair_search.h"

namespace kynex::search {
namespace {

using kinematics::SideKind;

// The example problem of the guide (a car hood), both pivots free.
SearchRequest HoodSearch(int grid) {
  SearchRequest r;
  r.problem.caseNumber = 1;
  r.problem.poses = {{{{0, 0}, 0}, {{0.25, 0.25}, 0}, {{1, 0.5}, 45}}};
  r.problem.left = {SideKind::Crank, {1, -1}, 0};
  r.problem.right = {SideKind::Crank, {3, -2.5}, 0};
  r.left = DefaultRegion(r.problem, Hand::Left);
  r.right = DefaultRegion(r.problem, Hand::Right);
  r.grid = grid;
  return r;
}

// Each pair solved once a side and checked, ranked and the best picked,
// without the refinement: the pairs a second one core checks.
void BM_SearchPairs(benchmark::State& state) {
  SearchRequest r = HoodSearch(24);
  r.refine = false;
  map::WorkerPool one(1);
  std::uint64_t pairs = 0;
  for (auto _ : state) {
    const SearchResult found = Search(r, one);
    pairs += found.counts.linkages;
    benchmark::DoNotOptimize(found.best.data());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(pairs));
}
BENCHMARK(BM_SearchPairs)->Unit(benchmark::kMillisecond);

// The whole search as `kynex search` runs it by default, refinement
// included, on every core.
void BM_SearchWhole(benchmark::State& state) {
  const SearchRequest r = HoodSearch(kDefaultGrid);
  map::WorkerPool pool;
  for (auto _ : state) {
    const SearchResult found = Search(r, pool);
    benchmark::DoNotOptimize(found.best.data());
  }
  state.counters["threads"] = pool.size();
  state.SetItemsProcessed(state.iterations() * 6250000);
}
BENCHMARK(BM_SearchWhole)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kynex::search
