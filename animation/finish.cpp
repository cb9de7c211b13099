#include "animation/finish.h"

#include "common/console.h"

namespace kynex::animation {

void FinishAndReturn(Context& ctx) {
  ctx.st.secondPass = 0;
  ctx.st.secondModeNeeded = 0;
  ctx.st.jammed = 0;
  ctx.con.DisarmKey(19);
  TransferTo(kStageDefine);
}

}  // namespace kynex::animation
