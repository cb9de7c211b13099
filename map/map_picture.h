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

// The width and height MapPicture(cells) has.
struct PictureSize {
  int width = 0;
  int height = 0;
};
PictureSize MapPictureSize(const MapCells& cells);
// MapPicture(cells) drawn onto a black `canvas` with its top left corner at
// (left, top): a larger picture takes the map without a copy of its own.
void DrawMapPicture(Picture& canvas, int left, int top, const MapCells& cells,
                    WorkerPool* pool = nullptr);

// The legend of the shades, in the kLegendWidth columns from `left`, from
// row `top`.
inline constexpr int kLegendWidth = 160;
inline constexpr int kLegendHeight = 8 + (kShadeCount + 3) * 16;
void DrawShadeLegend(Picture& p, int left, int top = 0);

}  // namespace kynex::map
