/*
 * Works out which stretch of the plane or of a slider's values to show and cuts it into cells.
 * FittedWindow gives the bounds, SliderRange reads a pin slider's range from them, and PlaneAxes
 * or SliderAxes turns bounds into cell sizes and first centres. SquareCells can adjust a window
 * before it is cut.
 */
#include "map/map_window.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kynex::map {

using kinematics::SideKind;

PlaneWindow FittedWindow(const kinematics::Problem& problem, Hand mapped,
                         std::optional<Point> current) {
  std::vector<Point> points;
  for (const kinematics::Pose& pose : problem.poses) points.push_back(pose.point);
  const kinematics::Side& other = problem.side(mapped == Hand::Left ? Hand::Right : Hand::Left);
  if (other.kind == SideKind::Crank) points.push_back(other.pivot);
  // Needs at least one pose, or a crank on the other side, for points[0] to exist.
  double x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
  for (Point p : points) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  if (current) {
    const SideKind kind = problem.side(mapped).kind;
    // A pin slider has a value on one axis only, so the other coordinate of current must not
    // stretch the window.
    if (kind != SideKind::PinY) x0 = std::min(x0, current->x), x1 = std::max(x1, current->x);
    if (kind != SideKind::PinX) y0 = std::min(y0, current->y), y1 = std::max(y1, current->y);
  }
  double span = std::max(x1 - x0, y1 - y0);
  // Coinciding points at (3, -5) take span 5 and get 0.5..5.5 by -7.5..-2.5; at the origin span
  // becomes 1.
  if (!(span > 0)) {
    span = std::max({std::fabs(x0), std::fabs(y0), std::fabs(x1), std::fabs(y1)});
    if (!(span > 0)) span = 1;
  }
  const double margin = span / 2;
  return {x0 - margin, y0 - margin, x1 + margin, y1 + margin};
}

void SliderRange(const kinematics::Problem& problem, Hand mapped, const PlaneWindow& window,
                 double& lo, double& hi) {
  switch (problem.side(mapped).kind) {
    case SideKind::PinX:
      lo = window.x0, hi = window.x1;
      return;
    case SideKind::PinY:
      lo = window.y0, hi = window.y1;
      return;
    default:
      lo = kLeastGuideDeg, hi = kGreatestGuideDeg;
      return;
  }
}

MapAxes PlaneAxes(const PlaneWindow& w, int cols, int rows) {
  MapAxes a;
  a.cols = cols;
  a.rows = rows;
  a.dx = (w.x1 - w.x0) / cols;
  a.dy = (w.y1 - w.y0) / rows;
  a.x0 = w.x0 + a.dx / 2;
  // Rows start at the top: y from 0 to 10 in 5 rows gives dy 2 and y0 9.
  a.y0 = w.y1 - a.dy / 2;
  return a;
}

MapAxes SliderAxes(double lo, double hi, int cols, int roots, double least, double greatest) {
  MapAxes a;
  a.cols = cols;
  a.rows = roots;
  a.dx = (hi - lo) / cols;
  a.x0 = lo + a.dx / 2;
  // These limits are separate from the lo and hi being cut, so the cells may cover just part of
  // them.
  a.lo = least;
  a.hi = greatest;
  return a;
}

PlaneWindow SquareCells(const PlaneWindow& w, int cols, int rows) {
  // The larger cell size wins, so neither extent shrinks: 8 by 4 in 4 by 4 cells becomes 8 by 8.
  const double cell = std::max((w.x1 - w.x0) / cols, (w.y1 - w.y0) / rows);
  const double cx = (w.x0 + w.x1) / 2, cy = (w.y0 + w.y1) / 2;
  return {cx - cell * cols / 2, cy - cell * rows / 2, cx + cell * cols / 2, cy + cell * rows / 2};
}

}  // namespace kynex::map
