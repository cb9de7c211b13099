// A finished map as a picture: one pixel per cell of a plane map (a band
// per root of a slider's), in the colours of the map screen, with the
// legend at the right.
#pragma once

#include "common/console.h"
#include "map/map_cells.h"
#include "map/worker_pool.h"

namespace kynex::map {

// Rows of pixels of each root's band in a slider's picture.
inline constexpr int kBandHeight = 32;

// The rows of cells are drawn on the pool's threads where one is given.
Picture MapPicture(const MapCells& cells, WorkerPool* pool = nullptr);

// The legend of the shades, in the kLegendWidth columns from `left`.
inline constexpr int kLegendWidth = 160;
inline constexpr int kLegendHeight = 8 + (kShadeCount + 3) * 16;
void DrawShadeLegend(Picture& p, int left);

}  // namespace kynex::map
