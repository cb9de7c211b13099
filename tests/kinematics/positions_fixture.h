// Known linkages moved through any number of positions, for the synthesis
// of four, five and more positions: the pivots, pins and guides are chosen
// first, the body is put where the linkage carries it, so every answer is
// known before solving.
#pragma once

#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "kinematics/types.h"
#include "known_linkages.h"

namespace kynex::kinematics::test {

inline constexpr double kPi = std::numbers::pi;
inline double CrossOf(Point a, Point b) { return a.x * b.y - a.y * b.x; }

// A position the linkage cannot take would make every answer meaningless.
inline void Reached(double coupler, double wanted) {
  if (std::fabs(coupler - wanted) > 1e-9 * wanted) std::abort();
}

struct KnownMotion {
  PoseList poses;
  Point leftPivot, rightPivot;             // fixed pivots (a slider's: unused)
  std::vector<Point> leftPins, rightPins;  // the pins in each position
  double guideDeg = 0;                     // a slider's guide direction
};

// A four-bar driven by its left crank through the given angles.
inline KnownMotion FourBarMotion(const std::vector<double>& crankDeg, double k = 1,
                                 Point shift = {0, 0}) {
  const Point a0 = Add(Scale({0, 0}, k), shift), b0 = Add(Scale({4, 0.5}, k), shift);
  const double a = 1.5 * k, b = 3.6 * k, c = 2.7 * k;
  const Body body{2.0 * k, 0.6, 17};
  KnownMotion m;
  m.leftPivot = a0;
  m.rightPivot = b0;
  for (double deg : crankDeg) {
    const Point pa = Add(a0, Polar(a, Rad(deg)));
    const Point pb = CirclesMeet(pa, b, b0, c, 1);
    Reached(Dist(pa, pb), b);
    m.leftPins.push_back(pa);
    m.rightPins.push_back(pb);
    m.poses.push_back(BodyOn(pa, pb, body));
  }
  return m;
}

// A slider-crank: a crank about the left pivot, its coupler's other pin on a
// guide through `guideBase` at `guideDeg`.
inline KnownMotion SliderCrankMotion(const std::vector<double>& crankDeg, double k = 1,
                                     double guideDeg = 80) {
  const Point a0{0, 0};
  const Point base = Scale({4, -1}, k);
  const Point dir{std::cos(Rad(guideDeg)), std::sin(Rad(guideDeg))};
  const Body body{2.0 * k, 0.6, 17};
  KnownMotion m;
  m.leftPivot = a0;
  m.guideDeg = guideDeg;
  for (double deg : crankDeg) {
    const Point pa = Polar(1.5 * k, Rad(deg));
    const Point pb = LineMeets(base, dir, pa, 4.0 * k, 1);
    Reached(Dist(pa, pb), 4.0 * k);
    m.leftPins.push_back(pa);
    m.rightPins.push_back(pb);
    m.poses.push_back(BodyOn(pa, pb, body));
  }
  return m;
}

// The same motion with its positions in another order.
inline KnownMotion Reordered(const KnownMotion& m, const std::vector<int>& order) {
  KnownMotion r = m;
  r.poses = PoseList();
  r.leftPins.clear();
  r.rightPins.clear();
  for (int i : order) {
    r.poses.push_back(m.poses[i]);
    r.leftPins.push_back(m.leftPins[static_cast<std::size_t>(i)]);
    r.rightPins.push_back(m.rightPins[static_cast<std::size_t>(i)]);
  }
  return r;
}

// A body point at p in position 1, in position i: moved rigidly with the
// body, worked out from the poses alone.
inline Point Carried(const PoseList& poses, int i, Point p) {
  const double turn = Rad(poses[i].angleDeg - poses[0].angleDeg);
  const Point w = Sub(p, poses[0].point);
  return Add(poses[i].point, {std::cos(turn) * w.x - std::sin(turn) * w.y,
                              std::sin(turn) * w.x + std::cos(turn) * w.y});
}

// How far a fixed pivot misses fitting a crank to the first four positions:
// its places seen from the body in position 1 (carried back from each), the
// fourth's distance from the circle through the other three.
inline double ConcyclicMiss(const PoseList& poses, Point pivot) {
  Point q[4];
  for (int i = 0; i < 4; ++i) {
    const double turn = Rad(poses[0].angleDeg - poses[i].angleDeg);
    const Point w = Sub(pivot, poses[i].point);
    q[i] = Add(poses[0].point, {std::cos(turn) * w.x - std::sin(turn) * w.y,
                                std::sin(turn) * w.x + std::cos(turn) * w.y});
  }
  const double ax = q[1].x - q[0].x, ay = q[1].y - q[0].y, bx = q[2].x - q[0].x,
               by = q[2].y - q[0].y;
  const double d = 2 * (ax * by - ay * bx);
  const double a2 = ax * ax + ay * ay, b2 = bx * bx + by * by;
  const Point c{q[0].x + (by * a2 - ay * b2) / d, q[0].y + (ax * b2 - bx * a2) / d};
  return std::fabs(Dist(c, q[3]) - Dist(c, q[0]));
}

}  // namespace kynex::kinematics::test
