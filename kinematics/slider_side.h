// Slider sides: a pin on the body whose three positions lie on one line.
#pragma once

#include <cmath>

#include "kinematics/displacement.h"
#include "kinematics/side_result.h"
#include "kinematics/two_rows.h"

namespace kynex::kinematics {

namespace detail {

// The guide direction a slider's pins show: position 1 towards 2, or towards
// 3 where the pin does not move from 1 to 2 (to the problem's precision).
inline double GuideDirection(const std::array<Point, 3>& pins, double scale) {
  const Point d12 = pins[1] - pins[0];
  return DirectionOf(Norm1(d12) <= kRoundoffLimit * scale ? pins[2] - pins[0] : d12);
}

}  // namespace detail

// A slider whose guide direction is given in degrees; any direction, +-90
// included. With n the guide's normal and u = pin - B1 (position 1),
// n . (P_i - P_1) = 0 reads ((R_i - I)^T n) . u = -n . (B_i - B1): linear.
// A body angle that repeats (modulo 360) makes the system singular: then the
// repeated angle itself decides the guide.
inline SideResult GuideAngleSide(const Motion& motion, double guideDeg, double scale) {
  const Displacement& d2 = motion.to[0];
  const Displacement& d3 = motion.to[1];
  const CosSin dir = CosSinDeg(guideDeg);
  const Point n{-dir.s, dir.c};
  // The rows are dimensionless: their natural size is 1.
  Point u;
  SideResult result;
  result.status = detail::SolveTwoRows(d2.TurnBack(n), d3.TurnBack(n), -Dot(n, d2.to - d2.from),
                                       -Dot(n, d3.to - d3.from), 1.0, u);
  if (result.status != SynthesisStatus::Solved) return result;
  if (!detail::WithinReach(Dot(u, u), scale)) {
    result.status = SynthesisStatus::IllConditioned;
    return result;
  }
  result.solutions.Put(
      0, SideSolution{
             SideKind::GuideAngle, motion.CarryOffset(d2.from + u, u), {}, 0, RadiansOf(guideDeg)});
  result.count = 1;
  return result;
}

// A slider whose pin has a given x (PinX) or y (PinY) in position 1. With u =
// pin - B1 = k + t m (k the given offset, m the free axis, t unknown), the
// pin's moves w_i = (B_i - B1) + (R_i - I) u = e_i + t f_i are parallel:
// w2 x w3 = A t^2 + B t + C = 0. Every real root is given, in ascending order:
// none, one (a double root, or A = 0 with the other root at infinity) or two.
// A root beyond kFarSpans is that root at infinity and is left out; a root
// within reach that the data cannot place to about 8 digits makes the whole
// side IllConditioned. The given coordinate is copied into each pin exactly.
inline SideResult PinCoordinateSide(const Motion& motion, SideKind kind, double given,
                                    double scale) {
  const Displacement& d2 = motion.to[0];
  const Displacement& d3 = motion.to[1];
  const Point b1 = d2.from;
  const bool givenX = kind == SideKind::PinX;
  const Point k = givenX ? Point{given - b1.x, 0} : Point{0, given - b1.y};
  const Point m = givenX ? Point{0, 1} : Point{1, 0};

  // A move that is zero to the problem's precision is exactly zero, so that
  // equal positions read as equal.
  const double moveFloor = kRoundoffLimit * scale;
  Point e2 = (d2.to - b1) + d2.Turn(k);
  Point e3 = (d3.to - b1) + d3.Turn(k);
  if (Norm1(e2) <= moveFloor) e2 = {};
  if (Norm1(e3) <= moveFloor) e3 = {};
  const Point f2 = d2.Turn(m);
  const Point f3 = d3.Turn(m);

  const double a = Cross(f2, f3);
  const double b = Cross(e2, f3) + Cross(f2, e3);
  const double c = Cross(e2, e3);
  // Each coefficient's size, by which its rounding is judged.
  const double ne2 = Norm1(e2), ne3 = Norm1(e3), nf2 = Norm1(f2), nf3 = Norm1(f3);
  const double sa = nf2 * nf3;
  const double sb = ne2 * nf3 + nf2 * ne3;
  const double sc = ne2 * ne3;
  const bool aZero = std::fabs(a) <= kRoundoffLimit * sa;
  const bool bZero = std::fabs(b) <= kRoundoffLimit * sb;
  const bool cZero = std::fabs(c) <= kRoundoffLimit * sc;

  SideResult result;
  if (aZero && bZero) {
    // Every pin on the line works, or (C != 0) no finite one does.
    result.status = cZero ? SynthesisStatus::Singular : SynthesisStatus::NoRealRoot;
    return result;
  }

  double roots[2];
  int found = 0;
  bool doubleRoot = false;
  if (aZero) {
    roots[found++] = -c / b;
  } else {
    const double disc = b * b - 4 * a * c;
    const double discFloor =
        4 * kRoundoffLimit * (std::fabs(b) * sb + std::fabs(a) * sc + std::fabs(c) * sa);
    if (disc < -discFloor) {
      result.status = SynthesisStatus::NoRealRoot;
      return result;
    }
    if (disc <= discFloor) {
      roots[found++] = -b / (2 * a);
      doubleRoot = true;
    } else {
      // q never cancels: its two terms have the same sign.
      const double q = -0.5 * (b + std::copysign(std::sqrt(disc), b));
      const double r1 = q / a;
      const double r2 = c / q;
      roots[found++] = r1 < r2 ? r1 : r2;
      roots[found++] = r1 < r2 ? r2 : r1;
    }
  }

  bool weak = false;
  for (int i = 0; i < found; ++i) {
    const double t = roots[i];
    const Point u = k + t * m;
    if (!detail::WithinReach(Dot(u, u), scale)) continue;  // at infinity, to double precision
    // A simple root moves by (rounding of the coefficients) / (slope there):
    // a slope below kIllConditionedLimit of the coefficients' size, per span,
    // leaves the root fewer than about 8 digits.
    const double at = std::fabs(t);
    const double slope = std::fabs(2 * a * t + b);
    if (!doubleRoot && slope * scale < kIllConditionedLimit * (sa * at * at + sb * at + sc)) {
      weak = true;
      continue;
    }
    const Point pin = givenX ? Point{given, b1.y + t} : Point{b1.x + t, given};
    const std::array<Point, 3> pins = motion.Carry(pin);
    result.solutions.Put(result.count,
                         SideSolution{kind, pins, {}, 0, detail::GuideDirection(pins, scale)});
    ++result.count;
  }
  if (weak || result.count == 0) {
    result.status = SynthesisStatus::IllConditioned;
    result.count = 0;
    return result;
  }
  result.status = SynthesisStatus::Solved;
  return result;
}

}  // namespace kynex::kinematics
