#include "animation/angle_match.h"

#include <cmath>

namespace kynex::animation {

double ReduceAngle(const SharedState& st, double angle) {
  const double turn = 2 * st.pi;
  // remainder() lands in [-pi, pi]; -pi itself belongs to the other end.
  double r = std::remainder(angle, turn);
  if (r <= -st.pi) r += turn;
  if (r > st.pi) r -= turn;
  return r;
}

bool AnglesMatch(const SharedState& st, double a, double b, double t) {
  return std::fabs(ReduceAngle(st, a - b)) < t;
}

bool AnglesMismatch(const SharedState& st, double a, double b, double t) {
  return std::fabs(ReduceAngle(st, a - b)) > t;
}

}  // namespace kynex::animation
