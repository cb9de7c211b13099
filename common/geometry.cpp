#include "common/geometry.h"

#include <cmath>

namespace kynex {

double SinglePrecisionPi() {
  const float one = 1.0f;
  const float four = 4.0f;
  // arctan of a single-precision 1, multiplied by a single-precision 4.
  return static_cast<double>(four * std::atan(one));
}

void AngleOfVector(SharedState& st, const double& dy, const double& dx, double& angle) {
  st.pi = SinglePrecisionPi();
  if (dx == 0) {
    if (dy == 0)
      angle = 0;
    else if (dy > 0)
      angle = st.pi / 2;
    else
      angle = -st.pi / 2;
    return;
  }
  angle = std::atan(dy / dx);
  if (dx < 0) angle += (dy < 0) ? -st.pi : st.pi;
}

}  // namespace kynex
