// The map picture with what places it: axes with coordinates in the
// problem's units (a slider's values and roots labelled), the body positions
// and both fixed pivots drawn where they are, and their legend. A drawing
// step of its own, composed onto the finished map picture.
#pragma once

#include <string>

#include "common/console.h"
#include "kinematics/types.h"
#include "map/map_cells.h"

namespace kynex::map {

// Pixels added around the map: labels at the left, ticks and labels below,
// a title row above.
inline constexpr int kAxesLeft = 72;
inline constexpr int kAxesBottom = 36;
inline constexpr int kAxesTop = 20;

// `picture` is MapPicture(cells); `unit` the problem's unit of length (empty
// when it names none).
Picture WithAxes(const Picture& picture, const MapCells& cells, const kinematics::Problem& problem,
                 kinematics::Hand side, const std::string& unit);
// The same for a picture whose map of `axes.cols` by `axes.rows` pixels
// stands at its top left: `planar` for a fixed pivot's plane, else a
// slider's bands of values.
Picture WithAxes(const Picture& picture, const MapAxes& axes, bool planar,
                 const kinematics::Problem& problem, kinematics::Hand side,
                 const std::string& unit);

}  // namespace kynex::map
