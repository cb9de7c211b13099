// Plane geometry the animation tests build their linkages with, and the
// record's constants as the solver leaves them.
#pragma once

#include <cmath>

#include "common/console.h"
#include "common/geometry.h"
#include "common/shared_state.h"

namespace kynex::animation::test {

inline Point Add(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
inline Point Sub(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
inline Point Scale(Point a, double s) { return {a.x * s, a.y * s}; }
inline Point Polar(double r, double a) { return {r * std::cos(a), r * std::sin(a)}; }
inline double Dot(Point a, Point b) { return a.x * b.x + a.y * b.y; }
inline double Cross(Point a, Point b) { return a.x * b.y - a.y * b.x; }
inline double Dist(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }
inline Point Unit(Point a) { return Scale(a, 1 / std::hypot(a.x, a.y)); }
inline double Rad(double d) { return d * std::acos(-1.0) / 180; }
inline double DegToRadOfRecord() { return static_cast<double>(std::atan(1.0f) / 45.0f); }

// The displacement matrices of body positions 2 and 3 relative to position 1
// (rotation in rows 0 to 3, translation in rows 4 and 5), from the body
// poses and degToRad already in the record.
inline void FillDisplacements(SharedState& st) {
  for (int i = 2; i <= 3; ++i) {
    const double t = (st.bodyAngle(i) - st.bodyAngle(1)) * st.degToRad;
    st.displacement[0][i] = std::cos(t);
    st.displacement[1][i] = std::sin(t);
    st.displacement[2][i] = -std::sin(t);
    st.displacement[3][i] = std::cos(t);
    st.displacement[4][i] = st.bodyX(i) - std::cos(t) * st.bodyX(1) + std::sin(t) * st.bodyY(1);
    st.displacement[5][i] = st.bodyY(i) - std::sin(t) * st.bodyX(1) - std::cos(t) * st.bodyY(1);
  }
}

}  // namespace kynex::animation::test
