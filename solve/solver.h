// The solver stage (kynex2).
#pragma once

#include "common/stage.h"

namespace kynex::solve {

void Main(Context& ctx);

}  // namespace kynex::solve
