// Enter on the pivot map of four positions: the pivot onto the centre-point
// curve, as the two 7-cell texts the form's fields take.
#pragma once

#include <optional>
#include <string>

#include "map/map_candidates.h"

namespace kynex::map {

struct CurveSnap {
  std::string x, y;  // the fields' texts
  Point at;          // what they read back as
  Point onCurve;     // the curve's point nearest to where the snap started
  // How far the crank of the pivot read back misses the four positions
  // (the largest change of its length), and whether that is within the
  // problem's precision.
  double miss = 0;
  bool exact = false;
};

// From `near`, the curve's nearest point, written in the field's finest texts
// that read back to a point on the curve within the problem's precision
// or, where no pair of texts about it does, to the one nearest to the
// curve. Nothing when the mapped side is no crank, the problem has not four
// positions, there is no curve, or the point's texts do not fit the field.
std::optional<CurveSnap> SnapOntoCurve(const kinematics::Problem& problem, Hand mapped, Point near);

}  // namespace kynex::map
