/*
 * Turns solved pins into lengths and directions, and body poses into displacement coefficients.
 * Angles stay in radians; callers divide by DegreesToRadians to show them.
 */
#include "solve/side_figures.h"

#include <cmath>

#include "common/geometry.h"
#include "kinematics/displacement.h"

namespace kynex::solve {

namespace kin = kinematics;

namespace {

double Length(double dx, double dy) { return std::pow(dx * dx + dy * dy, 0.5); }

}  // namespace

double DegreesToRadians() {
  // The division is done in float and only then widened, so the value differs slightly from a
  // double pi/180; computing it in double would change the last digits shown.
  static const double value = static_cast<double>(std::atan(1.0f) / 45.0f);
  return value;
}

SideFigures FiguresOf(const kin::SideSolution& s, int lengthPosition) {
  SideFigures f;
  if (kin::IsSlider(s.kind)) {
    const kin::Point from = s.pins[0];
    // Coinciding pins give no direction: with pins (2,1), (2,1), (5,1) the third is used, giving
    // the vector (3,0).
    const kin::Point to = s.pins[1] == s.pins[0] ? s.pins[2] : s.pins[1];
    f.guideAngle = AngleOfVector(to.y - from.y, to.x - from.x);
    return f;
  }
  const kin::Point at = s.pins[static_cast<unsigned>(lengthPosition - 1)];
  f.length = Length(at.x - s.pivot.x, at.y - s.pivot.y);
  for (int i = 1; i <= 3; ++i) {
    const kin::Point pin = s.pins[static_cast<unsigned>(i - 1)];
    f.angles[static_cast<unsigned>(i)] = AngleOfVector(pin.y - s.pivot.y, pin.x - s.pivot.x);
  }
  return f;
}

CouplerFigures CouplerOf(const kin::Linkage& linkage) {
  CouplerFigures c;
  const auto& l = linkage.left.pins;
  const auto& r = linkage.right.pins;
  c.length = Length(r[0].x - l[0].x, r[0].y - l[0].y);
  for (unsigned i = 1; i <= 3; ++i)
    c.angles[i] = AngleOfVector(r[i - 1].y - l[i - 1].y, r[i - 1].x - l[i - 1].x);
  return c;
}

std::array<std::array<double, 4>, 6> RecordDisplacement(const kin::Poses& poses) {
  const kin::Motion motion = kin::BodyMotion(poses);
  // The second index is the position; columns 0 and 1 stay zero.
  std::array<std::array<double, 4>, 6> d{};
  for (int i = 2; i <= 3; ++i) {
    const kin::Displacement& m = motion.toPosition(i);
    const auto u = static_cast<unsigned>(i);
    d[0][u] = m.c;
    d[2][u] = -m.s;
    // Offset left after rotating `from`: with c=0, s=1, from (1,0) and to (3,2), d4 is 3 and d5 is
    // 1.
    d[4][u] = m.to.x - (m.c * m.from.x - m.s * m.from.y);
    d[1][u] = m.s;
    d[3][u] = m.c;
    d[5][u] = m.to.y - (m.s * m.from.x + m.c * m.from.y);
  }
  return d;
}

}  // namespace kynex::solve
