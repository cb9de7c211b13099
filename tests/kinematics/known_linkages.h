// Solved linkages built from known geometry: pivots, lengths and guides are
// chosen, the linkage is put into three positions by its input (a crank's
// angle or a slider's travel) and an assembly side, and the body is fixed
// rigidly to the coupler. What a solver would return for those positions.
#pragma once

#include <array>
#include <cmath>
#include <numbers>

#include "kinematics/types.h"

namespace kynex::kinematics::test {

inline Point Add(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
inline Point Sub(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
inline Point Scale(Point a, double s) { return {a.x * s, a.y * s}; }
inline Point Polar(double r, double a) { return {r * std::cos(a), r * std::sin(a)}; }
inline double Dist(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }
inline double Rad(double degrees) { return degrees * std::numbers::pi / 180; }
inline double DegreesOf(double radians) { return radians * 180 / std::numbers::pi; }
inline Point UnitOf(Point a) { return Scale(a, 1 / std::hypot(a.x, a.y)); }

// The body's reference point at `arm` from the left pin, `armAngle` off the
// coupler (left pin to right pin); body angle = coupler angle + offset.
struct Body {
  double arm = 2.0;
  double armAngle = 0.6;
  double offsetDeg = 17;
};

inline Pose BodyOn(Point left, Point right, const Body& b) {
  const double coupler = std::atan2(right.y - left.y, right.x - left.x);
  return {Add(left, Polar(b.arm, coupler + b.armAngle)), DegreesOf(coupler) + b.offsetDeg};
}

// Circles about p (radius rp) and q (radius rq) meet on side +1 (left of
// p -> q) or -1.
inline Point CirclesMeet(Point p, double rp, Point q, double rq, int side) {
  const double d = Dist(p, q);
  const double a = (rp * rp - rq * rq + d * d) / (2 * d);
  const double h = std::sqrt(std::fmax(rp * rp - a * a, 0.0));
  const Point e = Scale(Sub(q, p), 1 / d);
  return {p.x + a * e.x - side * h * e.y, p.y + a * e.y + side * h * e.x};
}

// The circle about q of radius r meets the line base + t dir (dir unit) at
// the t farther along dir (side +1) or the nearer one (-1).
inline Point LineMeets(Point base, Point dir, Point q, double r, int side) {
  const Point w = Sub(q, base);
  const double along = w.x * dir.x + w.y * dir.y;
  const double across = w.x * dir.y - w.y * dir.x;
  const double t = along + side * std::sqrt(std::fmax(r * r - across * across, 0.0));
  return Add(base, Scale(dir, t));
}

inline SideSolution Crank(Point pivot, const std::array<Point, 3>& pins) {
  SideSolution s;
  s.kind = SideKind::Crank;
  s.pins = pins;
  s.pivot = pivot;
  s.length = Dist(pins[0], pivot);
  return s;
}

inline SideSolution Slider(const std::array<Point, 3>& pins) {
  SideSolution s;
  s.kind = SideKind::GuideAngle;
  s.pins = pins;
  s.guideAngle = std::atan2(pins[1].y - pins[0].y, pins[1].x - pins[0].x);
  return s;
}

inline Linkage Assemble(int caseNumber, const SideSolution& left, const SideSolution& right,
                        const Body& body) {
  Linkage l;
  l.caseNumber = caseNumber;
  l.left = left;
  l.right = right;
  for (int i = 0; i < 3; ++i) l.poses[i] = BodyOn(left.pins[i], right.pins[i], body);
  return l;
}

// Case 1. The input crank stands at inputDeg(i); the other pin lies on
// side(i) of the line from the input crank's pin to the other fixed pivot.
struct FourBarDesign {
  Point leftPivot{0, 0};
  Point rightPivot{4, 0};
  double left = 1.5;
  double coupler = 3.5;
  double right = 2.5;
  Hand input = Hand::Left;
  std::array<double, 3> inputDeg{60, 80, 110};
  std::array<int, 3> side{1, 1, 1};
  Body body;
};

inline Linkage FourBar(const FourBarDesign& d) {
  std::array<Point, 3> L{}, R{};
  for (int i = 0; i < 3; ++i) {
    if (d.input == Hand::Left) {
      L[i] = Add(d.leftPivot, Polar(d.left, Rad(d.inputDeg[i])));
      R[i] = CirclesMeet(L[i], d.coupler, d.rightPivot, d.right, d.side[i]);
    } else {
      R[i] = Add(d.rightPivot, Polar(d.right, Rad(d.inputDeg[i])));
      L[i] = CirclesMeet(R[i], d.coupler, d.leftPivot, d.left, d.side[i]);
    }
  }
  return Assemble(1, Crank(d.leftPivot, L), Crank(d.rightPivot, R), d.body);
}

// A crank-rocker of ground 120, rocker 73.9 on the left, coupler 116 and
// crank 46.7 on the right (it drives), the crank at -20, 90 and 200 degrees:
// it turns fully, and anticlockwise from position 1 it meets 2 and then 3.
// Its least transmission angle over a turn, where the crank points at the
// rocker's pivot: acos((116^2 + 73.9^2 - 73.3^2) / (2 116 73.9)) = 37.8
// degrees.
inline FourBarDesign CrankRockerRound() {
  FourBarDesign d;
  d.leftPivot = {0, 0};
  d.rightPivot = {120, 0};
  d.left = 73.9;
  d.coupler = 116;
  d.right = 46.7;
  d.input = Hand::Right;
  d.inputDeg = {-20, 90, 200};
  d.body = {40, 0.5, 10};
  return d;
}

// Cases 2 and 3: a crank about `pivot` at crankDeg(i); the slider pin on the
// line guideBase + t guideDir at the coupler's length from the crank's pin,
// farther along guideDir (side +1) or nearer (-1). Case 2 puts the crank on
// the left, case 3 on the right.
struct SliderCrankDesign {
  int caseNumber = 2;
  Point pivot{0, 0};
  double crank = 1.5;
  double coupler = 4.0;
  Point guideBase{4, -1};
  Point guideDir{std::cos(Rad(80)), std::sin(Rad(80))};
  std::array<double, 3> crankDeg{20, 50, 70};
  std::array<int, 3> side{1, 1, 1};
  Body body;
};

inline Linkage SliderCrank(const SliderCrankDesign& d) {
  std::array<Point, 3> C{}, S{};
  const Point u = UnitOf(d.guideDir);
  for (int i = 0; i < 3; ++i) {
    C[i] = Add(d.pivot, Polar(d.crank, Rad(d.crankDeg[i])));
    S[i] = LineMeets(d.guideBase, u, C[i], d.coupler, d.side[i]);
  }
  if (d.caseNumber == 2) return Assemble(2, Crank(d.pivot, C), Slider(S), d.body);
  return Assemble(3, Slider(S), Crank(d.pivot, C), d.body);
}

// Case 3: a crank of 2 about (10, 0) and a coupler of 13 to a pin on a steep
// guide through the origin, crank angles 100, 130 and 160 degrees.
inline SliderCrankDesign LeftSliderDesign() {
  SliderCrankDesign s;
  s.caseNumber = 3;
  s.pivot = {10, 0};
  s.crank = 2;
  s.coupler = 13;
  s.guideBase = {0, 0};
  s.guideDir = {0.3, 1};
  s.crankDeg = {100, 130, 160};
  return s;
}

// Case 4: the left pin at leftTravel(i) along its guide, the right pin on its
// guide at the coupler's length, farther along rightDir (+1) or nearer (-1).
struct DoubleSliderDesign {
  Point leftBase{0, 0};
  Point leftDir{1, 2};
  Point rightBase{6, 0};
  Point rightDir{1, 1};
  double coupler = 8;
  std::array<double, 3> leftTravel{0, 1.5, 4};
  std::array<int, 3> side{1, 1, 1};
  Body body;
};

inline Linkage DoubleSlider(const DoubleSliderDesign& d) {
  std::array<Point, 3> L{}, R{};
  const Point ul = UnitOf(d.leftDir), ur = UnitOf(d.rightDir);
  for (int i = 0; i < 3; ++i) {
    L[i] = Add(d.leftBase, Scale(ul, d.leftTravel[i]));
    R[i] = LineMeets(d.rightBase, ur, L[i], d.coupler, d.side[i]);
  }
  return Assemble(4, Slider(L), Slider(R), d.body);
}

// The same linkage with every length multiplied by k about the origin.
inline Linkage Scaled(Linkage l, double k) {
  for (SideSolution* s : {&l.left, &l.right}) {
    for (Point& p : s->pins) p = Scale(p, k);
    s->pivot = Scale(s->pivot, k);
    s->length *= k;
  }
  for (Pose& p : l.poses) p.point = Scale(p.point, k);
  return l;
}

}  // namespace kynex::kinematics::test
