// The map of more than three positions: with four, the centre-point curve of
// the mapped side, each of its points shaded by the check of the linkage it
// makes with the other side as given; with five, the centre-point curves of
// positions 1 2 3 4 and 1 2 3 5 and the Burmester points where they cross.
#pragma once

#include <vector>

#include "kinematics/best_fit.h"
#include "kinematics/types.h"
#include "map/map_candidates.h"
#include "map/map_window.h"

namespace kynex::map {

struct CurveMapPoint {
  Point at;
  int previous = -1;  // the point it is joined to, -1 for a run's first
  Shade shade = Shade::None;
  double transmissionMinDeg = 0;  // NaN where the shade is None
};

struct PositionsMap {
  int positionCount = 0;
  bool valid = false;  // there is a curve (the body turns, and the side is a crank)
  // Four positions: the mapped side's curve, shaded. Five: the two curves,
  // unshaded.
  std::vector<CurveMapPoint> curves[2];
  std::vector<kinematics::SideFit> burmester;  // five positions
  Point pivot;                                 // the mapped side's given pivot
  bool otherIsCrank = false;
  Point otherPivot;
};

// The curve within `window`, about `points` points of it. The mapped side
// must be a crank; `valid` is false otherwise or where no curve exists.
PositionsMap MapPositions(const kinematics::Problem& problem, Hand mapped,
                          const PlaneWindow& window, int points);

// The shade of the linkage whose mapped side has its fixed pivot at `pivot`
// (on the curve) and whose other side is `other` (fitted); the least
// transmission angle in `transmissionMinDeg` (NaN for None).
Shade ShadeOnCurve(const kinematics::Problem& problem, Hand mapped,
                   const kinematics::PoseList& poses, const kinematics::SideFit& other, Point pivot,
                   double scale, double& transmissionMinDeg);

}  // namespace kynex::map
