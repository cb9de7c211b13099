// The animation stage for cases 1 and 2 (kynex3).
#pragma once

#include "common/stage.h"

namespace kynex::animate12 {

void Main(Context& ctx);

}  // namespace kynex::animate12
