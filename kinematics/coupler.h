// The connecting link of a solved linkage: left pin to right pin.
#pragma once

#include <array>
#include <cmath>

#include "kinematics/displacement.h"
#include "kinematics/types.h"

namespace kynex::kinematics {

struct Coupler {
  double length = 0;              // left pin to right pin, position 1
  std::array<double, 3> angle{};  // direction left pin -> right pin, positions 1..3, (-pi, pi]
};

inline Coupler CouplerOf(const Linkage& linkage) {
  Coupler c;
  const Point d = linkage.right.pins[0] - linkage.left.pins[0];
  c.length = std::hypot(d.x, d.y);
  for (unsigned i = 0; i < 3; ++i)
    c.angle[i] = DirectionOf(linkage.right.pins[i] - linkage.left.pins[i]);
  return c;
}

}  // namespace kynex::kinematics
