#include "common/stage.h"

#include <stdexcept>

namespace kynex {

int RunStages(Context& ctx, const StageTable& stages, const std::string& first) {
  std::string next = first;
  for (;;) {
    auto it = stages.find(next);
    if (it == stages.end()) throw std::runtime_error("no stage named " + next);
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
