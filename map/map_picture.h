// A finished map as a picture: one pixel per cell of a plane map (a band
// per root of a slider's), in the colours of the map screen, with the
// legend at the right.
#pragma once

#include "common/console.h"
#include "map/map_cells.h"

namespace kynex::map {

// Rows of pixels of each root's band in a slider's picture.
inline constexpr int kBandHeight = 32;

Picture MapPicture(const MapCells& cells);

}  // namespace kynex::map
