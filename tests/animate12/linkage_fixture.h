// Solved records built from known linkages, the way the solver leaves them:
// a four-bar or a crank-and-slider is placed in three positions by hand, the
// body is fixed rigidly to the coupler, and every field the animation reads
// is filled from that geometry.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>

#include "common/console.h"
#include "common/geometry.h"
#include "common/shared_state.h"
#include "tests/animation/geometry_kit.h"

namespace kynex::animate12::test {

// The geometry kit every animation test builds with.
using namespace kynex::animation::test;

// The body's reference point sits at arm E from the left moving pivot, at
// angle eps from the coupler; the body angle is the coupler angle + beta.
struct BodyOnCoupler {
  double E = 2.0;
  double eps = 0.6;
  double beta = 0.3;
};

// Fills the body positions, the solver's angles and lengths and the body
// displacements from the moving pivots of the three positions.
inline void FillFromPins(SharedState& st, Point leftPivot, Point rightPivot,
                         const std::array<Point, 4>& left, const std::array<Point, 4>& right,
                         const BodyOnCoupler& body, bool rightIsSlider) {
  st.degToRad = DegToRadOfRecord();
  st.leftPivotX() = leftPivot.x;
  st.leftPivotY() = leftPivot.y;
  st.rightPivotX() = rightPivot.x;
  st.rightPivotY() = rightPivot.y;
  for (int i = 1; i <= 3; ++i) {
    st.leftMovingPoint[2 * i - 1] = left[i].x;
    st.leftMovingPoint[2 * i] = left[i].y;
    st.rightMovingPoint[2 * i - 1] = right[i].x;
    st.rightMovingPoint[2 * i] = right[i].y;
    const Point l = Sub(left[i], leftPivot);
    const Point r = Sub(right[i], rightPivot);
    const Point c = Sub(right[i], left[i]);
    st.leftLinkAngle[i] = AngleOfVector(l.y, l.x);
    st.couplerAngle[i] = AngleOfVector(c.y, c.x);
    if (!rightIsSlider) st.rightLinkAngle[i] = AngleOfVector(r.y, r.x);
    const double coupler = std::atan2(c.y, c.x);
    const Point b = Add(left[i], Polar(body.E, coupler + body.eps));
    st.bodyX(i) = b.x;
    st.bodyY(i) = b.y;
    st.bodyAngle(i) = (coupler + body.beta) / st.degToRad;
  }
  st.leftLinkLength = Dist(left[1], leftPivot);
  st.couplerLength = Dist(right[1], left[1]);
  if (rightIsSlider) {
    st.rightSliderTypeText = std::string(1, '1');  // typed as a guide angle
    const Point d = Sub(right[2], right[1]);
    st.rightGuideAngle = AngleOfVector(d.y, d.x);
  } else {
    st.rightLinkLength = Dist(right[2], rightPivot);
  }
  animation::test::FillDisplacements(st);
  st.pi = kRecordPi;
}

// A four-bar with its left pivot at O2 and right pivot at O4; in position i
// the left link stands at crank(i) and the right moving pivot lies on side
// side(i) (+1 left, -1 right) of the line from the left moving pivot to O4.
struct FourBarGeometry {
  Point O2{0, 0};
  Point O4{4, 0};
  double A = 1.5;
  double B = 3.5;
  double C = 2.5;
  std::array<double, 4> crank{0, Rad(60), Rad(80), Rad(110)};
  std::array<int, 4> side{0, 1, 1, 1};
  BodyOnCoupler body;
};

// The right moving pivot: the circles about M2 (radius B) and O4 (radius C)
// meet on the given side of M2 -> O4.
inline Point RightPin(const FourBarGeometry& g, Point M2, int side) {
  const double d = Dist(g.O4, M2);
  const double a = (g.B * g.B - g.C * g.C + d * d) / (2 * d);
  const double h = std::sqrt(g.B * g.B - a * a);
  const Point e{(g.O4.x - M2.x) / d, (g.O4.y - M2.y) / d};
  return {M2.x + a * e.x - side * h * e.y, M2.y + a * e.y + side * h * e.x};
}

inline SharedState FourBarRecord(const FourBarGeometry& g) {
  SharedState st;
  st.caseNumber = 1;
  std::array<Point, 4> left{}, right{};
  for (int i = 1; i <= 3; ++i) {
    left[i] = Add(g.O2, Polar(g.A, g.crank[i]));
    right[i] = RightPin(g, left[i], g.side[i]);
  }
  FillFromPins(st, g.O2, g.O4, left, right, g.body, false);
  return st;
}

// A crank about O2 and a slider whose pin runs on the line through P0 with
// direction guide; in position i the crank stands at crank(i) and the pin
// takes root root(i) (+1 the larger travel along the guide, -1 the smaller).
struct SliderGeometry {
  Point O2{0, 0};
  double A = 1.5;
  double B = 4.0;
  Point P0{4, -1};
  double guide = Rad(80);
  std::array<double, 4> crank{0, Rad(20), Rad(50), Rad(70)};
  std::array<int, 4> root{0, 1, 1, 1};
  BodyOnCoupler body;
};

inline Point SliderPin(const SliderGeometry& g, Point M2, int root) {
  // |P0 + s u - M2| = B
  const Point w = Sub(g.P0, M2);
  const Point u = Polar(1, g.guide);
  const double b = w.x * u.x + w.y * u.y;
  const double c = w.x * w.x + w.y * w.y - g.B * g.B;
  // A link just touching the guide leaves a rounding-size negative here.
  const double s = -b + root * std::sqrt(std::max(0.0, b * b - c));
  return Add(g.P0, Polar(s, g.guide));
}

inline SharedState SliderRecord(const SliderGeometry& g) {
  SharedState st;
  st.caseNumber = 2;
  std::array<Point, 4> left{}, right{};
  for (int i = 1; i <= 3; ++i) {
    left[i] = Add(g.O2, Polar(g.A, g.crank[i]));
    right[i] = SliderPin(g, left[i], g.root[i]);
  }
  FillFromPins(st, g.O2, {0, 0}, left, right, g.body, true);
  return st;
}

}  // namespace kynex::animate12::test
