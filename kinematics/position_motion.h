// The body's motion over any number of positions: the displacement from
// position 1 to each, and the scale of such a problem.
#pragma once

#include <array>

#include "kinematics/displacement.h"
#include "kinematics/types.h"

namespace kynex::kinematics {

struct PositionMotion {
  std::array<Displacement, kMaxPositions> to{};  // to[i]: position 1 to position i + 1
  int count = 0;
  const Displacement& operator[](int i) const { return to[static_cast<unsigned>(i)]; }
  // The body point at p in position 1, in position i + 1.
  Point Carry(int i, Point p) const { return (*this)[i].Apply(p); }
  // Positions 1, 2 and 3 of the body point p, as a side's solution holds them.
  std::array<Point, 3> FirstThree(Point p) const { return {p, Carry(1, p), Carry(2, p)}; }
};

// to[0] is the identity exactly.
PositionMotion MotionOf(const PoseList& poses);

// ProblemScale over every position's body point and the given sides.
double PositionsScale(const PoseList& poses, const Side& left, const Side& right);
double PositionsScale(const PoseList& poses);

}  // namespace kynex::kinematics
