// Linkages of known geometry for the synthesis tests: the body is built from
// two pins moved along their own paths (a circle about a pivot, or a straight
// guide), so every pin, pivot, length and guide is known before solving. The
// geometry here is worked out on its own, without the code under test.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <optional>

#include "kinematics/types.h"

namespace kynex::kinematics::testing {

constexpr double kPi = std::numbers::pi;

inline double Rad(double deg) { return deg * kPi / 180; }
inline Point Add(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
inline Point Sub(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
inline Point Scaled(Point a, double k) { return {a.x * k, a.y * k}; }
inline Point Turned(Point v, double deg) {
  const double c = std::cos(Rad(deg)), s = std::sin(Rad(deg));
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}
inline double Distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }
inline double CrossOf(Point a, Point b) { return a.x * b.y - a.y * b.x; }

// Where a pin runs: a circle about a fixed pivot, or a straight guide.
struct Path {
  bool guide = false;
  Point at;                              // pivot, or a point of the guide
  double radius = 0;                     // crank length
  double guideDeg = 0;                   // guide direction
  Point Place(double parameter) const {  // crank angle in degrees, or distance along the guide
    if (guide)
      return Add(at, Scaled({std::cos(Rad(guideDeg)), std::sin(Rad(guideDeg))}, parameter));
    return Add(at, Scaled({std::cos(Rad(parameter)), std::sin(Rad(parameter))}, radius));
  }
};

inline Path Crank(Point pivot, double length) { return {false, pivot, length, 0}; }
inline Path Guide(Point through, double deg) { return {true, through, 0, deg}; }

// The point of `path` at distance `length` from `from`, on the side `branch`
// (+1 or -1) of the line from `from` to the path's pivot or along its guide.
inline std::optional<Point> Reach(const Path& path, Point from, double length, int branch) {
  if (path.guide) {
    const Point u{std::cos(Rad(path.guideDeg)), std::sin(Rad(path.guideDeg))};
    const Point w = Sub(from, path.at);
    const double along = w.x * u.x + w.y * u.y;
    const double off = CrossOf(u, w);
    const double rest = length * length - off * off;
    if (rest < 0) return std::nullopt;
    return path.Place(along + branch * std::sqrt(rest));
  }
  const double d = Distance(from, path.at);
  const double a = (length * length - path.radius * path.radius + d * d) / (2 * d);
  const double h2 = length * length - a * a;
  if (h2 < 0) return std::nullopt;
  const Point e = Scaled(Sub(path.at, from), 1 / d);
  return Add(Add(from, Scaled(e, a)), Scaled({-e.y, e.x}, branch * std::sqrt(h2)));
}

// A linkage moved through three positions: the left pin is placed on its
// path, the right pin where the coupler reaches its path. The body's angle is
// the coupler's direction plus `turnDeg`, its reference point a fixed offset
// from the left pin in the body.
struct KnownLinkage {
  Path left, right;
  double coupler = 0;
  std::array<double, 3> leftParameter{};
  int branch = 1;
  double turnDeg = 17;
  Point offset{0.3, -0.7};

  std::array<Point, 3> leftPins{}, rightPins{};
  Poses poses{};

  void Build() {
    for (int i = 0; i < 3; ++i) {
      leftPins[i] = left.Place(leftParameter[i]);
      const std::optional<Point> r = Reach(right, leftPins[i], coupler, branch);
      ASSERT_TRUE(r.has_value()) << "the coupler does not reach in position " << i + 1;
      rightPins[i] = *r;
      const Point c = Sub(rightPins[i], leftPins[i]);
      const double angle = std::atan2(c.y, c.x) * 180 / kPi + turnDeg;
      poses[i] = {Add(leftPins[i], Turned(offset, angle)), angle};
    }
  }
};

// The fixed point of the body's displacement from position `i` to `j`
// (0-based), from the poses alone.
inline Point Pole(const Poses& p, int i, int j) {
  const double t = Rad(p[j].angleDeg - p[i].angleDeg);
  const double c = std::cos(t), s = std::sin(t);
  // (I - R) x = Pj - R Pi
  const Point rhs = Sub(p[j].point, Turned(p[i].point, p[j].angleDeg - p[i].angleDeg));
  const double m11 = 1 - c, m12 = s, m21 = -s, m22 = 1 - c;
  const double det = m11 * m22 - m12 * m21;
  return {(rhs.x * m22 - m12 * rhs.y) / det, (m11 * rhs.y - m21 * rhs.x) / det};
}

// The point of the body (position 1) that positions 2 and 3 put in one place.
inline Point MeetingPoint(const Poses& p) {
  // P2 + R2 (x - P1) = P3 + R3 (x - P1)  ->  (R2 - R3)(x - P1) = P3 - P2
  const double t2 = Rad(p[1].angleDeg - p[0].angleDeg), t3 = Rad(p[2].angleDeg - p[0].angleDeg);
  const double m11 = std::cos(t2) - std::cos(t3), m12 = -std::sin(t2) + std::sin(t3);
  const double m21 = -m12, m22 = m11;
  const Point rhs = Sub(p[2].point, p[1].point);
  const double det = m11 * m22 - m12 * m21;
  return Add(p[0].point, {(rhs.x * m22 - m12 * rhs.y) / det, (m11 * rhs.y - m21 * rhs.x) / det});
}

struct Circle {
  Point centre;
  double radius = 0;
};

inline Circle Circumcircle(Point a, Point b, Point c) {
  const double d = 2 * (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
  const double a2 = a.x * a.x + a.y * a.y, b2 = b.x * b.x + b.y * b.y, c2 = c.x * c.x + c.y * c.y;
  const Point o{(a2 * (b.y - c.y) + b2 * (c.y - a.y) + c2 * (a.y - b.y)) / d,
                (a2 * (c.x - b.x) + b2 * (a.x - c.x) + c2 * (b.x - a.x)) / d};
  return {o, Distance(o, a)};
}

// The points of the body whose three positions are collinear: the circle
// through the two poles of position 1 and the point positions 2 and 3 share.
inline Circle SliderPointCircle(const Poses& p) {
  return Circumcircle(Pole(p, 0, 1), Pole(p, 0, 2), MeetingPoint(p));
}

// The pins a solution gives are carried by the body: same distance from the
// body's reference point, same angle relative to the body, in all positions.
inline void ExpectCarriedByBody(const Poses& poses, const SideSolution& s, double scale) {
  const Point local0 = Turned(Sub(s.pins[0], poses[0].point), -poses[0].angleDeg);
  for (int i = 1; i < 3; ++i) {
    const Point local = Turned(Sub(s.pins[i], poses[i].point), -poses[i].angleDeg);
    EXPECT_NEAR(local.x, local0.x, 1e-9 * scale) << "position " << i + 1;
    EXPECT_NEAR(local.y, local0.y, 1e-9 * scale) << "position " << i + 1;
  }
}

// The side's own condition: equal link lengths, or collinear pins.
inline void ExpectSideCondition(const SideSolution& s, double scale) {
  if (s.kind == SideKind::Crank) {
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(Distance(s.pins[i], s.pivot), s.length, 1e-9 * scale) << "position " << i + 1;
    return;
  }
  const Point d2 = Sub(s.pins[1], s.pins[0]), d3 = Sub(s.pins[2], s.pins[0]);
  EXPECT_NEAR(CrossOf(d2, d3), 0, 1e-9 * scale * scale);
  // The stated guide runs along the pins (either way).
  const Point u{std::cos(s.guideAngle), std::sin(s.guideAngle)};
  EXPECT_NEAR(CrossOf(u, d2), 0, 1e-9 * scale);
  EXPECT_NEAR(CrossOf(u, d3), 0, 1e-9 * scale);
}

}  // namespace kynex::kinematics::testing

namespace kynex::kinematics::testing {

// One known linkage per case; case 4's left guide is vertical.
inline KnownLinkage KnownCase(int caseNumber) {
  KnownLinkage k;
  switch (caseNumber) {
    case 1:
      k.left = Crank({0, 0}, 1.0);
      k.right = Crank({4, 0.5}, 2.5);
      k.coupler = 3.5;
      k.leftParameter = {40, 65, 95};
      break;
    case 2:
      k.left = Crank({0, 0}, 1.0);
      k.right = Guide({2, -1}, 10);
      k.coupler = 3.5;
      k.leftParameter = {40, 65, 95};
      break;
    case 3:
      k.left = Guide({-2, 1}, 100);
      k.right = Crank({2, 0}, 2.8);
      k.coupler = 3.2;
      k.leftParameter = {0, 0.6, 1.3};
      break;
    default:
      k.left = Guide({0, 0}, 90);
      k.right = Guide({3, 0}, -15);
      k.coupler = 3.3;
      k.leftParameter = {0, 0.8, 1.5};
      break;
  }
  k.Build();
  return k;
}

// The side a user would type for a pin of the known linkage: the crank's
// pivot, the guide's angle, or the pin's x or y in position 1.
inline Side TypedSide(const Path& path, const std::array<Point, 3>& pins, SideKind kind) {
  switch (kind) {
    case SideKind::Crank:
      return {SideKind::Crank, path.at, 0};
    case SideKind::GuideAngle:
      return {SideKind::GuideAngle, {}, path.guideDeg};
    case SideKind::PinX:
      return {SideKind::PinX, {}, pins[0].x};
    case SideKind::PinY:
      return {SideKind::PinY, {}, pins[0].y};
  }
  return {};
}

struct CaseKinds {
  int caseNumber;
  SideKind left;
  SideKind right;
};

// Every case with every slider kind on each slider side.
inline const std::array<CaseKinds, 12>& AllCaseKinds() {
  using K = SideKind;
  static const std::array<CaseKinds, 12> rows = {{
      {1, K::Crank, K::Crank},
      {2, K::Crank, K::GuideAngle},
      {2, K::Crank, K::PinX},
      {2, K::Crank, K::PinY},
      {3, K::GuideAngle, K::Crank},
      {3, K::PinX, K::Crank},
      {3, K::PinY, K::Crank},
      {4, K::GuideAngle, K::GuideAngle},
      {4, K::PinX, K::PinY},
      {4, K::PinY, K::PinX},
      {4, K::GuideAngle, K::PinX},
      {4, K::PinY, K::GuideAngle},
  }};
  return rows;
}

inline Problem TypedProblem(const KnownLinkage& k, const CaseKinds& kinds) {
  Problem p;
  p.caseNumber = kinds.caseNumber;
  p.poses = k.poses;
  p.left = TypedSide(k.left, k.leftPins, kinds.left);
  p.right = TypedSide(k.right, k.rightPins, kinds.right);
  return p;
}

// Every length of the problem times `factor`; angles unchanged.
inline Problem ScaledProblem(Problem p, double factor) {
  for (Pose& pose : p.poses) pose.point = Scaled(pose.point, factor);
  for (Side* s : {&p.left, &p.right}) {
    s->pivot = Scaled(s->pivot, factor);
    if (s->kind == SideKind::PinX || s->kind == SideKind::PinY) s->value *= factor;
  }
  return p;
}

inline const char* KindName(SideKind k) {
  switch (k) {
    case SideKind::Crank:
      return "crank";
    case SideKind::GuideAngle:
      return "guide angle";
    case SideKind::PinX:
      return "pin x";
    case SideKind::PinY:
      return "pin y";
  }
  return "?";
}

}  // namespace kynex::kinematics::testing
