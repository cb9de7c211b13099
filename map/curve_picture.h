// The map of four or five positions as a picture: the plane of the window,
// the centre-point curve drawn in the shades of its linkages (four
// positions) or the two curves and the Burmester points (five), the given
// pivots marked, and the legend at the right.
#pragma once

#include "common/console.h"
#include "map/curve_map.h"
#include "map/map_window.h"

namespace kynex::map {

Picture PositionsPicture(const PositionsMap& map, const PlaneWindow& window, int width, int height);

}  // namespace kynex::map
