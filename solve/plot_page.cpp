// The plots of the motion, a page of its own in graphics reached from the
// whole check's page; any key goes back to the check as it was.
#include <filesystem>

#include "common/console.h"
#include "plots/motion_plots.h"
#include "solve/kept_screen.h"
#include "solve/solver_steps.h"

namespace kynex::solve {

void ShowPlotPage(Context& ctx, const kinematics::Linkage& linkage) {
  Console& con = ctx.con;
  const KeptScreen kept = KeepScreen(con);
  const int mode = con.screenMode();
  if (con.display().HasMode(kModeEga)) {
    con.SetScreenMode(kModeEga);
    plots::PlotLabels labels;
    labels.title = std::filesystem::path(ctx.st.currentFileName).filename().string();
    labels.keyRow = true;
    plots::DrawScene(con, plots::MotionPlots(linkage, labels));
  } else {
    con.SetColor(7, 0);
    con.ClearScreen(ClearRegion::All);
    con.SetColor(3, 0);
    con.Locate(1, 1);
    con.PrintText("The plots of the motion need the 640x350 display.", false);
    con.Locate(25, 1);
    con.PrintText(plots::kPlotsBackKey, false);
  }
  con.WaitKey();
  con.SetScreenMode(mode);
  RestoreScreen(con, kept);
}

}  // namespace kynex::solve
