// The animation of cases 3 and 4: one frame of the double-slider display and
// one analysis pass of each linkage.
#include <benchmark/benchmark.h>

#include <memory>

#include "animate34/double_slider.h"
#include "animate34/left_slider.h"
#include "bench/frame_clock.h"
#include "platform/headless_display.h"
#include "tests/animate34/mechanisms34.h"

namespace kynex {
namespace {

// The iterations are counted inside ShowDoubleSliderPass, through FrameClock's key polls, so the
// code here runs straight through once. The reported time is per poll, that is per frame, and not
// per pass.
void BM_DoubleSliderFrame(benchmark::State& state) {
  FrameClock display(state);
  auto con = std::make_unique<Console>(display);
  SharedState st;
  animate34::test::FillDoubleSlider(st, {});
  Context ctx{st, *con};
  const animation::SolvedLinkage solved = animation::ReadSolvedLinkage(st);
  animation::SweepRun sweep = animation::LoadRun(st);
  const auto run = animate34::SetUpDoubleSlider(ctx, solved, sweep);
  // The sweep must come before the display pass, which takes the same SweepRun. It is given no
  // context, so it can not poll a key and stays outside the timed frames.
  animate34::SweepDoubleSlider(solved, *run, sweep);
  animate34::ShowDoubleSliderPass(ctx, solved, *run, sweep);
}
BENCHMARK(BM_DoubleSliderFrame);

// Timed by key polls like BM_DoubleSliderFrame, so the two frame costs can be set side by side.
void BM_LeftSliderFrame(benchmark::State& state) {
  FrameClock display(state);
  auto con = std::make_unique<Console>(display);
  SharedState st;
  animate34::test::FillLeftSlider(st, {});
  Context ctx{st, *con};
  const animation::SolvedLinkage solved = animation::ReadSolvedLinkage(st);
  animation::SweepRun sweep = animation::LoadRun(st);
  const auto core = animate34::SetUpLeftSlider(ctx, solved, sweep);
  animate34::SweepLeftSlider(solved, core, sweep);
  // Unlike the double slider's pass, this one is not given the setup result; what it needs of the
  // analysis has to reach it through `solved`, `sweep` or the context.
  animate34::ShowLeftSliderPass(ctx, solved, sweep);
}
BENCHMARK(BM_LeftSliderFrame);

// Here the benchmark loop is explicit and no display pass runs, so HeadlessDisplay serves instead
// of FrameClock. The setup is done once and reused, leaving only the analysis in the timed part.
void BM_DoubleSliderPass(benchmark::State& state) {
  HeadlessDisplay display(DisplayKind::Ega, {});
  auto con = std::make_unique<Console>(display);
  SharedState st;
  animate34::test::FillDoubleSlider(st, {});
  Context ctx{st, *con};
  const animation::SolvedLinkage solved = animation::ReadSolvedLinkage(st);
  animation::SweepRun sweep = animation::LoadRun(st);
  const auto run = animate34::SetUpDoubleSlider(ctx, solved, sweep);
  for (auto _ : state) {
    animate34::SweepDoubleSlider(solved, *run, sweep);
    benchmark::DoNotOptimize(sweep.steps.bodyPointAngle[5]);
  }
}
BENCHMARK(BM_DoubleSliderPass);

// The same measure for the left slider: one SweepLeftSlider per iteration, with `core` unchanged
// and `sweep` reused throughout.
void BM_LeftSliderPass(benchmark::State& state) {
  HeadlessDisplay display(DisplayKind::Ega, {});
  auto con = std::make_unique<Console>(display);
  SharedState st;
  animate34::test::FillLeftSlider(st, {});
  Context ctx{st, *con};
  const animation::SolvedLinkage solved = animation::ReadSolvedLinkage(st);
  animation::SweepRun sweep = animation::LoadRun(st);
  const auto core = animate34::SetUpLeftSlider(ctx, solved, sweep);
  for (auto _ : state) {
    animate34::SweepLeftSlider(solved, core, sweep);
    // Ties the loop to a value the sweep produces, so that the optimizer can not remove the call.
    benchmark::DoNotOptimize(sweep.steps.bodyPointAngle[5]);
  }
}
BENCHMARK(BM_LeftSliderPass);

}  // namespace
}  // namespace kynex
