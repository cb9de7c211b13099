// The quantities a textbook gives for a solved linkage: the ground link,
// each link's rotation from position 1 to positions 2 and 3, and where the
// moving pivots sit on the body.
#pragma once

#include <array>

#include "kinematics/types.h"

namespace kynex::kinematics {

struct LinkageQuantities {
  // Between the two fixed pivots; only a linkage with two cranks has one.
  bool hasGround = false;
  double groundLength = 0;
  // The rotation of each crank (a slider has none), and of the coupler (left
  // pin to right pin), from position 1 to position 2 and to position 3, in
  // degrees in (-180, 180]: the change of the angle the report gives.
  bool leftTurns = false;
  bool rightTurns = false;
  std::array<double, 2> leftRotationDeg{};
  std::array<double, 2> rightRotationDeg{};
  std::array<double, 2> couplerRotationDeg{};
  // From the body's reference point to each moving pivot (pin), position 1.
  Point leftAttachment;
  Point rightAttachment;
};

LinkageQuantities QuantitiesOf(const Linkage& linkage);

}  // namespace kynex::kinematics
