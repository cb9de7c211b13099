#include "animation/finish.h"

#include "animation/sweep_run.h"
#include "common/console.h"

namespace kynex::animation {

void FinishAndReturn(Context& ctx) {
  // Called from waits and traps with no run at hand: the record holds the
  // run, stored before each wait, and only its flags change here.
  SweepRun run = LoadRun(ctx.st);
  run.secondPass = false;
  run.secondModeNeeded = false;
  run.jammed = false;
  StoreRun(ctx.st, run);
  ctx.con.DisarmKey(19);
  TransferTo(kStageDefine);
}

}  // namespace kynex::animation
