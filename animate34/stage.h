// The animation stage for cases 3 and 4 (kynex4).
#pragma once

#include "common/stage.h"

namespace kynex::animate34 {

void Main(Context& ctx);

}  // namespace kynex::animate34
