/*
 * Takes a vector's direction from a one-argument arctangent, then shifts it by half a turn where
 * dx is negative.
 */
#include "common/geometry.h"

#include <cmath>

namespace kynex {

double AngleOfVector(double dy, double dx) {
  if (dx == 0) {
    if (dy == 0) return 0;
    return dy > 0 ? kRecordPi / 2 : -kRecordPi / 2;
  }
  const double angle = std::atan(dy / dx);
  if (dx < 0) return angle + ((dy < 0) ? -kRecordPi : kRecordPi);
  return angle;
}

}  // namespace kynex
