#include "cli/problem_loading.h"

#include <memory>

#include "cli/unattended_display.h"
#include "common/console.h"
#include "common/field_editor.h"
#include "common/stage.h"
#include "define/problem_files.h"
#include "define/steps.h"

namespace kynex::cli {

namespace {

// The fields a case shows on its form, as the lines of the data file name them.
struct FieldOfFile {
  int line;
  const char* what;
  int width;
  const std::string& (*text)(const SharedState&);
  bool (*used)(int caseNumber);
};

bool Always(int) { return true; }
bool LeftCrank(int c) { return c == 1 || c == 2; }
bool RightCrank(int c) { return c == 1 || c == 3; }
bool LeftSlider(int c) { return c == 3 || c == 4; }
bool RightSlider(int c) { return c == 2 || c == 4; }

const FieldOfFile kFields[] = {
    {2, "position 1 x", 7, [](const SharedState& s) -> const std::string& { return s.bodyText[1][kX]; }, Always},
    {3, "position 1 y", 7, [](const SharedState& s) -> const std::string& { return s.bodyText[1][kY]; }, Always},
    {4, "position 1 angle", 7, [](const SharedState& s) -> const std::string& { return s.bodyText[1][kAngle]; }, Always},
    {5, "position 2 x", 7, [](const SharedState& s) -> const std::string& { return s.bodyText[2][kX]; }, Always},
    {6, "position 2 y", 7, [](const SharedState& s) -> const std::string& { return s.bodyText[2][kY]; }, Always},
    {7, "position 2 angle", 7, [](const SharedState& s) -> const std::string& { return s.bodyText[2][kAngle]; }, Always},
    {8, "position 3 x", 7, [](const SharedState& s) -> const std::string& { return s.bodyText[3][kX]; }, Always},
    {9, "position 3 y", 7, [](const SharedState& s) -> const std::string& { return s.bodyText[3][kY]; }, Always},
    {10, "position 3 angle", 7, [](const SharedState& s) -> const std::string& { return s.bodyText[3][kAngle]; }, Always},
    {11, "left fixed pivot x", 7, [](const SharedState& s) -> const std::string& { return s.leftPivotXText; }, LeftCrank},
    {12, "left fixed pivot y", 7, [](const SharedState& s) -> const std::string& { return s.leftPivotYText; }, LeftCrank},
    {13, "right fixed pivot x", 7, [](const SharedState& s) -> const std::string& { return s.rightPivotXText; }, RightCrank},
    {14, "right fixed pivot y", 7, [](const SharedState& s) -> const std::string& { return s.rightPivotYText; }, RightCrank},
    {15, "right slider type", 1, [](const SharedState& s) -> const std::string& { return s.rightSliderTypeText; }, RightSlider},
    {16, "left slider type", 1, [](const SharedState& s) -> const std::string& { return s.leftSliderTypeText; }, LeftSlider},
    {17, "right slider value", 7, [](const SharedState& s) -> const std::string& { return s.rightSliderValueText; }, RightSlider},
    {18, "left slider value", 7, [](const SharedState& s) -> const std::string& { return s.leftSliderValueText; }, LeftSlider},
};

std::string Trimmed(std::string row) {
  const std::size_t first = row.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return row.substr(first, row.find_last_not_of(' ') - first + 1);
}

// The form's own read-back of a field, on a scratch row of the console: the
// verdict and its message are the ones a save of the form gives.
std::string FieldRefusal(Context& ctx, const std::string& text, int width) {
  Console& con = ctx.con;
  con.SetScreenMode(kModeText);
  con.Locate(1, 1);
  con.PrintText(text.substr(0, width), false);
  const FieldReading reading = ReadBackField(ctx, 1, 1, width);
  if (reading.verdict == kFieldAccepted) return "";
  ReportFieldError(ctx, reading.verdict);
  return Trimmed(con.VisibleRowsUtf8()[21 - 1]);
}

}  // namespace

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
    if (!define::LoadProblemFile(ctx)) {
      why = display.waitedScreens().empty() ? "cannot read " + path
                                            : FirstSentence(display.waitedScreens().back());
      return std::nullopt;
    }
    for (const FieldOfFile& field : kFields) {
      if (!field.used(st.caseNumber)) continue;
      const std::string refusal = FieldRefusal(ctx, field.text(st), field.width);
      if (!refusal.empty()) {
        why = path + ": line " + std::to_string(field.line) + " (" + field.what + "): " + refusal;
        return std::nullopt;
      }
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
