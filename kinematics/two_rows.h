// The 2x2 linear system both linear sides reduce to, solved directly, with
// a scale-free verdict on whether its answer can be trusted.
#pragma once

#include "kinematics/displacement.h"
#include "kinematics/side_result.h"

namespace kynex::kinematics::detail {

struct TwoRowsAnswer {
  SynthesisStatus status = SynthesisStatus::Solved;
  Point u;
};

// a2 . u = r2 and a3 . u = r3. `rowUnit` is the size a row would have in a
// well-posed problem (its rounding is relative to that): a row at or below
// kRoundoffLimit of it, or a determinant at or below kRoundoffLimit of the
// rows' product, is a singular system; below kIllConditionedLimit the answer
// is ill-conditioned. Norms are 1-norms: within a factor sqrt(2) of the
// Euclidean ones, and free of square roots.
inline TwoRowsAnswer SolveTwoRows(Point a2, Point a3, double r2, double r3, double rowUnit) {
  const double n2 = Norm1(a2);
  const double n3 = Norm1(a3);
  const double det = Cross(a2, a3);
  const double size = det < 0 ? -det : det;
  const double rows = n2 * n3;
  TwoRowsAnswer answer;
  if (n2 <= kRoundoffLimit * rowUnit || n3 <= kRoundoffLimit * rowUnit ||
      size <= kRoundoffLimit * rows) {
    answer.status = SynthesisStatus::Singular;
    return answer;
  }
  if (n2 < kIllConditionedLimit * rowUnit || n3 < kIllConditionedLimit * rowUnit ||
      size < kIllConditionedLimit * rows) {
    answer.status = SynthesisStatus::IllConditioned;
    return answer;
  }
  answer.u = {(r2 * a3.y - r3 * a2.y) / det, (a2.x * r3 - a3.x * r2) / det};
  return answer;
}

// Whether a pin at offset u from its reference lies within kFarSpans problem
// spans; a pin that is not a finite number never does.
inline bool WithinReach(Point u, double scale) {
  const double reach = kFarSpans * scale;
  const double d = Dot(u, u);
  return d <= reach * reach && d <= DBL_MAX;
}

}  // namespace kynex::kinematics::detail
