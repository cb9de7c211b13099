// The points of the moving body (taken in body position 1) whose three
// positions lie on one straight line: the pins a straight slider guide could
// carry. Depends only on the body displacements, so every slider linkage
// shows the same locus.
#pragma once

#include "animation/solved_linkage.h"

namespace kynex::animation {

// isCircle = 1: the circle with centre (u, v) and the radius.
// isCircle = 0, radius = 0: the straight line y = u*x + v.
// isCircle = 0, radius = 1: nothing to draw.
// Takes bodyAngle(1..3), degToRad and displacement(4..5, 2..3).
void SliderLocus(const SolvedLinkage& solved, double& u, double& v, double& radius,
                 int16& isCircle);

// The four results together, as a display pass keeps them.
struct Locus {
  double u = 0;
  double v = 0;
  double radius = 1;
  int16 isCircle = 0;
};
Locus SliderLocusOf(const SolvedLinkage& solved);

}  // namespace kynex::animation
