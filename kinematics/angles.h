// Angles of the plane: bringing one into a single turn, and the least
// sweep a driver needs to move the linkage between two positions.
#pragma once

#include <cmath>
#include <numbers>

namespace kynex::kinematics {

// `angle` brought into (-halfTurn, halfTurn] by whole turns of 2 halfTurn.
// halfTurn is pi, unless a caller keeps a pi of its own (the record's is
// single precision).
inline double ReducedAngle(double angle, double halfTurn = std::numbers::pi) {
  const double turn = 2 * halfTurn;
  // remainder() lands in [-halfTurn, halfTurn]; -halfTurn belongs to the other end.
  double r = std::remainder(angle, turn);
  if (r <= -halfTurn) r += turn;
  return r;
}

// Driver angles of two positions this close leave the animation no sweep
// between them; for a slider, the same share of its travel. The check and
// the animations apply the same rule.
inline constexpr double kLeastSweepAngle = 1e-9;
inline constexpr double kLeastTravelShare = 1e-9;

}  // namespace kynex::kinematics
