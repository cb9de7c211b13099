#include "kinematics/displacement.h"

#include <cmath>
#include <numbers>

namespace kynex::kinematics {

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180;

}  // namespace

double ReduceDegrees(double deg) {
  // fmod is exact, and so are the shifts by 360 (the operands are within a
  // factor of two of each other).
  double r = std::fmod(deg, 360.0);
  if (r > 180) r -= 360;
  if (r <= -180) r += 360;
  return r + 0.0;  // no negative zero
}

bool SameAngleDeg(double a, double b) {
  return ReduceDegrees(ReduceDegrees(a) - ReduceDegrees(b)) == 0;
}

double RadiansOf(double deg) {
  const double r = ReduceDegrees(deg);
  return r == 180 ? std::numbers::pi : r * kRadiansPerDegree;
}

CosSin CosSinDeg(double deg) {
  // Quarter turns are taken out exactly; the trigonometric functions only see
  // the rest, within 45 degrees.
  const double r = ReduceDegrees(deg);
  const double quarters = std::nearbyint(r / 90);
  const double rest = (r - 90 * quarters) * kRadiansPerDegree;
  const double c = std::cos(rest);
  const double s = std::sin(rest);
  switch (static_cast<int>(quarters)) {
    case 1:
      return {-s + 0.0, c};
    case -1:
      return {s + 0.0, -c};
    case 2:
    case -2:
      return {-c, -s + 0.0};
    default:
      return {c, s + 0.0};
  }
}

double DirectionOf(Point v) {
  // Adding 0 turns a negative zero into +0, so the result is never -pi.
  return std::atan2(v.y + 0.0, v.x + 0.0);
}

Displacement BodyDisplacement(const Pose& first, const Pose& other) {
  const double turn = ReduceDegrees(ReduceDegrees(other.angleDeg) - ReduceDegrees(first.angleDeg));
  const CosSin cs = CosSinDeg(turn);
  Displacement d;
  d.c = cs.c;
  d.s = cs.s;
  // cos - 1 = -2 sin^2(turn / 2): exact to rounding also for a tiny turn.
  const double half = std::sin(turn / 2 * kRadiansPerDegree);
  d.chord = 2 * std::fabs(half);
  // At 90 degrees and beyond cos is exact or far from 1.
  d.cm1 = std::fabs(turn) < 90 ? -2 * half * half : cs.c - 1;
  d.from = first.point;
  d.to = other.point;
  d.back = d.RotateBack(d.from - d.to);
  return d;
}

Motion BodyMotion(const Poses& poses) {
  Motion m;
  m.to[0] = BodyDisplacement(poses[0], poses[1]);
  m.to[1] = BodyDisplacement(poses[0], poses[2]);
  return m;
}

}  // namespace kynex::kinematics
