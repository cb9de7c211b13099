// A crank side: the pin on the body whose three positions are equally far
// from the given fixed pivot.
#pragma once

#include <cmath>

#include "kinematics/displacement.h"
#include "kinematics/side_result.h"
#include "kinematics/two_rows.h"

namespace kynex::kinematics {

// Seen from the body, the fixed pivot O takes three places Q1 = O, Q2, Q3
// (O carried back from positions 2 and 3 to position 1); the pin is their
// circumcentre. With v = pin - O and a_i = Q_i - O, |v| = |v - a_i| reads
// a_i . v = |a_i|^2 / 2: two linear equations, solved directly. a_i is formed
// as R_i^T (B1 - Bi) + (R_i^T - I)(O - B1), which is exactly 0 for a repeated
// position and loses nothing to cancellation for a small turn.
inline SideResult CrankSide(const Motion& motion, Point pivot, double scale) {
  const Displacement& d2 = motion.to[0];
  const Displacement& d3 = motion.to[1];
  const Point g = pivot - d2.from;
  const Point a2 = d2.RotateBack(d2.from - d2.to) + d2.TurnBack(g);
  const Point a3 = d3.RotateBack(d3.from - d3.to) + d3.TurnBack(g);
  const detail::TwoRowsAnswer rows =
      detail::SolveTwoRows(a2, a3, 0.5 * Dot(a2, a2), 0.5 * Dot(a3, a3), scale);

  SideResult result;
  result.status = rows.status;
  if (rows.status != SynthesisStatus::Solved) return result;
  if (!detail::WithinReach(rows.u, scale)) {
    result.status = SynthesisStatus::IllConditioned;
    return result;
  }
  SideSolution& s = result.solutions[0];
  s.kind = SideKind::Crank;
  s.pins = motion.Carry(pivot + rows.u);
  s.pivot = pivot;
  s.length = std::sqrt(Dot(rows.u, rows.u));
  result.count = 1;
  return result;
}

}  // namespace kynex::kinematics
