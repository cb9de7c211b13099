#include "animate34/no_motion.h"

#include "animate12/animation.h"
#include "common/console.h"

namespace kynex::animate34 {

namespace {
constexpr std::string_view kNoSweepPrompt = "Hit any key to continue";
}  // namespace

// The same layout as the screen the four-bar and right-slider animations
// show for driving angles that leave no sweep.
void ShowNoSweep(Context& ctx, const std::vector<std::string>& lines) {
  Console& con = ctx.con;
  con.SetScreenMode(0);
  con.ClearScreen(ClearRegion::All);
  con.SetColor(3, 0);
  con.Locate(10, 1);
  for (const std::string& line : lines) con.PrintText(line, true);
  con.Locate(23, 1);
  con.PrintText(kNoSweepPrompt, false);
  while (con.PollKey().empty()) {
  }
  ctx.st.backFromAnimation = 1;
  animate12::FinishAndReturn(ctx);
}

}  // namespace kynex::animate34
