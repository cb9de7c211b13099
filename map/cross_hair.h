// The map's cross-hair: a core in the cross-hair's colour inside a black
// band, both two pixels wide, so that it stands out on every shade: the
// core on the dark ones, the band on the bright ones.
#pragma once

#include "common/console.h"

namespace kynex::map {

// Four arms about `centre` (pixels of the current graphics viewport) that
// leave the 3 by 3 pixels around it free.
void DrawCrossHair(Console& con, Point centre, int colour);
// An upright line at x from `top` to `bottom` (a slider map's value).
void DrawValueLine(Console& con, double x, double top, double bottom, int colour);

}  // namespace kynex::map
