// The exact side synthesis of the kinematics core, as the pivot map calls it:
// the body's motion computed once, the side solved for many inputs. The bare
// solve beside the crank side is the same two linear equations by Cramer's
// rule with nothing else, the floor the core is measured against.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstddef>

#include "kinematics/crank_side.h"
#include "kinematics/displacement.h"
#include "kinematics/problem_scale.h"
#include "kinematics/slider_side.h"
#include "kinematics/solve_side.h"

namespace kynex::kinematics {
namespace {

constexpr std::size_t kInputs = 1024;  // a power of two
const Poses kPoses = {Pose{{0, 0}, 0}, Pose{{2, 1}, 30}, Pose{{3, 3}, 70}};

// Pivots spread over a few problem spans around the body, none repeating.
std::array<Point, kInputs> Pivots() {
  std::array<Point, kInputs> p{};
  for (std::size_t i = 0; i < kInputs; ++i) {
    const double t = static_cast<double>(i);
    p[i] = {-4 + 11 * std::fmod(t * 0.6180339887498949, 1.0),
            -4 + 11 * std::fmod(t * 0.7548776662466927, 1.0)};
  }
  return p;
}

void BM_CrankSide(benchmark::State& state) {
  const Motion motion = BodyMotion(kPoses);
  const std::array<Point, kInputs> pivots = Pivots();
  const double scale = 11;
  std::size_t i = 0;
  for (auto _ : state) {
    SideResult r = CrankSide(motion, pivots[i++ & (kInputs - 1)], scale);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_CrankSide);

// |D_i(P) - O|^2 = |P - O|^2 written out for u = P - B1: the rows
// R_i^T (B_i - O) - (B1 - O) and right sides (|B1 - O|^2 - |B_i - O|^2) / 2.
void BM_CrankSideBare(benchmark::State& state) {
  const Motion motion = BodyMotion(kPoses);
  const std::array<Point, kInputs> pivots = Pivots();
  const Displacement& d2 = motion.to[0];
  const Displacement& d3 = motion.to[1];
  std::size_t i = 0;
  for (auto _ : state) {
    const Point o = pivots[i++ & (kInputs - 1)];
    const double b1x = d2.from.x - o.x, b1y = d2.from.y - o.y;
    const double b2x = d2.to.x - o.x, b2y = d2.to.y - o.y;
    const double b3x = d3.to.x - o.x, b3y = d3.to.y - o.y;
    const double a11 = d2.c * b2x + d2.s * b2y - b1x, a12 = -d2.s * b2x + d2.c * b2y - b1y;
    const double a21 = d3.c * b3x + d3.s * b3y - b1x, a22 = -d3.s * b3x + d3.c * b3y - b1y;
    const double n1 = b1x * b1x + b1y * b1y;
    const double r1 = 0.5 * (n1 - b2x * b2x - b2y * b2y);
    const double r2 = 0.5 * (n1 - b3x * b3x - b3y * b3y);
    const double det = a11 * a22 - a12 * a21;
    Point u{(r1 * a22 - r2 * a12) / det, (a11 * r2 - a21 * r1) / det};
    benchmark::DoNotOptimize(u);
  }
}
BENCHMARK(BM_CrankSideBare);

// Given x values across the circle of slider points and a little beyond, so
// that two roots, one and none all occur.
void BM_PinXSide(benchmark::State& state) {
  const Motion motion = BodyMotion(kPoses);
  std::array<double, kInputs> xs{};
  for (std::size_t i = 0; i < kInputs; ++i)
    xs[i] = -6 + 14 * std::fmod(static_cast<double>(i) * 0.6180339887498949, 1.0);
  const double scale = ProblemScale(kPoses, Side{SideKind::PinX, {}, 0});
  std::size_t i = 0;
  for (auto _ : state) {
    SideResult r = PinCoordinateSide(motion, SideKind::PinX, xs[i++ & (kInputs - 1)], scale);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_PinXSide);

void BM_GuideAngleSide(benchmark::State& state) {
  const Motion motion = BodyMotion(kPoses);
  std::array<double, kInputs> angles{};
  for (std::size_t i = 0; i < kInputs; ++i)
    angles[i] = -180 + 360 * std::fmod(static_cast<double>(i) * 0.6180339887498949, 1.0);
  const double scale = ProblemScale(kPoses, Side{SideKind::GuideAngle, {}, 0});
  std::size_t i = 0;
  for (auto _ : state) {
    SideResult r = GuideAngleSide(motion, angles[i++ & (kInputs - 1)], scale);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_GuideAngleSide);

// A whole case 1 problem from its poses: motion, scale, both sides, linkage.
void BM_SolveProblemCase1(benchmark::State& state) {
  const std::array<Point, kInputs> pivots = Pivots();
  Problem p;
  p.caseNumber = 1;
  p.poses = kPoses;
  p.right = {SideKind::Crank, {5, 0}, 0};
  std::size_t i = 0;
  for (auto _ : state) {
    p.left.pivot = pivots[i++ & (kInputs - 1)];
    ProblemResult r = SolveProblem(p);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_SolveProblemCase1);

}  // namespace
}  // namespace kynex::kinematics
