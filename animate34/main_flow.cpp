#include "animate12/animation.h"
#include "animate34/animation34.h"

namespace kynex::animate34 {

// Not built yet: goes straight back.
void Main(Context& ctx) { animate12::FinishAndReturn(ctx); }

}  // namespace kynex::animate34
