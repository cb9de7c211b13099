// The animation stage for cases 1 and 2 (kynex3).
#pragma once

#include "common/stage.h"

namespace kynex::animate12 {

void Main(Context& ctx);
// The one way back to kynex: clears the animation flags, disarms key 19 and
// transfers. Also the handler of the Esc trap of the display passes.
[[noreturn]] void FinishAndReturn(Context& ctx);

}  // namespace kynex::animate12
