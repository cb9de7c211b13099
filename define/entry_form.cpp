#include "define/entry_form.h"

#include <memory>
#include <string_view>

#include "common/console.h"
#include "common/numeric_value.h"
#include "define/form_map.h"
#include "define/steps.h"

namespace kynex::define {

namespace {

// Colours of the form.
constexpr int kLabelFg = 7;
constexpr int kDescriptionFg = 10;
constexpr int kInstructionFg = 13;

constexpr const char* kCaseLabel = "Linkage Case #";
constexpr const char* kCaseDescriptions[5] = {
    "", "link - link - link style    ", "link - link - slider style  ",
    "slider - link - link style  ", "slider - link - slider style"};

constexpr const char* kBodyLabel = "Body Position";
constexpr const char* kBodyColumnLabels[4] = {"", "X Coords.", "Y Coords.", "Angle"};
constexpr const char* kBodyRowLabels[4] = {"", "#1", "#2", "#3"};
constexpr int kBodyFirstRow = 6;  // body position p is on row 5 + p
constexpr int kBodyCols[4] = {0, 20, 35, 50};

constexpr const char* kSelectLine =
    "     Select item using cursor keys, then enter desired values.        ";
constexpr const char* kAbortLine =
    "                         Hit ESC to abort                             ";
constexpr const char* kSaveLine =
    "     Hit the F1 key to save when finished with changes.               ";

constexpr const char* kLeftPivotLabel = "Left Fixed Pivot Point";
constexpr const char* kRightPivotLabel = "Right Fixed Pivot Point";
constexpr const char* kXLabel = "X Coords.";
constexpr const char* kYLabel = "Y Coords.";
constexpr const char* kLeftSliderLabel = "L Slider Type";
constexpr const char* kRightSliderLabel = "R Slider Type";

// Slider descriptions by type, rows 17 to 19.
constexpr const char* kSliderDescriptions[4][3] = {
    {"", "", ""},
    {"", "Rod Angle", ""},
    {"X Coord. of", "1st slider", "position"},
    {"Y Coord. of", "1st slider", "position"}};

constexpr int kPivotLabelRow = 11;
constexpr int kPivotCoordLabelRow = 12;
constexpr int kPivotFieldRow = 13;
constexpr int kSliderValueRow = 18;
constexpr int kFieldOffset = 15;  // a side's fields start 15 columns right of its label
constexpr int kUpperBlankWidth = 73;
constexpr int kLowerBlankWidth = 66;

// One side of the mechanism: a crank with its fixed pivot, or a slider.
struct Side {
  int labelCol;
  const char* pivotLabel;
  std::string SharedState::*pivotX;
  std::string SharedState::*pivotY;
  const char* sliderLabel;
  std::string SharedState::*sliderType;
  std::string SharedState::*sliderValue;
};

constexpr Side kLeft{5,
                     kLeftPivotLabel,
                     &SharedState::leftPivotXText,
                     &SharedState::leftPivotYText,
                     kLeftSliderLabel,
                     &SharedState::leftSliderTypeText,
                     &SharedState::leftSliderValueText};
constexpr Side kRight{35,
                      kRightPivotLabel,
                      &SharedState::rightPivotXText,
                      &SharedState::rightPivotYText,
                      kRightSliderLabel,
                      &SharedState::rightSliderTypeText,
                      &SharedState::rightSliderValueText};

// Cases 3 and 4 have a slider on the left, cases 2 and 4 on the right.
bool LeftIsSlider(int caseNumber) { return caseNumber == 3 || caseNumber == 4; }
bool RightIsSlider(int caseNumber) { return caseNumber == 2 || caseNumber == 4; }
bool IsSlider(const Side& side, int caseNumber) {
  return &side == &kLeft ? LeftIsSlider(caseNumber) : RightIsSlider(caseNumber);
}
bool IsKnownCase(int caseNumber) { return caseNumber >= 1 && caseNumber <= 4; }

void PrintAt(Console& con, int row, int col, std::string_view text, int fg, int bg) {
  con.SetColor(fg, bg);
  con.Locate(row, col);
  con.PrintText(text, false);
}

std::string CellsAt(Console& con, int row, int col, int width) {
  std::string text;
  for (int c = col; c < col + width; ++c) text += static_cast<char>(con.ReadCell(row, c));
  return text;
}

void DrawPivotSide(Context& ctx, const Side& side) {
  Console& con = ctx.con;
  const int fieldCol = side.labelCol + kFieldOffset;
  PrintAt(con, kPivotLabelRow, side.labelCol, side.pivotLabel, kLabelFg, 0);
  PrintAt(con, kPivotCoordLabelRow, side.labelCol, kXLabel, kLabelFg, 0);
  PrintAt(con, kPivotCoordLabelRow, fieldCol, kYLabel, kLabelFg, 0);
  PrintAt(con, kPivotFieldRow, side.labelCol, ctx.st.*side.pivotX, kFieldFg, kFieldBg);
  PrintAt(con, kPivotFieldRow, fieldCol, ctx.st.*side.pivotY, kFieldFg, kFieldBg);
}

void DrawSliderFields(Context& ctx, const Side& side) {
  Console& con = ctx.con;
  const int fieldCol = side.labelCol + kFieldOffset;
  PrintAt(con, kSliderTypeRow, side.labelCol, side.sliderLabel, kLabelFg, 0);
  PrintAt(con, kSliderTypeRow, fieldCol, ctx.st.*side.sliderType, kFieldFg, kFieldBg);
  // The value field keeps its width even when its text is short.
  PrintAt(con, kSliderValueRow, fieldCol, std::string(kValueFieldWidth, ' '), kFieldFg,
          kFieldBg);
  PrintAt(con, kSliderValueRow, fieldCol, ctx.st.*side.sliderValue, kFieldFg, kFieldBg);
}

void DrawSliderDescription(Context& ctx, const Side& side) {
  const double type = NumericValue(ctx.st.*side.sliderType);
  if (type != 1 && type != 2 && type != 3) return;
  const auto& lines = kSliderDescriptions[static_cast<int>(type)];
  for (int i = 0; i < 3; ++i) {
    if (*lines[i] == '\0') continue;
    PrintAt(ctx.con, kSliderTypeRow + 1 + i, side.labelCol, lines[i], kDescriptionFg, 0);
  }
}

// Copies one side's lower fields, as shown, into their texts.
void SaveSide(Context& ctx, const Side& side, bool slider) {
  Console& con = ctx.con;
  SharedState& st = ctx.st;
  const int fieldCol = side.labelCol + kFieldOffset;
  if (slider) {
    st.*side.sliderType = CellsAt(con, kSliderTypeRow, fieldCol, kSelectorFieldWidth);
    st.*side.sliderValue = CellsAt(con, kSliderValueRow, fieldCol, kValueFieldWidth);
  } else {
    st.*side.pivotX = CellsAt(con, kPivotFieldRow, side.labelCol, kValueFieldWidth);
    st.*side.pivotY = CellsAt(con, kPivotFieldRow, fieldCol, kValueFieldWidth);
  }
}

void DrawForm(Context& ctx) {
  SharedState& st = ctx.st;
  Console& con = ctx.con;
  PrintAt(con, kCaseRow, 5, kCaseLabel, kLabelFg, 0);
  PrintAt(con, kCaseRow, kCaseCol - 1, " " + std::to_string(st.caseNumber) + " ", kFieldFg,
          kFieldBg);
  DrawLowerForm(ctx);

  PrintAt(con, 5, 5, kBodyLabel, kLabelFg, 0);
  for (int c = kX; c <= kAngle; ++c) PrintAt(con, 5, kBodyCols[c], kBodyColumnLabels[c], kLabelFg, 0);
  for (int p = 1; p <= 3; ++p) {
    const int row = kBodyFirstRow + p - 1;
    PrintAt(con, row, 12, kBodyRowLabels[p], kLabelFg, 0);
    for (int c = kX; c <= kAngle; ++c)
      PrintAt(con, row, kBodyCols[c], st.bodyText[p][c], kFieldFg, kFieldBg);
  }
  PrintAt(con, 21, 1, kSelectLine, kInstructionFg, 0);
}

}  // namespace

bool IsFormSelector(int row, int /*col*/) { return row == kCaseRow || row == kSliderTypeRow; }

void DrawLowerForm(Context& ctx) {
  Console& con = ctx.con;
  const int caseNumber = ctx.st.caseNumber;
  if (IsKnownCase(caseNumber))
    PrintAt(con, kCaseRow, 23, kCaseDescriptions[caseNumber], kDescriptionFg, 0);

  for (int row : {11, 12, 13}) PrintAt(con, row, 1, std::string(kUpperBlankWidth, ' '), 0, 0);
  for (int row : {16, 17, 18, 19}) PrintAt(con, row, 1, std::string(kLowerBlankWidth, ' '), 0, 0);

  if (IsKnownCase(caseNumber)) {
    for (const Side* side : {&kLeft, &kRight}) {
      if (IsSlider(*side, caseNumber))
        DrawSliderFields(ctx, *side);
      else
        DrawPivotSide(ctx, *side);
    }
    // The right slider's description goes first.
    for (const Side* side : {&kRight, &kLeft})
      if (IsSlider(*side, caseNumber)) DrawSliderDescription(ctx, *side);
  }
  con.SetColor(kFieldFg, kFieldBg);
}

void SaveLowerForm(Context& ctx) {
  SharedState& st = ctx.st;
  if (IsKnownCase(st.previousCase)) {
    SaveSide(ctx, kLeft, LeftIsSlider(st.previousCase));
    SaveSide(ctx, kRight, RightIsSlider(st.previousCase));
  }
  st.previousCase = st.caseNumber;
}

void RedrawLowerForm(Context& ctx) {
  if (ctx.st.cursorRow == kCaseRow) SaveLowerForm(ctx);
  DrawLowerForm(ctx);
}

bool SelectorKey(Context& ctx, const std::string& key) {
  SharedState& st = ctx.st;
  if (key.size() != 1) return false;
  const char digit = key[0];
  if (st.cursorRow == kCaseRow) {
    if (digit < '1' || digit > '4') return false;
    st.previousCase = st.caseNumber;
    st.caseNumber = static_cast<int16>(digit - '0');
    RedrawLowerForm(ctx);
    return true;
  }
  if (st.cursorRow == kSliderTypeRow) {
    if (digit < '1' || digit > '3') return false;
    const Side& side = st.cursorCol == kLeft.labelCol + kFieldOffset ? kLeft : kRight;
    st.*side.sliderType = key;
    RedrawLowerForm(ctx);
    return true;
  }
  return false;
}

void EditForm(Context& ctx) {
  SharedState& st = ctx.st;
  Console& con = ctx.con;
  con.DefineUserKey(19, kFlagPlain, scan::kBackspace);
  con.TrapKey(19, [&st] { st.backspacePressed = 1; });
  con.ArmKey(19);
  con.DefineUserKey(20, kFlagPlain, scan::kEsc);
  con.TrapKey(20, [&st] {
    st.escPressed = 1;
    st.backFromAnimation = 0;
  });
  con.ArmKey(20);

  // After a refused save the form is still on the screen, as the user left it.
  if (st.redoForm != 1) {
    con.ResetTextViewport();
    con.ClearScreen(ClearRegion::GraphicsViewport);
    con.ClearScreen(ClearRegion::TextViewport);
    con.TrapKey(kTrapF1, [&st] { st.f1Pressed = 1; });
    con.ArmKey(kTrapF1);
    con.SetScreenMode(0);
    DrawForm(ctx);
  }
  st.redoForm = 0;
  PrintAt(con, 23, 1, kSaveLine, kInstructionFg, 0);
  PrintAt(con, 22, 1, kAbortLine, kInstructionFg, 0);

  // F2 leaves the editor for the map of the field under the cursor and
  // comes back to it.
  const auto mapWanted = std::make_shared<bool>(false);
  con.TrapKey(kTrapF2, [mapWanted] { *mapWanted = true; });
  con.ArmKey(kTrapF2);

  con.SetColor(kLabelFg, 0);
  FieldScreen screen;
  screen.stopFlags = {&SharedState::escPressed, &SharedState::f1Pressed};
  screen.stopTest = [mapWanted] { return *mapWanted; };
  screen.isSelector = IsFormSelector;
  screen.selectorKey = SelectorKey;
  for (;;) {
    EditFields(ctx, screen);
    if (!*mapWanted) break;
    *mapWanted = false;
    MapFormField(ctx);
    PrintAt(con, 23, 1, kSaveLine, kInstructionFg, 0);
    PrintAt(con, 22, 1, kAbortLine, kInstructionFg, 0);
    con.SetColor(kLabelFg, 0);
  }
  con.DisarmKey(kTrapF2);
}

}  // namespace kynex::define
