/*
 * Turns the cursor's position on the form into a request for the pivot map, shows the map, and
 * writes the chosen value back. The form's fields are read from the screen first, then the screen
 * is kept, because the map takes its place. Every way out before the value is taken leaves the
 * field texts in the record as they were.
 */
#include "define/form_map.h"

#include <optional>
#include <string>

#include "common/console.h"
#include "common/field_editor.h"
#include "common/record_problem.h"
#include "define/form_reading.h"
#include "define/stage.h"
#include "map/map_screen.h"

namespace kynex::define {

namespace {

using kinematics::Hand;

constexpr const char* kNotAParameter =
    "F2 maps a fixed pivot or a slider value: put the cursor on one.";
constexpr const char* kUnknownSliderType = "The slider type must be 1, 2 or 3 for the map.";
constexpr const char* kNoGraphics = "The map needs a graphics display.";

// The side parameter whose field starts at (row, col) in this case.
std::optional<Hand> MappedSide(int caseNumber, int row, int col) {
  if (!kinematics::IsKnownCase(caseNumber)) return std::nullopt;
  for (const SideFields* f : {&FieldsOf(Hand::Left), &FieldsOf(Hand::Right)}) {
    // The case decides which row counts: a side with a slider answers only on its value field, so
    // its type field on row 16 maps nothing.
    const bool slider = kinematics::CaseHasSlider(caseNumber, f->hand);
    if (!slider && row == kPivotRow && (col == f->pivotXCol || col == f->pivotYCol)) return f->hand;
    if (slider && row == kSliderValueRow && col == f->sliderCol) return f->hand;
  }
  return std::nullopt;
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

  // The fields as F1 would read them; the mapped one may be blank.
  FormProblem read;
  const bool mine = *mapped == Hand::Left;
  // Only the mapped side may be blank: mapping the left gives {true, false}, so the right side
  // must be filled in.
  if (!ReadFormProblem(ctx, {mine, !mine}, kUnknownSliderType, read)) return;
  map::MapRequest request;
  request.side = *mapped;
  request.problem = read.problem;
  request.xGiven = read.xGiven[mine ? 0 : 1];
  request.yGiven = read.yGiven[mine ? 0 : 1];

  const FormScreen form = KeepScreen(con);
  const map::MapOutcome out = map::ShowPivotMap(ctx, request);
  // This way out skips RestoreScreen and writes the message on the screen as it stands.
  if (out.end == map::MapOutcome::End::NoGraphics) {
    Refuse(ctx, kNoGraphics);
    return;
  }
  // Must come before PutField, or the repaint would cover the new value with the old cells.
  RestoreScreen(con, form);
  if (out.end != map::MapOutcome::End::Taken) return;

  // The chosen value into its fields, as if typed, and into their texts.
  const SideFields& f = FieldsOf(*mapped);
  const bool slider = kinematics::CaseHasSlider(st.caseNumber, *mapped);
  if (slider) {
    if (out.x) PutField(ctx, kSliderValueRow, f.sliderCol, f.sliderValue, *out.x);
  } else {
    // A coordinate the map did not return keeps its field and text.
    if (out.x) PutField(ctx, kPivotRow, f.pivotXCol, f.pivotX, *out.x);
    if (out.y) PutField(ctx, kPivotRow, f.pivotYCol, f.pivotY, *out.y);
  }
}

}  // namespace kynex::define
