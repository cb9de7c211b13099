// The kinematics core's analyses: one position of a four-bar beside a bare
// circle-circle intersection on the same driver angles, and the linkage
// check.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>

#include "kinematics/check_motion.h"
#include "kinematics/position_analysis.h"
#include "tests/kinematics/known_linkages.h"

namespace kynex::kinematics {
namespace {

// Driver angles spread over a crank-rocker's full turn.
constexpr int kAngles = 64;
std::array<double, kAngles> DriverAngles() {
  std::array<double, kAngles> a{};
  for (int i = 0; i < kAngles; ++i) a[i] = -3.1 + 6.2 * i / kAngles;
  return a;
}

void BM_FourBarPosition(benchmark::State& state) {
  const Linkage l = test::FourBar({});
  const LinkageGeometry g = *MakeLinkageGeometry(l, Hand::Left);
  const std::array<double, kAngles> angles = DriverAngles();
  int i = 0;
  for (auto _ : state) {
    LinkagePosition p = PositionAt(g, angles[i], 1);
    benchmark::DoNotOptimize(p);
    i = (i + 1) % kAngles;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FourBarPosition);

// The same with the body's angle in degrees, which takes an arctangent.
void BM_FourBarPositionWithBodyAngle(benchmark::State& state) {
  const Linkage l = test::FourBar({});
  const LinkageGeometry g = *MakeLinkageGeometry(l, Hand::Left);
  const std::array<double, kAngles> angles = DriverAngles();
  int i = 0;
  for (auto _ : state) {
    LinkagePosition p = PositionAt(g, angles[i], 1);
    Pose body = BodyPose(g, p);
    benchmark::DoNotOptimize(p);
    benchmark::DoNotOptimize(body);
    i = (i + 1) % kAngles;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FourBarPositionWithBodyAngle);

// The least a position can cost: the driving pin and one circle-circle
// intersection, nothing else.
void BM_FourBarPositionBare(benchmark::State& state) {
  const test::FourBarDesign d;
  const std::array<double, kAngles> angles = DriverAngles();
  Point O2 = d.leftPivot, O4 = d.rightPivot;
  double A = d.left, B = d.coupler, C = d.right;
  // Read at run time, as the analysis reads its geometry, not folded into
  // the code.
  benchmark::DoNotOptimize(O2);
  benchmark::DoNotOptimize(O4);
  benchmark::DoNotOptimize(A);
  benchmark::DoNotOptimize(B);
  benchmark::DoNotOptimize(C);
  int i = 0;
  for (auto _ : state) {
    const double x = angles[i];
    const Point M{O2.x + A * std::cos(x), O2.y + A * std::sin(x)};
    const double vx = O4.x - M.x, vy = O4.y - M.y;
    const double d2 = vx * vx + vy * vy;
    const double a = (B * B - C * C + d2) / (2 * d2);
    const double h = std::sqrt(B * B / d2 - a * a);
    Point X{M.x + a * vx - h * vy, M.y + a * vy + h * vx};
    benchmark::DoNotOptimize(X);
    i = (i + 1) % kAngles;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FourBarPositionBare);

// One linkage of each case.
std::array<Linkage, 4> OneOfEachCase() {
  return {test::FourBar({}), test::SliderCrank({}), test::SliderCrank(test::LeftSliderDesign()),
          test::DoubleSlider({})};
}

// The whole check of a linkage with the animation's driver, over one linkage
// of each case.
void BM_CheckMotion(benchmark::State& state) {
  const std::array<Linkage, 4> linkages = OneOfEachCase();
  int i = 0;
  for (auto _ : state) {
    std::optional<MotionCheck> m = CheckMotion(linkages[i]);
    benchmark::DoNotOptimize(m);
    i = (i + 1) % 4;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CheckMotion);

// The lean check the map and the search take for every candidate: the
// verdict and the least transmission angle, over one linkage of each case.
void BM_CheckVerdict(benchmark::State& state) {
  const std::array<Linkage, 4> linkages = OneOfEachCase();
  int i = 0;
  for (auto _ : state) {
    MotionVerdict v;
    benchmark::DoNotOptimize(CheckVerdict(linkages[i], v));
    benchmark::DoNotOptimize(v);
    i = (i + 1) % 4;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CheckVerdict);

}  // namespace
}  // namespace kynex::kinematics
