// Linkages chosen here and moved through three positions by plain plane
// geometry, for the tests of `kynex solve`: the body poses they give, typed
// into a problem file as the form would hold them, and the pins a solve
// must recover.
#pragma once

#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "tests/support/plane.h"

namespace kynex::cli_test {

struct Vec {
  double x = 0, y = 0;
};
inline Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
inline Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
inline Vec operator*(double k, Vec a) { return {k * a.x, k * a.y}; }
inline double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
inline double Cross(Vec a, Vec b) { return a.x * b.y - a.y * b.x; }
inline double Abs(Vec a) { return std::hypot(a.x, a.y); }
inline Vec Perp(Vec a) { return {-a.y, a.x}; }
using test::Rad;  // degrees to radians
// Radians to degrees.
inline double Degrees(double rad) { return rad * 180 / std::numbers::pi; }
inline Vec Dir(double deg) { return {std::cos(Rad(deg)), std::sin(Rad(deg))}; }
inline double DirDeg(Vec v) { return Degrees(std::atan2(v.y, v.x)); }
inline Vec Rotate(Vec v, double deg) {
  const double c = std::cos(Rad(deg)), s = std::sin(Rad(deg));
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

// The number as the form's 7-character field holds it: as many digits as fit.
inline std::string Field(double v) {
  char buf[32];
  for (int digits = 8; digits >= 1; --digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, v);
    if (std::string(buf).size() <= 7 && std::string(buf).find('e') == std::string::npos) return buf;
  }
  // Small numbers without an exponent.
  for (int decimals = 6; decimals >= 0; --decimals) {
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    if (std::string(buf).size() <= 7) break;
  }
  return buf;
}

struct Pose {
  Vec point;
  double angleDeg = 0;
};

// The body rides on the coupler: its reference point at (along, across) in
// the frame of the coupler (left pin towards right pin), its angle the
// coupler's plus `turnDeg`.
struct BodyOnCoupler {
  double along = 0, across = 0, turnDeg = 0;
  Pose At(Vec leftPin, Vec rightPin) const {
    const double c = DirDeg(rightPin - leftPin);
    return {leftPin + Rotate({along, across}, c), c + turnDeg};
  }
};

// One solved linkage in its three positions.
struct Moved {
  std::array<Pose, 3> poses;
  std::array<Vec, 3> left, right;  // the pins
};

// The point at distance `r` from `centre` and `b` from `from`, on the side
// `mode` (+1 left of from -> centre, -1 right).
inline Vec CircleMeet(Vec from, double b, Vec centre, double r, int mode) {
  const Vec d = centre - from;
  const double dist = Abs(d);
  const Vec e = (1 / dist) * d;
  const double along = (b * b - r * r + dist * dist) / (2 * dist);
  const double h = std::sqrt(b * b - along * along);
  return from + along * e + (mode * h) * Perp(e);
}

// The point of the line base + s dir at distance `b` from `from`, the larger
// s for mode +1.
inline Vec LineMeet(Vec from, double b, Vec base, Vec dir, int mode) {
  const Vec g = base - from;
  const double p = Dot(dir, g);
  const double s = -p + mode * std::sqrt(p * p - (Dot(g, g) - b * b));
  return base + s * dir;
}

// A four-bar: cranks of `a` about `leftPivot` (at crankDeg) and of `c` about
// `rightPivot`, coupler `b`; `modes` picks the assembly of each position.
inline Moved FourBar(Vec leftPivot, double a, double b, Vec rightPivot, double c,
                     BodyOnCoupler body, std::array<double, 3> crankDeg, std::array<int, 3> modes) {
  Moved m;
  for (int i = 0; i < 3; ++i) {
    m.left[i] = leftPivot + a * Dir(crankDeg[i]);
    m.right[i] = CircleMeet(m.left[i], b, rightPivot, c, modes[i]);
    m.poses[i] = body.At(m.left[i], m.right[i]);
  }
  return m;
}

// A crank of `a` about `pivot` and a coupler `b` to a pin on the guide
// through `guidePoint` at `guideDeg`. `crankLeft` puts the crank on the left
// (case 2) or the right (case 3); the coupler runs left pin to right pin.
inline Moved CrankSlider(Vec pivot, double a, double b, Vec guidePoint, double guideDeg,
                         bool crankLeft, BodyOnCoupler body, std::array<double, 3> crankDeg,
                         int mode) {
  Moved m;
  for (int i = 0; i < 3; ++i) {
    const Vec crankPin = pivot + a * Dir(crankDeg[i]);
    const Vec sliderPin = LineMeet(crankPin, b, guidePoint, Dir(guideDeg), mode);
    m.left[i] = crankLeft ? crankPin : sliderPin;
    m.right[i] = crankLeft ? sliderPin : crankPin;
    m.poses[i] = body.At(m.left[i], m.right[i]);
  }
  return m;
}

// Two sliders on guides through `origin` at `leftDeg` and `rightDeg`, the
// coupler `length` long at `couplerDeg`. Every point of the body on the
// circle through the origin and both pins moves on a line through the
// origin: the pins of every slider the motion admits.
inline Moved DoubleSlider(Vec origin, double leftDeg, double rightDeg, double length,
                          BodyOnCoupler body, std::array<double, 3> couplerDeg) {
  Moved m;
  const Vec d1 = Dir(leftDeg), d2 = Dir(rightDeg);
  for (int i = 0; i < 3; ++i) {
    // t d2 - s d1 = length e
    const Vec e = length * Dir(couplerDeg[i]);
    const double det = Cross(d2, -1 * d1);
    const double t = Cross(e, -1 * d1) / det;
    const double s = Cross(d2, e) / det;
    m.left[i] = origin + s * d1;
    m.right[i] = origin + t * d2;
    m.poses[i] = body.At(m.left[i], m.right[i]);
  }
  return m;
}

struct Circle {
  Vec centre;
  double radius = 0;
};

inline Circle Through(Vec a, Vec b, Vec c) {
  const Vec ab = b - a, ac = c - a;
  const double d = 2 * Cross(ab, ac);
  const Vec u{(ac.y * Dot(ab, ab) - ab.y * Dot(ac, ac)) / d,
              (ab.x * Dot(ac, ac) - ac.x * Dot(ab, ab)) / d};
  return {a + u, Abs(u)};
}

// The points of `circle` with the given x (or y), lower coordinate first.
inline std::array<Vec, 2> AtX(const Circle& k, double x) {
  const double h = std::sqrt(k.radius * k.radius - (x - k.centre.x) * (x - k.centre.x));
  return {Vec{x, k.centre.y - h}, Vec{x, k.centre.y + h}};
}
inline std::array<Vec, 2> AtY(const Circle& k, double y) {
  const double h = std::sqrt(k.radius * k.radius - (y - k.centre.y) * (y - k.centre.y));
  return {Vec{k.centre.x - h, y}, Vec{k.centre.x + h, y}};
}

// A body point, given in position 1, in position i of `poses`.
inline Vec Carried(const std::array<Pose, 3>& poses, Vec p, int i) {
  return poses[i].point + Rotate(p - poses[0].point, poses[i].angleDeg - poses[0].angleDeg);
}

// What one side is given as, in the file's texts.
struct TypedSide {
  std::string type = "1";        // a slider's type: 1 guide angle, 2 pin x, 3 pin y
  std::string a = "?", b = "?";  // a crank's pivot x and y, or a slider's value in a
  static TypedSide Crank(Vec p) { return {"1", Field(p.x), Field(p.y)}; }
  static TypedSide Guide(double deg) { return {"1", Field(deg), "?"}; }
  static TypedSide PinX(double x) { return {"2", Field(x), "?"}; }
  static TypedSide PinY(double y) { return {"3", Field(y), "?"}; }
};

// The eighteen items of a problem file for `poses`, each number as the
// form's field holds it.
inline std::vector<std::string> ProblemItems(int caseNumber, const std::array<Pose, 3>& poses,
                                             const TypedSide& left, const TypedSide& right) {
  const bool leftSlider = caseNumber == 3 || caseNumber == 4;
  const bool rightSlider = caseNumber == 2 || caseNumber == 4;
  std::vector<std::string> items{std::to_string(caseNumber)};
  for (const Pose& p : poses) {
    items.push_back(Field(p.point.x));
    items.push_back(Field(p.point.y));
    items.push_back(Field(p.angleDeg));
  }
  items.push_back(leftSlider ? "?" : left.a);
  items.push_back(leftSlider ? "?" : left.b);
  items.push_back(rightSlider ? "?" : right.a);
  items.push_back(rightSlider ? "?" : right.b);
  items.push_back(rightSlider ? right.type : "1");
  items.push_back(leftSlider ? left.type : "1");
  items.push_back(rightSlider ? right.a : "?");
  items.push_back(leftSlider ? left.a : "?");
  return items;
}

// The poses as typed: what the file's texts read back as.
inline std::array<Pose, 3> TypedPoses(const std::vector<std::string>& items) {
  std::array<Pose, 3> poses;
  for (int i = 0; i < 3; ++i)
    poses[i] = {{std::stod(items[1 + 3 * i]), std::stod(items[2 + 3 * i])},
                std::stod(items[3 + 3 * i])};
  return poses;
}

}  // namespace kynex::cli_test
