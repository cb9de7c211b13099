// The figures of a solved linkage in the record's own arithmetic: what the
// report shows and the record keeps, worked out from the pins alone so that
// both agree to the last bit.
#pragma once

#include <array>

#include "kinematics/types.h"

namespace kynex::solve {

// arctan(1) / 45 with both constants in single precision: the record's unit
// for the angles it shows.
double DegreesToRadians();

struct SideFigures {
  double length = 0;               // crank: pivot to the pin (see FiguresOf)
  std::array<double, 4> angles{};  // crank: the link's angle in positions 1..3
  double guideAngle = 0;           // slider: pin 1 towards pin 2, or 3 where 1 and 2 coincide
};

// A crank's length is taken to its pin in position `lengthPosition`: 1 on
// the left, 2 on the right.
SideFigures FiguresOf(const kinematics::SideSolution& s, int lengthPosition);

struct CouplerFigures {
  double length = 0;               // left pin to right pin in position 1
  std::array<double, 4> angles{};  // its direction in positions 1..3
};

CouplerFigures CouplerOf(const kinematics::Linkage& linkage);

// The displacement as the record keeps it: a point (x, y) of the body in
// position 1 lies in position i at (d0 x + d2 y + d4, d1 x + d3 y + d5).
std::array<std::array<double, 4>, 6> RecordDisplacement(const kinematics::Poses& poses);

}  // namespace kynex::solve
