#include "common/console.h"
#include "solve/solver.h"

namespace kynex::solve {

// Not built yet: hands the problem straight on to the animation.
void Main(Context& ctx) {
  ctx.con.PrintText("[kynex2]", true);
  TransferTo("kynex3");
}

}  // namespace kynex::solve
