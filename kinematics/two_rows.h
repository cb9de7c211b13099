// The 2x2 linear system both linear sides reduce to, solved directly, with
// a scale-free verdict on whether its answer can be trusted.
#pragma once

#include <cmath>

#include "kinematics/displacement.h"
#include "kinematics/side_result.h"

namespace kynex::kinematics::detail {

// a2 . u = r2 and a3 . u = r3; u is written when the answer is Solved.
// `rowUnit` is the size a row would have in a well-posed problem (its rounding
// is relative to that): a row at or below kRoundoffLimit of it, or a
// determinant at or below kRoundoffLimit of the rows' product, is a singular
// system; below kIllConditionedLimit the answer is ill-conditioned. Norms are
// 1-norms: within a factor sqrt(2) of the Euclidean ones, and free of square
// roots.
inline SynthesisStatus SolveTwoRows(Point a2, Point a3, double r2, double r3, double rowUnit,
                                    Point& u) {
  const double n2 = Norm1(a2);
  const double n3 = Norm1(a3);
  const double det = Cross(a2, a3);
  const double size = std::fabs(det);
  const double rows = n2 * n3;
  // One test on the common path; which failure it is only when one is seen.
  const double weakRow = kIllConditionedLimit * rowUnit;
  if ((n2 < weakRow) | (n3 < weakRow) | (size < kIllConditionedLimit * rows)) [[unlikely]] {
    const double zeroRow = kRoundoffLimit * rowUnit;
    const bool singular = n2 <= zeroRow || n3 <= zeroRow || size <= kRoundoffLimit * rows;
    return singular ? SynthesisStatus::Singular : SynthesisStatus::IllConditioned;
  }
  const double inverse = 1 / det;
  u.x = (r2 * a3.y - r3 * a2.y) * inverse;
  u.y = (a2.x * r3 - a3.x * r2) * inverse;
  return SynthesisStatus::Solved;
}

// Whether a pin at squared distance d2 from its reference lies within
// kFarSpans problem spans; a pin that is not a finite number never does.
inline bool WithinReach(double d2, double scale) {
  const double reach = kFarSpans * scale;
  return d2 <= reach * reach && d2 <= DBL_MAX;
}

}  // namespace kynex::kinematics::detail
