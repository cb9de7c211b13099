#include "common/stage.h"

#include <stdexcept>
#include <string>

namespace kynex {

namespace {

// F10 quits from every screen, as the title promises: the runner arms it
// before each stage, so a stage that drops its traps can not lose it.
void ArmQuitKey(Console& con) {
  con.TrapKey(kTrapF10, [] { EndProgram(0); });
  con.ArmKey(kTrapF10);
}

}  // namespace

int RunStages(Context& ctx, const StageTable& stages, Stage first) {
  Stage next = first;
  for (;;) {
    auto it = stages.find(next);
    if (it == stages.end())
      throw std::runtime_error("no stage named " + std::string(StageName(next)));
    ArmQuitKey(ctx.con);
    try {
      it->second(ctx);
      ctx.con.DropTraps();
      return 0;
    } catch (const StageTransfer& t) {
      ctx.con.DropTraps();
      next = t.stage;
    } catch (const ProgramEnd& e) {
      ctx.con.DropTraps();
      return e.exitCode;
    }
  }
}

}  // namespace kynex
