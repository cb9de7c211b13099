// The part of the plane, or the range of a slider's value, a map first
// shows: around the body positions and the fixed pivots, with room to spare.
#pragma once

#include <optional>

#include "map/map_cells.h"

namespace kynex::map {

struct PlaneWindow {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// Guide angles a map covers, in degrees: every direction but square to the
// x axis, which the solver refuses.
inline constexpr double kLeastGuideDeg = -89.9;
inline constexpr double kGreatestGuideDeg = 89.9;

// The body positions' reference points, the other side's fixed pivot (a
// crank's), and `current` (the mapped pivot, or for a slider with a given
// pin coordinate that coordinate on its axis) when there is one, with half
// the larger extent added on every side. Never empty: points that all
// coincide get a window of their own size (or 1) around them.
PlaneWindow FittedWindow(const kinematics::Problem& problem, Hand mapped,
                         std::optional<Point> current);

// The values a slider's map spans: the guide angles above, or the window's
// extent along the given pin coordinate's axis.
void SliderRange(const kinematics::Problem& problem, Hand mapped, const PlaneWindow& window,
                 double& lo, double& hi);

// Cells of a window cut `cols` across and `rows` down, each cell's centre
// its candidate.
MapAxes PlaneAxes(const PlaneWindow& window, int cols, int rows);
// A slider's range cut into `cols` cells, one row per root.
MapAxes SliderAxes(double lo, double hi, int cols, int roots, double least, double greatest);

// The window grown about its centre so that cells `cols` by `rows` are
// square (for a picture of square pixels).
PlaneWindow SquareCells(const PlaneWindow& window, int cols, int rows);

}  // namespace kynex::map
