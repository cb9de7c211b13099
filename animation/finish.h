// The one way out of either animation stage, back to the form.
#pragma once

#include "common/stage.h"

namespace kynex::animation {

// Clears the animation flags in the record (both stages rely on finding them
// at 0), disarms the form's Backspace key 19 and transfers to kynex. Also the
// handler of the Esc trap of the display passes. The record must hold the run
// by then: every wait for a key stores it first.
[[noreturn]] void FinishAndReturn(Context& ctx);

}  // namespace kynex::animation
