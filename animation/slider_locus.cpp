/*
 * Finds the body points whose three positions are collinear, by setting the cross product of the
 * pin's two displacement vectors to zero. SliderLocusOf bundles the results for a display pass.
 */
#include "animation/slider_locus.h"

#include <cmath>

namespace kynex::animation {

void SliderLocus(const SolvedLinkage& s, double& u, double& v, double& radius, int16& isCircle) {
  isCircle = 1;
  const double d2 = (s.bodyAngle(2) - s.bodyAngle(1)) * s.degToRad;
  const double d3 = (s.bodyAngle(3) - s.bodyAngle(1)) * s.degToRad;
  const double k2 = 1 - std::cos(d2);
  const double k3 = 1 - std::cos(d3);
  const double s2 = std::sin(d2);
  const double s3 = std::sin(d3);
  const double tx2 = s.displacement[4][2];
  const double ty2 = s.displacement[5][2];
  const double tx3 = s.displacement[4][3];
  const double ty3 = s.displacement[5][3];

  // The pin's displacement vectors to positions 2 and 3 are parallel:
  // D (x^2 + y^2) + Ex x + Fy y + G0 = 0.
  const double D = s2 * k3 - s3 * k2;
  const double Ex = k3 * ty2 - k2 * ty3 + s3 * tx2 - s2 * tx3;
  const double Fy = -k3 * tx2 + k2 * tx3 + s3 * ty2 - s2 * ty3;
  const double G0 = tx2 * ty3 - ty2 * tx3;

  // D is exactly 0 when either turn is 0 or both are equal, and the quadratic terms vanish. This
  // exit also keeps the divisions by D below from dividing by zero.
  if (D == 0) {
    isCircle = 0;
    // Here u and v stay as the caller set them.
    if (Fy == 0) {
      radius = 1;  // nothing to draw
    } else {
      u = -Ex / Fy;
      v = -G0 / Fy;
      radius = 0;
    }
    return;
  }
  u = -Ex / (2 * D);
  v = -Fy / (2 * D);
  // With D = 1, Ex = -4, Fy = 0, G0 = 3 the centre is (2, 0) and the radius sqrt((16 - 12) / 4) =
  // 1.
  radius = std::sqrt((Ex * Ex + Fy * Fy - 4 * D * G0) / (4 * D * D));
}

Locus SliderLocusOf(const SolvedLinkage& solved) {
  Locus l;
  SliderLocus(solved, l.u, l.v, l.radius, l.isCircle);
  return l;
}

}  // namespace kynex::animation
