/*
 * Draws the problem entry form on the text screen and runs its editing loop. EditForm sets the key
 * traps, paints the form unless it is still on the screen, and hands control to EditFields, which
 * calls back into SelectorKey when a selector takes a digit. Field texts live in the shared state;
 * the lower half is repainted from them whenever the case or a slider type changes, so what was
 * typed into the screen cells must be copied back before a change of case. Drawing helpers leave
 * their own colours set, so the code sets the colour again before editing goes on.
 */
#include "define/entry_form.h"

#include <memory>
#include <string_view>

#include "common/console.h"
#include "common/numeric_value.h"
#include "define/form_clicks.h"
#include "define/form_fields.h"
#include "define/form_map.h"
#include "define/form_search.h"
#include "define/key_lines.h"
#include "define/more_positions_page.h"
#include "define/stage.h"

namespace kynex::define {

namespace {

// Colours of the form.
constexpr int kLabelFg = 7;
constexpr int kDescriptionFg = 10;
constexpr int kInstructionFg = 13;

constexpr const char* kCaseLabel = "Linkage Case #";
// Indexed by the case number, hence the empty entry 0. All four descriptions are padded to 28
// characters: the case row is not blanked on a change of case, so a shorter text would leave the
// tail of the longer one behind.
constexpr const char* kCaseDescriptions[5] = {
    "", "link - link - link style    ", "link - link - slider style  ",
    "slider - link - link style  ", "slider - link - slider style"};

constexpr const char* kBodyLabel = "Body Position";
// Indexed by the column constants kX to kAngle, as the row labels are by position 1 to 3; entry 0
// is a filler in both.
constexpr const char* kBodyColumnLabels[4] = {"", "X Coords.", "Y Coords.", "Angle"};
constexpr const char* kBodyRowLabels[4] = {"", "#1", "#2", "#3"};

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

// Slider descriptions by type, on the three rows below the type.
constexpr const char* kSliderDescriptions[4][3] = {{"", "", ""},
                                                   {"", "Rod Angle", ""},
                                                   {"X Coord. of", "1st slider", "position"},
                                                   {"Y Coord. of", "1st slider", "position"}};

// Where the labels stand beside the fields.
constexpr int kCaseLabelCol = 5;
constexpr int kCaseDescriptionCol = 23;
constexpr int kBodyLabelCol = 5;
constexpr int kBodyRowLabelCol = 12;
constexpr int kInstructionRow = 21;
constexpr int kAbortRow = 22;
constexpr int kSaveRow = 23;
// Blanked before the lower part is drawn: the pivots' two label rows and
// their fields, the slider types and the three description rows below.
constexpr int kUpperBlankWidth = 73;
constexpr int kLowerBlankWidth = 66;
constexpr int kSliderDescriptionRows = 3;

// The labels of a side; they stand in the column of its pivot's X field.
struct SideLabels {
  // Held by reference, so the FormSide given must outlive the labels; both instances below refer
  // to namespace-level sides.
  const FormSide& fields;
  const char* pivot;
  const char* slider;
  int col() const { return FieldSpec(fields.pivotX).col; }
};
const SideLabels kLeft{kLeftFormSide, kLeftPivotLabel, kLeftSliderLabel};
const SideLabels kRight{kRightFormSide, kRightPivotLabel, kRightSliderLabel};

// Leaves the colours and the cursor where the text put them; nothing is restored for the caller.
void PrintAt(Console& con, int row, int col, std::string_view text, int fg, int bg) {
  con.SetColor(fg, bg);
  con.Locate(row, col);
  con.PrintText(text, false);
}

void PrintField(Context& ctx, FormField field) {
  const FormFieldSpec& f = FieldSpec(field);
  PrintAt(ctx.con, f.row, f.col, f.text(ctx.st), kFieldFg, kFieldBg);
}

// Reads the field back from the screen, one character per cell over its full width, so the result
// keeps its blanks and is exactly `width` long.
std::string CellsOf(Console& con, const FormFieldSpec& f) {
  std::string text;
  for (int c = f.col; c < f.col + f.width; ++c) text += static_cast<char>(con.ReadCell(f.row, c));
  return text;
}

// The two label rows stand directly above the fields, at the field's row minus 2 and minus 1.
// DrawLowerForm blanks the same three rows, so a move here has to be matched there.
void DrawPivotSide(Context& ctx, const SideLabels& side) {
  Console& con = ctx.con;
  const FormFieldSpec& x = FieldSpec(side.fields.pivotX);
  const FormFieldSpec& y = FieldSpec(side.fields.pivotY);
  PrintAt(con, x.row - 2, side.col(), side.pivot, kLabelFg, 0);
  PrintAt(con, x.row - 1, x.col, kXLabel, kLabelFg, 0);
  PrintAt(con, y.row - 1, y.col, kYLabel, kLabelFg, 0);
  PrintField(ctx, side.fields.pivotX);
  PrintField(ctx, side.fields.pivotY);
}

void DrawSliderFields(Context& ctx, const SideLabels& side) {
  Console& con = ctx.con;
  const FormFieldSpec& type = FieldSpec(side.fields.sliderType);
  const FormFieldSpec& value = FieldSpec(side.fields.sliderValue);
  PrintAt(con, type.row, side.col(), side.slider, kLabelFg, 0);
  PrintField(ctx, side.fields.sliderType);
  // The value field keeps its width even when its text is short.
  PrintAt(con, value.row, value.col, std::string(value.width, ' '), kFieldFg, kFieldBg);
  PrintField(ctx, side.fields.sliderValue);
}

// The type is compared as a double with 1, 2 and 3 before it becomes an index. A text worth 2.5 or
// 0 therefore draws nothing and can not reach past the table.
void DrawSliderDescription(Context& ctx, const SideLabels& side) {
  const FormFieldSpec& type = FieldSpec(side.fields.sliderType);
  const double value = NumericValue(type.text(ctx.st));
  if (value != 1 && value != 2 && value != 3) return;
  const auto& lines = kSliderDescriptions[static_cast<int>(value)];
  for (int i = 0; i < kSliderDescriptionRows; ++i) {
    // Type 1 has text only in its middle entry, so "Rod Angle" lands two rows below the type and
    // the rows around it are left alone.
    if (*lines[i] == '\0') continue;
    PrintAt(ctx.con, type.row + 1 + i, side.col(), lines[i], kDescriptionFg, 0);
  }
}

// Copies the lower fields that `shownCase` shows, as their cells show them,
// into their texts.
void SaveLowerFields(Context& ctx, int shownCase) {
  // The filter matters because a field the case does not show has no cells of its own: reading its
  // place would store labels or another field's text.
  for (const FormFieldSpec& f : LowerFields())
    if (CaseShows(f, shownCase)) f.text(ctx.st) = CellsOf(ctx.con, f);
}

void DrawForm(Context& ctx) {
  SharedState& st = ctx.st;
  Console& con = ctx.con;
  const FormFieldSpec& caseField = FieldSpec(FormField::kCase);
  PrintAt(con, caseField.row, kCaseLabelCol, kCaseLabel, kLabelFg, 0);
  // The case digit stands between two blanks of the field's colours.
  PrintAt(con, caseField.row, caseField.col - 1, " " + std::to_string(st.caseNumber) + " ",
          kFieldFg, kFieldBg);
  // This paints everything that depends on the case; the rest of the form below is the same for
  // every case and is drawn once.
  DrawLowerForm(ctx);

  const int labelRow = FieldSpec(FormField::kBody1X).row - 1;
  PrintAt(con, labelRow, kBodyLabelCol, kBodyLabel, kLabelFg, 0);
  for (int c = kX; c <= kAngle; ++c)
    PrintAt(con, labelRow, FieldSpec(BodyField(1, c)).col, kBodyColumnLabels[c], kLabelFg, 0);
  for (int p = 1; p <= 3; ++p) {
    PrintAt(con, FieldSpec(BodyField(p, kX)).row, kBodyRowLabelCol, kBodyRowLabels[p], kLabelFg, 0);
    for (int c = kX; c <= kAngle; ++c) PrintField(ctx, BodyField(p, c));
  }
  PrintAt(con, kInstructionRow, 1, kSelectLine, kInstructionFg, 0);
  PrintAt(con, kFormKeysRow, 1, kFormKeysLine, kInstructionFg, 0);
}

}  // namespace

// A position outside every field gives a null field and so counts as no selector.
bool IsFormSelector(int row, int col) {
  const FormFieldSpec* field = FieldAt(row, col);
  return field != nullptr && IsSelector(*field);
}

// Repaints the case description and the lower fields from the shared state. Anything typed there
// but not yet copied into the texts is lost. An unknown case leaves the lower part blank.
void DrawLowerForm(Context& ctx) {
  Console& con = ctx.con;
  const int caseNumber = ctx.st.caseNumber;
  const int caseRow = FieldSpec(FormField::kCase).row;
  if (IsKnownCase(caseNumber))
    PrintAt(con, caseRow, kCaseDescriptionCol, kCaseDescriptions[caseNumber], kDescriptionFg, 0);

  // The left side's rows serve for both sides when blanking, which relies on the two sides
  // standing on the same rows.
  const int pivotRow = FieldSpec(kLeftFormSide.pivotX).row;
  const int typeRow = FieldSpec(kLeftFormSide.sliderType).row;
  // Both areas are cleared before either side is drawn, since a side may change between pivot and
  // slider and the two layouts use different rows.
  for (int row = pivotRow - 2; row <= pivotRow; ++row)
    PrintAt(con, row, 1, std::string(kUpperBlankWidth, ' '), 0, 0);
  for (int row = typeRow; row <= typeRow + kSliderDescriptionRows; ++row)
    PrintAt(con, row, 1, std::string(kLowerBlankWidth, ' '), 0, 0);

  if (IsKnownCase(caseNumber)) {
    for (const SideLabels* side : {&kLeft, &kRight}) {
      if (HasSlider(side->fields, caseNumber))
        DrawSliderFields(ctx, *side);
      else
        DrawPivotSide(ctx, *side);
    }
    // The right slider's description goes first.
    for (const SideLabels* side : {&kRight, &kLeft})
      if (HasSlider(side->fields, caseNumber)) DrawSliderDescription(ctx, *side);
  }
  // Leaves the field colours set, so that typing goes on in them after a selector has caused a
  // repaint.
  con.SetColor(kFieldFg, kFieldBg);
}

// Returns true only when the key was taken. Keys of more than one character, digits out of range
// and positions outside a selector give false and change nothing.
bool SelectorKey(Context& ctx, const std::string& key) {
  SharedState& st = ctx.st;
  if (key.size() != 1) return false;
  const char digit = key[0];
  const FormFieldSpec* field = FieldAt(st.cursorRow, st.cursorCol);
  if (field == nullptr) return false;
  if (field->id == FormField::kCase) {
    if (digit < '1' || digit > '4') return false;
    // The lower fields of the case shown so far keep what the user typed.
    const int shownCase = st.caseNumber;
    st.caseNumber = static_cast<int16>(digit - '0');
    // Must come before DrawLowerForm, which blanks these cells, and must use the old case. Going
    // from case 1 to 2, the cells still show the fields of case 1, so they are saved by that
    // layout before case 2 is drawn.
    SaveLowerFields(ctx, shownCase);
    st.previousCase = st.caseNumber;
    DrawLowerForm(ctx);
    return true;
  }
  if (field->id == kLeftFormSide.sliderType || field->id == kRightFormSide.sliderType) {
    if (digit < '1' || digit > '3') return false;
    field->text(st) = key;
    // The new type needs another description, and the repaint blanks the rows of the old one
    // first.
    DrawLowerForm(ctx);
    return true;
  }
  return false;
}

// Returns when EditFields ends with none of the three page flags set, for instance after Esc or
// F1; the caller learns which from the flags in the shared state.
void EditForm(Context& ctx) {
  SharedState& st = ctx.st;
  Console& con = ctx.con;
  con.DefineUserKey(kUserKeyBackspace, kFlagPlain, scan::kBackspace);
  // The handlers only set flags; the editing code acts on them later.
  con.TrapKey(kUserKeyBackspace, [&st] { st.backspacePressed = 1; });
  con.ArmKey(kUserKeyBackspace);
  con.DefineUserKey(kUserKeyEsc, kFlagPlain, scan::kEsc);
  con.TrapKey(kUserKeyEsc, [&st] {
    st.escPressed = 1;
    st.backFromAnimation = 0;
  });
  con.ArmKey(kUserKeyEsc);

  // After a refused save the form is still on the screen, as the user left it.
  if (st.redoForm != 1) {
    con.ResetTextViewport();
    con.ClearScreen(ClearRegion::GraphicsViewport);
    con.ClearScreen(ClearRegion::TextViewport);
    con.TrapKey(kTrapF1, [&st] { st.f1Pressed = 1; });
    con.ArmKey(kTrapF1);
    con.SetScreenMode(kModeText);
    DrawForm(ctx);
  }
  // Cleared once used, so that the next entry draws the form afresh unless another refused save
  // sets it again.
  st.redoForm = 0;
  PrintAt(con, kSaveRow, 1, kSaveLine, kInstructionFg, 0);
  PrintAt(con, kAbortRow, 1, kAbortLine, kInstructionFg, 0);

  // F2 leaves the editor for the map of the field under the cursor, F3 for
  // the page of positions 4 and 5; each comes back to it.
  const auto mapWanted = std::make_shared<bool>(false);
  // The traps are disarmed at the end but not removed, so their handlers may outlive this call.
  // Shared ownership keeps the flags valid for them, where references to locals would dangle.
  const auto pageWanted = std::make_shared<bool>(false);
  // F4 the same way for the search.
  const auto searchWanted = std::make_shared<bool>(false);
  // Kept as a lambda because the keys must be trapped again after the page of positions 4 and 5.
  auto trapPageKeys = [&] {
    con.TrapKey(kTrapF2, [mapWanted] { *mapWanted = true; });
    con.ArmKey(kTrapF2);
    con.TrapKey(kTrapF3, [pageWanted] { *pageWanted = true; });
    con.ArmKey(kTrapF3);
    con.TrapKey(kTrapF4, [searchWanted] { *searchWanted = true; });
    con.ArmKey(kTrapF4);
  };
  trapPageKeys();

  con.SetColor(kLabelFg, 0);
  FieldScreen screen;
  screen.stopFlags = {&SharedState::escPressed, &SharedState::f1Pressed};
  // These flags are locals, not members of SharedState, so they can not go into stopFlags and need
  // a test of their own.
  screen.stopTest = [mapWanted, pageWanted, searchWanted] {
    return *mapWanted || *pageWanted || *searchWanted;
  };
  screen.isSelector = IsFormSelector;
  screen.selectorKey = SelectorKey;
  screen.click = ClickFormField;
  for (;;) {
    EditFields(ctx, screen);
    // If several flags are set at once, only the first in this order is served; all three are then
    // cleared before editing resumes.
    if (*mapWanted) {
      MapFormField(ctx);
    } else if (*searchWanted) {
      SearchFromForm(ctx);
    } else if (*pageWanted) {
      EditMorePositions(ctx);
      // The page had keys of its own.
      con.TrapKey(kUserKeyEsc, [&st] {
        st.escPressed = 1;
        st.backFromAnimation = 0;
      });
      con.ArmKey(kUserKeyEsc);
      trapPageKeys();
    } else {
      break;
    }
    *mapWanted = *pageWanted = *searchWanted = false;
    // The two bottom lines are printed again after each excursion, and the colour is put back to
    // what the first call of EditFields started with.
    PrintAt(con, kSaveRow, 1, kSaveLine, kInstructionFg, 0);
    PrintAt(con, kAbortRow, 1, kAbortLine, kInstructionFg, 0);
    con.SetColor(kLabelFg, 0);
  }
  // Only the keys that lead to the other pages are disarmed; Esc, Backspace and F1 are left as
  // they are.
  con.DisarmKey(kTrapF2);
  con.DisarmKey(kTrapF3);
  con.DisarmKey(kTrapF4);
}

}  // namespace kynex::define
