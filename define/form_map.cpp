#include "define/form_map.h"

#include <array>
#include <optional>
#include <string>

#include "common/console.h"
#include "common/field_editor.h"
#include "common/record_problem.h"
#include "define/stage.h"
#include "map/map_screen.h"

namespace kynex::define {

namespace {

using kinematics::Hand;

constexpr const char* kNotAParameter =
    "F2 maps a fixed pivot or a slider value: put the cursor on one.";
constexpr const char* kUnknownSliderType = "The slider type must be 1, 2 or 3 for the map.";
constexpr const char* kNoGraphics = "The map needs a graphics display.";

constexpr int kMessageRow = 21;
constexpr int kMessageCol = 10;
constexpr int kMessageFg = 14;

// A side's fields on the form: the fixed pivot's x and y on row 13, the
// slider type on row 16 and its value on row 18.
struct SideFields {
  Hand hand;
  int pivotXCol, pivotYCol, sliderCol;
  std::string SharedState::*pivotX;
  std::string SharedState::*pivotY;
  std::string SharedState::*sliderType;
  std::string SharedState::*sliderValue;
};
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
constexpr int kPivotRow = 13;
constexpr int kSliderTypeRow = 16;
constexpr int kSliderValueRow = 18;
constexpr int kBodyCols[4] = {0, 20, 35, 50};

const SideFields& FieldsOf(Hand h) { return h == Hand::Left ? kLeftFields : kRightFields; }

// The side parameter whose field starts at (row, col) in this case.
std::optional<Hand> MappedSide(int caseNumber, int row, int col) {
  if (!kinematics::IsKnownCase(caseNumber)) return std::nullopt;
  for (const SideFields* f : {&kLeftFields, &kRightFields}) {
    const bool slider = kinematics::CaseHasSlider(caseNumber, f->hand);
    if (!slider && row == kPivotRow && (col == f->pivotXCol || col == f->pivotYCol))
      return f->hand;
    if (slider && row == kSliderValueRow && col == f->sliderCol) return f->hand;
  }
  return std::nullopt;
}

void Refuse(Context& ctx, const char* message) {
  ReportFieldError(ctx, kFieldAccepted);  // the beep, rows 21 to 23 blanked, the reminder
  ctx.con.SetColor(kMessageFg, 0);
  ctx.con.Locate(kMessageRow, kMessageCol);
  ctx.con.PrintText(message, false);
}

// Reads one field into `text`; false (refused, the cursor on it) when it
// cannot be read. A blank field the map may start without reads as absent.
bool ReadField(Context& ctx, int row, int col, std::string& text, bool blankAllowed,
               bool& given) {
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

using Screen = std::array<std::array<Cell, kCols + 1>, kRows + 1>;

Screen KeepScreen(Console& con) {
  Screen s{};
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kCols; ++c) s[r][c] = con.CellAt(r, c);
  return s;
}

// The text screen as it was, a run of cells of one colour at a time.
void RestoreScreen(Console& con, const Screen& s) {
  con.SetScreenMode(kModeText);
  con.ResetTextViewport();
  for (int r = 1; r <= kRows; ++r) {
    int start = 1;
    for (int c = 2; c <= kCols + 1; ++c) {
      const Cell& a = s[r][start];
      if (c <= kCols && s[r][c].fg == a.fg && s[r][c].bg == a.bg && s[r][c].blink == a.blink)
        continue;
      std::string run;
      for (int k = start; k < c; ++k) run += static_cast<char>(s[r][k].code);
      con.SetColor(a.fg + (a.blink ? 16 : 0), a.bg);
      con.Locate(r, start);
      con.PrintText(run, false);
      start = c;
    }
  }
}

}  // namespace

void MapFormField(Context& ctx) {
  SharedState& st = ctx.st;
  Console& con = ctx.con;
  const int row = st.cursorRow, col = st.cursorCol;
  const std::optional<Hand> mapped = MappedSide(st.caseNumber, row, col);
  if (!mapped) {
    Refuse(ctx, kNotAParameter);
    return;
  }

  // The fields as F1 would read them, into a copy of the record.
  SharedState record = st;
  bool given = false;
  for (int p = 1; p <= 3; ++p)
    for (int c = kX; c <= kAngle; ++c)
      if (!ReadField(ctx, 5 + p, kBodyCols[c], record.bodyText[p][c], false, given)) return;
  map::MapRequest request;
  request.side = *mapped;
  for (const SideFields* f : {&kLeftFields, &kRightFields}) {
    const bool mine = f->hand == *mapped;
    if (!kinematics::CaseHasSlider(st.caseNumber, f->hand)) {
      bool xGiven = false, yGiven = false;
      if (!ReadField(ctx, kPivotRow, f->pivotXCol, record.*f->pivotX, mine, xGiven) ||
          !ReadField(ctx, kPivotRow, f->pivotYCol, record.*f->pivotY, mine, yGiven))
        return;
      if (mine) request.xGiven = xGiven, request.yGiven = yGiven;
      continue;
    }
    const char type = static_cast<char>(con.ReadCell(kSliderTypeRow, f->sliderCol));
    if (type < '1' || type > '3') {
      st.cursorRow = kSliderTypeRow;
      st.cursorCol = static_cast<int16>(f->sliderCol);
      Refuse(ctx, kUnknownSliderType);
      return;
    }
    record.*f->sliderType = std::string(1, type);
    bool valueGiven = false;
    if (!ReadField(ctx, kSliderValueRow, f->sliderCol, record.*f->sliderValue, mine, valueGiven))
      return;
    if (mine) request.xGiven = valueGiven;
  }
  Context copy{record, con};
  ConvertFields(copy);
  if (!ProblemFromRecord(record, request.problem)) {
    Refuse(ctx, kUnknownSliderType);
    return;
  }

  const Screen form = KeepScreen(con);
  const map::MapOutcome out = map::ShowPivotMap(ctx, request);
  if (out.end == map::MapOutcome::End::NoGraphics) {
    Refuse(ctx, kNoGraphics);
    return;
  }
  RestoreScreen(con, form);
  if (out.end != map::MapOutcome::End::Taken) return;

  // The chosen value into its fields, as if typed, and into their texts.
  const SideFields& f = FieldsOf(*mapped);
  const bool slider = kinematics::CaseHasSlider(st.caseNumber, *mapped);
  auto put = [&](int r, int c, std::string SharedState::*text, const std::string& value) {
    const bool current = r == st.cursorRow && c == st.cursorCol;
    con.SetColor(current ? kCurrentFieldFg : kFieldFg, kFieldBg);
    con.Locate(r, c);
    con.PrintText(value, false);
    st.*text = value;
  };
  if (slider) {
    if (out.x) put(kSliderValueRow, f.sliderCol, f.sliderValue, *out.x);
  } else {
    if (out.x) put(kPivotRow, f.pivotXCol, f.pivotX, *out.x);
    if (out.y) put(kPivotRow, f.pivotYCol, f.pivotY, *out.y);
  }
}

}  // namespace kynex::define
