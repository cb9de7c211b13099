/*
 * Derives a side's starting region from the spread of the body points, and words what is wrong
 * with a given region; both depend on the side's kind, as only a crank uses the y bounds.
 */
#include <algorithm>
#include <cmath>

#include "search/search_request.h"

namespace kynex::search {

using kinematics::SideKind;

Region DefaultRegion(const kinematics::Problem& problem, Hand side) {
  double x0 = problem.poses[0].point.x, x1 = x0, y0 = problem.poses[0].point.y, y1 = y0;
  for (const kinematics::Pose& pose : problem.poses) {
    x0 = std::min(x0, pose.point.x), x1 = std::max(x1, pose.point.x);
    y0 = std::min(y0, pose.point.y), y1 = std::max(y1, pose.point.y);
  }
  double span = std::max(x1 - x0, y1 - y0);
  // Coincident points would give an empty box, so the largest coordinate serves as span, or 1 at
  // the origin: all at (4, -6) give span 6, x from -5 to 13.
  if (!(span > 0)) {
    span = std::max({std::fabs(x0), std::fabs(y0), std::fabs(x1), std::fabs(y1)});
    if (!(span > 0)) span = 1;
  }
  const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, half = 1.5 * span;
  const Region box{cx - half, cy - half, cx + half, cy + half};
  switch (problem.side(side).kind) {
    case SideKind::Crank:
      return box;
    case SideKind::PinX:
      return {box.x0, 0, box.x1, 0};
    case SideKind::PinY:
      // The y extent goes into x0 and x1, where a slider's value is kept.
      return {box.y0, 0, box.y1, 0};
    case SideKind::GuideAngle:
      break;
  }
  return {kLeastGuideDeg, 0, kGreatestGuideDeg, 0};
}

std::string RegionFault(const kinematics::Problem& problem, Hand side, const Region& r) {
  const SideKind kind = problem.side(side).kind;
  const bool planar = kind == SideKind::Crank;
  // Tested first, since infinite bounds could pass the order test below.
  if (!std::isfinite(r.x0) || !std::isfinite(r.x1) ||
      (planar && (!std::isfinite(r.y0) || !std::isfinite(r.y1))))
    return "a bound is not a finite number";
  if (!(r.x0 < r.x1) || (planar && !(r.y0 < r.y1)))
    return planar ? "it needs X0 < X1 and Y0 < Y1" : "it needs its least value below its greatest";
  // The limits themselves pass, so the default guide range is accepted.
  if (kind == SideKind::GuideAngle && (r.x0 < kLeastGuideDeg || r.x1 > kGreatestGuideDeg))
    return "a guide angle must lie from -89.9 to 89.9 degrees";
  return "";
}

}  // namespace kynex::search
