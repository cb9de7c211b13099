// Plane geometry for checking drawings and linkages against figures worked
// out independently of the code under test.
#pragma once

#include <cmath>
#include <numbers>

#include "common/screen.h"

namespace kynex::test {

inline Point Add(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
inline Point Sub(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
inline Point Scale(double s, Point a) { return {s * a.x, s * a.y}; }
inline Point Polar(double r, double a) { return {r * std::cos(a), r * std::sin(a)}; }
inline double Dist(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }
// Degrees to radians.
inline double Rad(double d) { return d * std::numbers::pi / 180; }

// The point at distance ra from a and rb from b, left of the line from a to b.
inline Point Meet(Point a, double ra, Point b, double rb) {
  const double d = Dist(a, b);
  const double along = (ra * ra - rb * rb + d * d) / (2 * d);
  const double across = std::sqrt(ra * ra - along * along);
  const Point e = Scale(1 / d, Sub(b, a));
  return Add(Add(a, Scale(along, e)), Scale(across, Point{-e.y, e.x}));
}

}  // namespace kynex::test
