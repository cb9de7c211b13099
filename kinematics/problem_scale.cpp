/*
 * Boils a problem's typed lengths down to one positive unit. Body points go in first, then
 * whatever length each side gives; x and y stay separate ranges until Scale compares them.
 */
#include "kinematics/problem_scale.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kynex::kinematics {

namespace {

// Starts inverted at infinity, so the first value sets both ends; while nothing has been added, hi
// < lo and Span gives 0.
struct Extent {
  double lo = std::numeric_limits<double>::infinity();
  double hi = -std::numeric_limits<double>::infinity();
  double magnitude = 0;
  void Add(double v) {
    lo = std::min(lo, v);
    hi = std::max(hi, v);
    magnitude = std::max(magnitude, std::fabs(v));
  }
  double Span() const { return hi >= lo ? hi - lo : 0; }
};

struct Extents {
  Extent x, y;
  void Add(Point p) {
    x.Add(p.x);
    y.Add(p.y);
  }
  void Add(const Side& side) {
    switch (side.kind) {
      case SideKind::Crank:
        Add(side.pivot);
        break;
      case SideKind::PinX:
        x.Add(side.value);
        break;
      case SideKind::PinY:
        y.Add(side.value);
        break;
      case SideKind::GuideAngle:
        break;  // an angle has no length
    }
  }
  double Scale() const {
    const double span = std::max(x.Span(), y.Span());
    // Body points (0,0), (3,1), (1,2) with a crank pivot at (5,0) span 5 and 2, giving 5; with
    // everything at (4,-7) both spans are 0 and the magnitude 7 is used.
    if (span > 0) return span;
    const double magnitude = std::max(x.magnitude, y.magnitude);
    return magnitude > 0 ? magnitude : 1;
  }
};

Extents BodyPoints(const Poses& poses) {
  Extents e;
  for (const Pose& pose : poses) e.Add(pose.point);
  return e;
}

}  // namespace

double ProblemScale(const Poses& poses, const Side& left, const Side& right) {
  Extents e = BodyPoints(poses);
  e.Add(left);
  e.Add(right);
  return e.Scale();
}

double ProblemScale(const Problem& problem) {
  return ProblemScale(problem.poses, problem.left, problem.right);
}

double ProblemScale(const Poses& poses, const Side& side) {
  Extents e = BodyPoints(poses);
  e.Add(side);
  return e.Scale();
}

}  // namespace kynex::kinematics
