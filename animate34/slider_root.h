// The slider equation both slider linkages of this stage solve: the travel r
// along a guide at which the coupler reaches the pin, r^2 + b r + q = 0.
#pragma once

#include <cmath>

namespace kynex::animate34 {

// The root of assembly mode 1 (+ root) or mode 2 (- root). False when
// 4q > b^2: the coupler cannot reach the guide there (a jam).
inline bool SliderRoot(double b, double q, double mode, double& r) {
  if (4 * q > b * b) return false;
  const double root = std::sqrt(b * b - 4 * q);
  r = (-b + (mode == 2 ? -root : root)) / 2;
  return true;
}

// The mode-1 root at a body position. The solver's configuration is real
// there, so a value under the root below zero is rounding and counts as 0.
inline double SliderRootAtPosition(double b, double q) {
  const double under = b * b - 4 * q;
  return (-b + std::sqrt(under > 0 ? under : 0)) / 2;
}

}  // namespace kynex::animate34
