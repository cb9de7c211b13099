/*
 * Derives the reported lengths, rotations and attachment offsets from the solved pins and pivots
 * alone. Each rotation is an angle between two direction vectors, so no link length enters it.
 */
#include "kinematics/linkage_quantities.h"

#include <cmath>
#include <numbers>

#include "kinematics/displacement.h"

namespace kynex::kinematics {

namespace {

// The turn from direction a to direction b, in degrees in (-180, 180].
double TurnDeg(Point a, Point b) {
  // A quarter turn from (1, 0) to (0, 1) has cross 1 and dot 0, giving 90; the reduction turns
  // -180 into 180.
  return ReduceDegrees(std::atan2(Cross(a, b), Dot(a, b)) * (180 / std::numbers::pi));
}

// Both turns start from position 1: directions at 0, 100 and 200 degrees give 100 and -160.
std::array<double, 2> Rotations(const std::array<Point, 3>& direction) {
  return {TurnDeg(direction[0], direction[1]), TurnDeg(direction[0], direction[2])};
}

std::array<double, 2> CrankRotations(const SideSolution& s) {
  return Rotations({s.pins[0] - s.pivot, s.pins[1] - s.pivot, s.pins[2] - s.pivot});
}

}  // namespace

LinkageQuantities QuantitiesOf(const Linkage& l) {
  LinkageQuantities q;
  q.leftTurns = l.left.kind == SideKind::Crank;
  q.rightTurns = l.right.kind == SideKind::Crank;
  if (q.leftTurns && q.rightTurns) {
    q.hasGround = true;
    const Point g = l.right.pivot - l.left.pivot;
    q.groundLength = std::hypot(g.x, g.y);
  }
  if (q.leftTurns) q.leftRotationDeg = CrankRotations(l.left);
  if (q.rightTurns) q.rightRotationDeg = CrankRotations(l.right);
  q.couplerRotationDeg =
      Rotations({l.right.pins[0] - l.left.pins[0], l.right.pins[1] - l.left.pins[1],
                 l.right.pins[2] - l.left.pins[2]});
  q.leftAttachment = l.left.pins[0] - l.poses[0].point;
  q.rightAttachment = l.right.pins[0] - l.poses[0].point;
  return q;
}

}  // namespace kynex::kinematics
