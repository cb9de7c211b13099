// Four body positions: the fixed pivots of a crank that guides the body
// through all four lie on a cubic, the centre-point curve. Seen from the
// body in position 1, the pivot takes four places (itself carried back from
// each position); the pin is the centre of a circle through them, so the
// four must lie on one circle. With a_i the place from position i less the
// pivot, the pin's offset v from the pivot satisfies a_i . v = |a_i|^2 / 2
// for i = 2, 3, 4: three equations in two unknowns, consistent exactly
// where det [a_i.x  a_i.y  |a_i|^2 / 2] = 0. Each a_i is affine in the pivot
// and |a_i|^2 shares the pivot's squared length, so the quartic terms cancel
// and the determinant is a cubic in the pivot.
#pragma once

#include <array>

#include "kinematics/best_fit.h"
#include "kinematics/plane_polynomial.h"
#include "kinematics/position_motion.h"
#include "kinematics/types.h"

namespace kynex::kinematics {

struct CentrePointCurve {
  // False when the condition holds for every pivot or for none (the body
  // angles are all one, or positions repeat so that any pivot fits).
  bool valid = false;
  Point origin;           // the body's reference point in position 1
  double scale = 1;       // the curve is kept in u = (pivot - origin) / scale
  PlanePolynomial cubic;  // F(u), its largest coefficient 1
  Point seed;             // a regular point of the curve, in u
  PositionMotion motion;  // the four positions' displacements
};

// The circle condition of the positions `first` and three others, as the
// cubic in u = (pivot - first's reference point) / scale; `valid` as above.
PlanePolynomial CircleConditionCubic(const Displacement& to2, const Displacement& to3,
                                     const Displacement& to4, double scale, bool& valid);

// The curve of positions 1 to 4 of `poses` (a fifth and more are ignored);
// `scale` is the problem's.
CentrePointCurve MakeCentrePointCurve(const PoseList& poses, double scale);

// A scale-free measure of how far the pivot is off the curve: zero on it,
// of one sign on either side, and bounded as the pivot goes far out.
double CurveResidual(const CentrePointCurve& curve, Point pivot);

// The point of the curve nearest to `pivot` (Newton's method onto the curve
// from the nearest of a trace around it, then slid along it to the foot).
Point NearestCurvePoint(const CentrePointCurve& curve, Point pivot);

// For a pivot on the curve, its partner on the circle-point curve: the pin,
// fitted to all four positions (the fit's errors show how well it is on it).
SideFit CirclePointOf(const CentrePointCurve& curve, Point pivot);

// The curve as points. Every point but a run's first is joined to the
// point it names (`previous`), so the runs are the curve's pieces within
// the region; runs meet where the tracing met a turning point, and a run
// ends only at the region's border (the first point beyond it is kept, so
// the drawn line reaches the border).
inline constexpr int kMaxCurvePoints = 4096;
struct CurvePoint {
  Point at;
  int previous = -1;
};
struct CurveTrace {
  std::array<CurvePoint, kMaxCurvePoints> points{};
  int count = 0;
  bool full = false;  // more points were wanted than there is room for
};

// The curve within `radius` of `centre`, no two joined points farther apart
// than `step` (all in the problem's units), as far as kMaxCurvePoints allow.
void TraceCurve(const CentrePointCurve& curve, Point centre, double radius, double step,
                CurveTrace& out);
// The same with the step chosen for about `points` points in the region.
void TraceCurvePoints(const CentrePointCurve& curve, Point centre, double radius, int points,
                      CurveTrace& out);

// The curve's real directions to infinity (its asymptotes' directions),
// angles in [0, pi); how many (1 to 3).
int CurveDirectionsToInfinity(const CentrePointCurve& curve, double angles[3]);

}  // namespace kynex::kinematics
