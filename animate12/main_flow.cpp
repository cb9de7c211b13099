#include "animate12/animation.h"
#include "common/console.h"

namespace kynex::animate12 {

void FinishAndReturn(Context& ctx) {
  ctx.st.secondPass = 0;
  ctx.st.secondModeNeeded = 0;
  ctx.st.jammed = 0;
  ctx.con.DisarmKey(19);
  TransferTo("kynex");
}

void Main(Context& ctx) {
  const int caseCopy = ctx.st.caseNumber;
  if (caseCopy == 3 || caseCopy == 4) TransferTo("kynex4");
  // Not built yet: the animation itself.
  FinishAndReturn(ctx);
}

}  // namespace kynex::animate12
