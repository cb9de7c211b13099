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

}  // namespace kynex::map
