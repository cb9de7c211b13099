// Four and five positions: the centre-point curve traced as the map draws
// it, and every Burmester linkage of five positions.
#include <benchmark/benchmark.h>

#include "kinematics/burmester.h"
#include "kinematics/centre_point_curve.h"
#include "kinematics/position_motion.h"

namespace kynex::kinematics {
namespace {

PoseList Positions(int n) {
  // A four-bar's coupler (pivots (0, 0) and (4, 0.5), links 1.5, 3.6, 2.7)
  // at crank angles 40, 70, 95, 130, 160 degrees.
  const Pose all[5] = {{{1.7416, 2.8744}, 55.3904},
                       {{1.3966, 3.2038}, 46.4059},
                       {{0.8693, 3.2263}, 42.6202},
                       {{0.0829, 2.8530}, 41.0513},
                       {{-0.4243, 2.2535}, 43.1081}};
  PoseList poses;
  for (int i = 0; i < n; ++i) poses.push_back(all[i]);
  return poses;
}

void BM_Burmester5(benchmark::State& state) {
  const PoseList poses = Positions(5);
  const double scale = PositionsScale(poses);
  int linkages = 0;
  for (auto _ : state) {
    BurmesterLinkages b = BurmesterOf(poses, scale);
    linkages = b.linkageCount;
    benchmark::DoNotOptimize(b);
  }
  state.counters["linkages"] = linkages;
}
BENCHMARK(BM_Burmester5);

void BM_CentrePointCurve(benchmark::State& state) {
  const PoseList poses = Positions(4);
  const double scale = PositionsScale(poses);
  static CurveTrace trace;
  for (auto _ : state) {
    const CentrePointCurve curve = MakeCentrePointCurve(poses, scale);
    TraceCurve(curve, {0, 2}, 10, 0.05, trace);
    benchmark::DoNotOptimize(trace.count);
  }
  state.counters["points"] = trace.count;
}
BENCHMARK(BM_CentrePointCurve)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kynex::kinematics
