// The animation of cases 1 and 2: one frame of a display pass and one whole
// analysis sweep.
#include <benchmark/benchmark.h>

#include <memory>

#include "animate12/four_bar.h"
#include "animate12/right_slider.h"
#include "bench/frame_clock.h"
#include "platform/headless_display.h"
#include "tests/animate12/linkage_fixture.h"

namespace kynex {
namespace {

// Runs one setup and one display pass; there is no benchmark loop here because the pass's own key
// polls drive it. FrameClock answers no key while iterations remain, then 'x', which must end the
// pass. Timing starts at the first poll, so work done before it is not counted.
template <typename Sweep, typename Show>
void FramesOf(benchmark::State& state, SharedState record, Sweep sweep, Show show) {
  // Declared before the console that is built on it, and so destroyed after it.
  FrameClock display(state);
  auto con = std::make_unique<Console>(display);
  SharedState st = record;
  Context ctx{st, *con};
  const animation::SolvedLinkage solved = animation::ReadSolvedLinkage(st);
  animation::SweepRun run = animation::LoadRun(st);
  // The sweep's results and the pass share this one object: `sweep` has to fill it before `show`
  // draws from it.
  sweep(ctx, solved, run);
  show(ctx, solved, run);
}

void BM_FourBarFrame(benchmark::State& state) {
  FramesOf(
      state, animate12::test::FourBarRecord({}),
      [](Context& ctx, const animation::SolvedLinkage& solved, animation::SweepRun& sweep) {
        // The constants come first because both the mode search and the sweep take them as input.
        const auto run = animate12::FourBarConstants(ctx, solved, sweep);
        animate12::FindFourBarModes(solved, run, sweep);
        animate12::FourBarSweep(ctx, solved, run, sweep);
      },
      animate12::ShowFourBarPass);
}
BENCHMARK(BM_FourBarFrame);

void BM_RightSliderFrame(benchmark::State& state) {
  FramesOf(
      state, animate12::test::SliderRecord({}),
      [](Context& ctx, const animation::SolvedLinkage& solved, animation::SweepRun& sweep) {
        const auto run = animate12::RightSliderConstants(ctx, solved, sweep);
        animate12::FindRightSliderModes(solved, run, sweep);
        animate12::RightSliderSweep(ctx, solved, run, sweep);
      },
      animate12::ShowRightSliderPass);
}
BENCHMARK(BM_RightSliderFrame);

// Times the analysis alone. Constants and modes are found once before the loop, so each iteration
// repeats only the sweep, on the same SweepRun that the last one left behind.
void BM_FourBarSweep(benchmark::State& state) {
  HeadlessDisplay display(DisplayKind::Ega, {});
  auto con = std::make_unique<Console>(display);
  SharedState st = animate12::test::FourBarRecord({});
  Context ctx{st, *con};
  const animation::SolvedLinkage solved = animation::ReadSolvedLinkage(st);
  animation::SweepRun sweep = animation::LoadRun(st);
  const auto run = animate12::FourBarConstants(ctx, solved, sweep);
  animate12::FindFourBarModes(solved, run, sweep);
  for (auto _ : state) {
    animate12::FourBarSweep(ctx, solved, run, sweep);
    // Reading one element of the results keeps the compiler from dropping the sweep as unused
    // work.
    benchmark::DoNotOptimize(sweep.steps.bodyPointAngle[5]);
  }
}
BENCHMARK(BM_FourBarSweep);

// The slider counterpart of BM_FourBarSweep, with the same split: setup outside the loop, one
// sweep per iteration, so the two times can be compared.
void BM_RightSliderSweep(benchmark::State& state) {
  HeadlessDisplay display(DisplayKind::Ega, {});
  auto con = std::make_unique<Console>(display);
  SharedState st = animate12::test::SliderRecord({});
  Context ctx{st, *con};
  const animation::SolvedLinkage solved = animation::ReadSolvedLinkage(st);
  animation::SweepRun sweep = animation::LoadRun(st);
  const auto run = animate12::RightSliderConstants(ctx, solved, sweep);
  animate12::FindRightSliderModes(solved, run, sweep);
  for (auto _ : state) {
    animate12::RightSliderSweep(ctx, solved, run, sweep);
    benchmark::DoNotOptimize(sweep.steps.bodyPointAngle[5]);
  }
}
BENCHMARK(BM_RightSliderSweep);

}  // namespace
}  // namespace kynex
