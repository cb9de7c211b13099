/*
 * Reads the form back from the screen into a problem, and provides the screen and field helpers
 * that go with it. ReadFormProblem collects the texts in a copy of the record, field by field, and
 * stops at the first one refused, leaving the cursor there. KeepScreen and RestoreScreen bracket a
 * page that replaces the form, and PutField then writes a result into it.
 */
#include "define/form_reading.h"

#include "common/field_editor.h"
#include "define/special_cases.h"
#include "define/stage.h"

namespace kynex::define {

namespace {

using kinematics::Hand;

constexpr int kMessageRow = 21;
constexpr int kMessageCol = 10;
constexpr int kMessageFg = 14;

// The columns repeat those of the table in define/form_fields.cpp, so both have to change
// together.
const SideFields kLeftFields{Hand::Left,
                             5,
                             20,
                             20,
                             &SharedState::leftPivotXText,
                             &SharedState::leftPivotYText,
                             &SharedState::leftSliderTypeText,
                             &SharedState::leftSliderValueText};
const SideFields kRightFields{Hand::Right,
                              35,
                              50,
                              50,
                              &SharedState::rightPivotXText,
                              &SharedState::rightPivotYText,
                              &SharedState::rightSliderTypeText,
                              &SharedState::rightSliderValueText};
// Indexed by kX to kAngle; entry 0 is only a filler.
constexpr int kBodyCols[4] = {0, 20, 35, 50};

// Reads one field into `text`; false (refused, the cursor on it) when it
// cannot be read. A blank field a page may start without reads as absent.
bool ReadField(Context& ctx, int row, int col, std::string& text, bool blankAllowed, bool& given) {
  // On an allowed blank, `text` keeps what the copied record already held, so the caller has to go
  // by `given` and not by the text.
  const FieldReading r = ReadBackField(ctx, row, col, kValueFieldWidth);
  given = r.verdict == kFieldAccepted;
  if (given) {
    text = r.text;
    return true;
  }
  if (r.verdict == kFieldBlank && blankAllowed) return true;
  ctx.st.cursorRow = static_cast<int16>(row);
  ctx.st.cursorCol = static_cast<int16>(col);
  ReportFieldError(ctx, r.verdict);
  return false;
}

}  // namespace

const SideFields& FieldsOf(Hand h) { return h == Hand::Left ? kLeftFields : kRightFields; }

// The message has to be printed last, since the call before it blanks the row it stands on.
void Refuse(Context& ctx, const char* message) {
  ReportFieldError(ctx, kFieldAccepted);  // the beep, rows 21 to 23 blanked, the reminder
  ctx.con.SetColor(kMessageFg, 0);
  ctx.con.Locate(kMessageRow, kMessageCol);
  ctx.con.PrintText(message, false);
}

bool ReadFormProblem(Context& ctx, std::array<bool, 2> blankAllowed, const char* unknownSliderType,
                     FormProblem& out) {
  SharedState& st = ctx.st;
  Console& con = ctx.con;
  // Working on a copy means a refusal halfway leaves the stored texts alone; only the cursor moves
  // in the real record.
  SharedState record = st;
  bool given = false;
  for (int p = 1; p <= 3; ++p)
    for (int c = kX; c <= kAngle; ++c)
      if (!ReadField(ctx, 5 + p, kBodyCols[c], record.bodyText[p][c], false, given)) return false;
  for (const SideFields* f : {&kLeftFields, &kRightFields}) {
    const int s = f->hand == Hand::Left ? 0 : 1;
    const bool blank = blankAllowed[static_cast<unsigned>(s)];
    if (!kinematics::CaseHasSlider(st.caseNumber, f->hand)) {
      bool xGiven = false, yGiven = false;
      // The || stops at a refused x, so y is not read and the cursor stays on x.
      if (!ReadField(ctx, kPivotRow, f->pivotXCol, record.*f->pivotX, blank, xGiven) ||
          !ReadField(ctx, kPivotRow, f->pivotYCol, record.*f->pivotY, blank, yGiven))
        return false;
      out.xGiven[static_cast<unsigned>(s)] = xGiven;
      out.yGiven[static_cast<unsigned>(s)] = yGiven;
      continue;
    }
    // The type is checked straight from its single cell, and a blank is refused even where
    // blankAllowed is true for the side.
    const char type = static_cast<char>(con.ReadCell(kSliderTypeRow, f->sliderCol));
    if (type < '1' || type > '3') {
      st.cursorRow = kSliderTypeRow;
      st.cursorCol = static_cast<int16>(f->sliderCol);
      Refuse(ctx, unknownSliderType);
      return false;
    }
    record.*f->sliderType = std::string(1, type);
    bool valueGiven = false;
    if (!ReadField(ctx, kSliderValueRow, f->sliderCol, record.*f->sliderValue, blank, valueGiven))
      return false;
    // A slider has one value, reported as x; yGiven keeps what the caller passed in, false in a
    // fresh FormProblem.
    out.xGiven[static_cast<unsigned>(s)] = valueGiven;
  }
  const std::optional<kinematics::Problem> problem = ConvertFields(record);
  if (!problem) {
    Refuse(ctx, unknownSliderType);
    return false;
  }
  out.problem = *problem;
  return true;
}

FormScreen KeepScreen(Console& con) {
  // Rows and columns count from 1 as on the console, so row 0 and column 0 stay zeroed and unused.
  FormScreen s{};
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kCols; ++c) s[r][c] = con.CellAt(r, c);
  return s;
}

// A run of cells of one colour at a time.
void RestoreScreen(Console& con, const FormScreen& s) {
  con.SetScreenMode(kModeText);
  con.ResetTextViewport();
  for (int r = 1; r <= kRows; ++r) {
    int start = 1;
    // Runs one column past the edge so that the last run of the row is printed too; c <= kCols is
    // tested first to keep s[r][c] inside the array. With colours A A B in a three-column row, c =
    // 3 prints cells 1 to 2 and c = 4 prints cell 3.
    for (int c = 2; c <= kCols + 1; ++c) {
      const Cell& a = s[r][start];
      if (c <= kCols && s[r][c].fg == a.fg && s[r][c].bg == a.bg && s[r][c].blink == a.blink)
        continue;
      std::string run;
      for (int k = start; k < c; ++k) run += static_cast<char>(s[r][k].code);
      // Blink travels in the foreground number: colour 14 blinking is set as 30.
      con.SetColor(a.fg + (a.blink ? 16 : 0), a.bg);
      con.Locate(r, start);
      con.PrintText(run, false);
      start = c;
    }
  }
}

void PutField(Context& ctx, int row, int col, std::string SharedState::*text,
              const std::string& value) {
  // The field under the cursor keeps its highlight; a pivot's other coordinate gets the ordinary
  // field colour.
  const bool current = row == ctx.st.cursorRow && col == ctx.st.cursorCol;
  ctx.con.SetColor(current ? kCurrentFieldFg : kFieldFg, kFieldBg);
  ctx.con.Locate(row, col);
  ctx.con.PrintText(value, false);
  // Only the text is stored here; the matching number is not updated.
  ctx.st.*text = value;
}

}  // namespace kynex::define
