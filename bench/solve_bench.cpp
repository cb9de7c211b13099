// The solver: one whole SolveSides, its progress lines and report included,
// on the in-memory console.
#include <benchmark/benchmark.h>

#include <memory>

#include "common/console.h"
#include "solve/solver_steps.h"
#include "tests/solve/solve_problems.h"

namespace kynex {
namespace {

using solvetest::Pose;

// A key is always there: the report's key wait ends at once.
class KeyAlwaysThere : public Display {
 public:
  bool HasMode(int) const override { return true; }
  std::optional<KeyEvent> NextKey(Console&) override { return CharKey('a'); }
  void PageShown(Console&) override {}
  void Beep() override {}
};

const std::array<Pose, 4> kPoses = {Pose{}, Pose{{0, 0}, 0}, Pose{{2, 1}, 30}, Pose{{3, 3}, 70}};

// Starts every side from the body reference point, then applies `guesses`.
template <typename Guesses>
void Solve(benchmark::State& state, const solvetest::Problem& p, Guesses guesses) {
  KeyAlwaysThere display;
  auto con = std::make_unique<Console>(display);
  SharedState st;
  solvetest::HandOver(st, p);
  Context ctx{st, *con};
  solve::PrepareDirectSolve(ctx);
  guesses(st);
  const solve::StageProblem problem = solve::StageProblemFromRecord(st);
  for (auto _ : state) {
    st.notConverged = 0;
    solve::SolveSides(ctx, problem, solve::GuessesFromRecord(st));
    benchmark::DoNotOptimize(st.rightMovingPoint);
  }
  if (st.notConverged != 0 || st.zeroDeterminant != 0) state.SkipWithError("did not converge");
}

// Two cranks from the body reference point.
void BM_SolveSidesCase1(benchmark::State& state) {
  solvetest::Problem p;
  p.poses = kPoses;
  p.leftPivot = {-2, -1};
  p.rightPivot = {6, 0.5};
  Solve(state, p, [](SharedState&) {});
}
BENCHMARK(BM_SolveSidesCase1);

// A left crank and a right slider of given X, from a guess of its Y that
// takes five Newton steps.
void BM_SolveSidesCase2SliderType2(benchmark::State& state) {
  solvetest::Problem p;
  p.caseNumber = 2;
  p.poses = kPoses;
  p.leftPivot = {-2, -1};
  p.rightType = "2";
  p.rightValue = "-1";
  Solve(state, p, [](SharedState& st) { st.guessRightY = 4.4; });
}
BENCHMARK(BM_SolveSidesCase2SliderType2);

// Both sides sliders of given coordinates (X on the left, Y on the right).
void BM_SolveSidesCase4SlidersType2And3(benchmark::State& state) {
  solvetest::Problem p;
  p.caseNumber = 4;
  p.poses = kPoses;
  p.leftType = "2";
  p.leftValue = "-1";
  p.rightType = "3";
  p.rightValue = "4";
  Solve(state, p, [](SharedState& st) {
    st.guessLeftY = 4.4;
    st.guessRightX = -0.5;
  });
}
BENCHMARK(BM_SolveSidesCase4SlidersType2And3);

}  // namespace
}  // namespace kynex
