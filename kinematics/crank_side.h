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
  const Point a2 = d2.back + d2.TurnBack(g);
  const Point a3 = d3.back + d3.TurnBack(g);
  Point v;
  SideResult result;
  result.status = detail::SolveTwoRows(a2, a3, 0.5 * Dot(a2, a2), 0.5 * Dot(a3, a3), scale, v);
  if (result.status != SynthesisStatus::Solved) return result;
  const double length2 = Dot(v, v);
  if (!detail::WithinReach(length2, scale)) {
    result.status = SynthesisStatus::IllConditioned;
    return result;
  }
  // Built whole, so that no field is written twice.
  result.solutions.Put(0, SideSolution{SideKind::Crank, motion.CarryOffset(pivot + v, g + v), pivot,
                                       std::sqrt(length2), 0});
  result.count = 1;
  return result;
}

}  // namespace kynex::kinematics
