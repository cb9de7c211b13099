// The sketch of the three body positions and the fixed pivots.
#pragma once

#include "common/shared_state.h"
#include "common/screen.h"

namespace kynex::define {

// Each axis on its own: a world point (x, y) is drawn at
// u = (x - offsetX) * scaleX + margin, v likewise (v upwards).
struct SketchScale {
  double scaleX = 1;
  double scaleY = 1;
  double offsetX = 0;
  double offsetY = 0;
};

// The extent of the record's three positions and the pivots its case shows,
// each axis scaled to fill the drawing area.
SketchScale SketchScaleOf(const SharedState& st);

// The scale as the record shows it (the sketch's scales and offsets).
void StoreSketchScale(SharedState& st, const SketchScale& scale);

// A world point onto the sketch's drawing coordinates (v upwards).
Point SketchPoint(const SketchScale& scale, Point world);

}  // namespace kynex::define
