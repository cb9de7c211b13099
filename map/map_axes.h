// The map picture with what places it: axes with coordinates in the
// problem's units (a slider's values and roots labelled), the body positions
// and both fixed pivots drawn where they are, and their legend: drawn with
// the map into one picture, or around a finished picture of a map.
#pragma once

#include <string>

#include "common/console.h"
#include "kinematics/types.h"
#include "map/map_cells.h"
#include "map/worker_pool.h"

namespace kynex::map {

// Pixels added around the map: labels at the left, ticks and labels below,
// a title row above.
inline constexpr int kAxesLeft = 72;
inline constexpr int kAxesBottom = 36;
inline constexpr int kAxesTop = 20;

// MapPicture(cells) with its axes, drawn straight into one picture in two
// steps: the black picture of the right size, which can be made while the
// map is computed (its memory is a good part of the time a large map takes
// after the map), then the drawing into it (the map's rows on the pool's
// threads where one is given). `unit` is the problem's unit of length
// (empty when it names none).
Picture MapAxesCanvas(const MapCells& cells);
void DrawMapWithAxes(Picture& canvas, const MapCells& cells, const kinematics::Problem& problem,
                     kinematics::Hand side, const std::string& unit, WorkerPool* pool = nullptr);
// The same for a picture whose map of `axes.cols` by `axes.rows` pixels
// stands at its top left: `planar` for a fixed pivot's plane, else a
// slider's bands of values.
Picture WithAxes(const Picture& picture, const MapAxes& axes, bool planar,
                 const kinematics::Problem& problem, kinematics::Hand side,
                 const std::string& unit);

}  // namespace kynex::map
