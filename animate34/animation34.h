// The animation stage for cases 3 and 4 (kynex4).
#pragma once

#include "common/stage.h"

namespace kynex::animate34 {

void Main(Context& ctx);

// Case 3 (slider-link-link) and case 4 (slider-link-slider): analyse the
// solved linkage, show one or two passes, set backFromAnimation = 1.
void RunLeftSliderAnimation(Context& ctx);
void RunDoubleSliderAnimation(Context& ctx);

}  // namespace kynex::animate34
