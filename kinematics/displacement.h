// The rigid displacement of the body from position 1 to another position,
// and the angle arithmetic it rests on. Body angles are reduced modulo 360
// degrees before they become radians, so angles equal modulo 360 give exactly
// the same rotation, and a whole number of turns gives exactly the identity.
#pragma once

#include <array>
#include <cmath>

#include "kinematics/types.h"

namespace kynex::kinematics {

// The angle in (-180, 180] equal to `deg` modulo 360; exact (no rounding).
double ReduceDegrees(double deg);

// Whether two angles in degrees are the same direction, modulo 360.
bool SameAngleDeg(double a, double b);

// An angle in degrees as radians in (-pi, pi].
double RadiansOf(double deg);

// cos and sin of an angle in degrees, exact at every multiple of 90 degrees.
struct CosSin {
  double c = 1;
  double s = 0;
};
CosSin CosSinDeg(double deg);

// The direction of a vector in (-pi, pi]; the zero vector gives 0.
double DirectionOf(Point v);

inline Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
inline Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
inline Point operator*(double k, Point a) { return {k * a.x, k * a.y}; }
inline double Cross(Point a, Point b) { return a.x * b.y - a.y * b.x; }
inline double Dot(Point a, Point b) { return a.x * b.x + a.y * b.y; }
inline double Norm1(Point a) { return std::fabs(a.x) + std::fabs(a.y); }

// p -> to + R (p - from): the body point at p in position 1 lies at Apply(p)
// in the other position. R is the rotation by the body's turn; cm1 = cos - 1
// is kept apart, computed without cancellation, because R - I decides the
// synthesis equations and is small for a small turn.
struct Displacement {
  double c = 1;      // cos of the turn
  double s = 0;      // sin of the turn
  double cm1 = 0;    // cos of the turn minus 1
  double chord = 0;  // |R - I| = 2 |sin(turn / 2)|: how far R - I stretches a vector
  Point from;        // body reference point in position 1
  Point to;          // body reference point in the other position
  Point back;        // R^T (from - to): where the inverse displacement puts `from`, less `from`

  Point Rotate(Point v) const { return {c * v.x - s * v.y, s * v.x + c * v.y}; }
  Point RotateBack(Point v) const { return {c * v.x + s * v.y, -s * v.x + c * v.y}; }
  // (R - I) v and (R^T - I) v.
  Point Turn(Point v) const { return {cm1 * v.x - s * v.y, s * v.x + cm1 * v.y}; }
  Point TurnBack(Point v) const { return {cm1 * v.x + s * v.y, -s * v.x + cm1 * v.y}; }
  Point Apply(Point p) const { return to + Rotate(p - from); }
};

// The displacement carrying the body from pose `first` to pose `other`.
Displacement BodyDisplacement(const Pose& first, const Pose& other);

// The body's motion over the three positions: position 1 to 2 and 1 to 3.
struct Motion {
  std::array<Displacement, 2> to{};  // to[0]: position 2, to[1]: position 3
  const Displacement& toPosition(int i) const { return to[static_cast<unsigned>(i - 2)]; }
  // A point of the body at p in position 1, in positions 1, 2 and 3.
  std::array<Point, 3> Carry(Point p) const { return {p, to[0].Apply(p), to[1].Apply(p)}; }
  // The same for the body point p = (body reference point in position 1) + w,
  // when w is at hand.
  std::array<Point, 3> CarryOffset(Point p, Point w) const {
    return {p, to[0].to + to[0].Rotate(w), to[1].to + to[1].Rotate(w)};
  }
};

Motion BodyMotion(const Poses& poses);

}  // namespace kynex::kinematics
