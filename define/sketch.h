// The sketch of the three body positions and the fixed pivots.
#pragma once

#include "common/shared_state.h"

namespace kynex::define {

// A world point onto the sketch's drawing coordinates (v upwards).
void SketchTransform(const SharedState& st, double x, double y, double& u, double& v);

// The extent of the positions and the case's pivots, each axis scaled on its
// own to fill the drawing area.
void ScaleSketch(SharedState& st);

}  // namespace kynex::define
