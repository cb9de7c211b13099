#include "cli/problem_loading.h"

#include <memory>

#include "cli/unattended_display.h"
#include "common/console.h"
#include "common/stage.h"
#include "define/problem_files.h"
#include "define/stage.h"

namespace kynex::cli {

std::optional<LoadedProblem> LoadProblem(const std::string& path, std::string& why) {
  auto loaded = std::make_unique<LoadedProblem>();
  loaded->file = path;
  SharedState& st = loaded->record;
  UnattendedDisplay display(st);
  auto con = std::make_unique<Console>(display);
  Context ctx{st, *con};
  try {
    // The definition stage on the 640x350 display, as it starts.
    st.displayKind = kDisplayEga;
    st.modeAccepted = 1;
    con->SetScreenMode(kModeEga);
    st.currentFileName = path;
    std::string trouble;
    if (!define::LoadProblemFile(ctx, &trouble)) {
      why = display.waitedScreens().empty() ? "cannot read " + path
                                            : FirstSentence(display.waitedScreens().back());
      // The screen names the file; a reader of the command line also wants
      // the line that made it unusable.
      if (!trouble.empty()) why += ": " + trouble;
      return std::nullopt;
    }
    const std::size_t before = display.waitedScreens().size();
    define::CheckSpecialCases(ctx);
    if (st.specialCase == 1) {
      why = path + ": " + FirstSentence(display.waitedScreens().at(before));
      return std::nullopt;
    }
    define::ConvertFields(ctx);
  } catch (const ProgramEnd&) {
    why = "cannot read " + path;
    return std::nullopt;
  }
  // The record as the definition stage leaves it for the solver.
  st.specialCase = 0;
  st.goBack = 0;
  return std::move(*loaded);
}

}  // namespace kynex::cli
