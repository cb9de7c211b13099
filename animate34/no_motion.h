// The text screen for a linkage that cannot be swept through its body
// positions: the lines that say why, a key wait, and the normal end of the
// animation.
#pragma once

#include <string>
#include <vector>

#include "common/stage.h"

namespace kynex::animate34 {

[[noreturn]] void ShowNoSweep(Context& ctx, const std::vector<std::string>& lines);

}  // namespace kynex::animate34
