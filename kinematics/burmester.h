// Five body positions: the Burmester points, the fixed pivots of a crank
// that guides the body through all five, and the linkages two of them make.
// A pivot must lie on the centre-point curve of positions 1 2 3 4 and on
// that of 1 2 3 5. Both curves pass through the poles of 1 2, 1 3 and 2 3;
// on a line through one pole each curve meets the line twice more, where a
// quadratic in the distance along it vanishes. The two quadratics share a
// root exactly where their resultant, a form of degree eight in the line's
// direction, does: its real zeros give the common points, among them the
// other two poles (which no circle fits), and the Burmester points. A
// direction on which both curves go to infinity is a slider's guide normal.
#pragma once

#include <array>

#include "kinematics/best_fit.h"
#include "kinematics/types.h"

namespace kynex::kinematics {

inline constexpr int kMaxBurmesterPoints = 4;
inline constexpr int kMaxBurmesterLinkages = 6;

struct BurmesterLinkages {
  // Solved (count may be 0: no real Burmester point); Singular when no two
  // positions differ in angle; InvalidProblem for fewer than five positions.
  SynthesisStatus status = SynthesisStatus::InvalidProblem;
  int count = 0;
  // A crank (pivot: the centre point, pin: the circle point in position 1)
  // or, where the point is at infinity, a slider (kind GuideAngle), fitted
  // to all five positions. Cranks first, by pivot x then y.
  std::array<SideFit, kMaxBurmesterPoints> points{};
  int linkageCount = 0;
  // Every pair (i < j) of points: left i, right j; case 1 for two cranks,
  // 2 for a crank and a slider (the slider right), 4 for two sliders.
  std::array<Linkage, kMaxBurmesterLinkages> linkages{};
  std::array<std::array<int, 2>, kMaxBurmesterLinkages> pairs{};
};

// The Burmester points of positions 1 to 5 of `poses`; `scale` the problem's.
BurmesterLinkages BurmesterOf(const PoseList& poses, double scale);

}  // namespace kynex::kinematics
