// The fields of the entry form, in one table: where each stands and how wide
// it is, the text of the record it shows and is saved into, the number that
// text becomes, and the cases that show it. The form's drawing and moves,
// the data files, the refusals before the sketch and the conversion of the
// texts all find their fields here.
#pragma once

#include <array>
#include <span>
#include <string>

#include "common/shared_state.h"
#include "kinematics/linkage_case.h"

namespace kynex::define {

// In the order of a data file's lines: the case, then the seventeen texts.
// clang-format off
enum class FormField {
  kCase,
  kBody1X, kBody1Y, kBody1Angle,
  kBody2X, kBody2Y, kBody2Angle,
  kBody3X, kBody3Y, kBody3Angle,
  kLeftPivotX, kLeftPivotY,
  kRightPivotX, kRightPivotY,
  kRightSliderType, kLeftSliderType,
  kRightSliderValue, kLeftSliderValue,
};
// clang-format on
constexpr int kFormFieldCount = 18;

// Sets of cases: bit c stands for case c.
constexpr unsigned CaseBit(int caseNumber) { return 1u << caseNumber; }
// The cases where side h has this shape.
constexpr unsigned CasesWhere(kinematics::Hand h, kinematics::SideShape shape) {
  unsigned bits = 0;
  for (const kinematics::CaseSpec& c : kinematics::kCases)
    if (c.shape(h) == shape) bits |= CaseBit(c.number());
  return bits;
}
constexpr unsigned kEveryCase = CasesWhere(kinematics::Hand::Left, kinematics::SideShape::Crank) |
                                CasesWhere(kinematics::Hand::Left, kinematics::SideShape::Slider);

using kinematics::IsKnownCase;

struct FormFieldSpec {
  FormField id;
  int row, col;  // the field's first cell
  int width;     // kValueFieldWidth, or kSelectorFieldWidth for the case and slider types
  unsigned cases;
  // The field's text in the record and the number it converts to; the
  // case has neither (the record keeps it as caseNumber).
  std::string& (*text)(SharedState&);
  double& (*number)(SharedState&);
  const char* what;  // a short name, for telling of a file's field elsewhere than on the form
};

const FormFieldSpec& FieldSpec(FormField field);
// The field whose first cell is (row, col), if there is one.
const FormFieldSpec* FieldAt(int row, int col);
// The seventeen fields with a text, in the order of a data file.
std::span<const FormFieldSpec> TextFields();
// The fields below the body positions, whose set depends on the case.
std::span<const FormFieldSpec> LowerFields();
// The field of body position p (1..3), column kX, kY or kAngle.
FormField BodyField(int p, int column);

bool IsSelector(const FormFieldSpec& field);
bool CaseShows(const FormFieldSpec& field, int caseNumber);
bool CaseShows(FormField field, int caseNumber);

// One side of the mechanism as the form shows it: a fixed pivot, or a
// slider with its type and value.
struct FormSide {
  FormField pivotX, pivotY, sliderType, sliderValue;
};
extern const FormSide kLeftFormSide;
extern const FormSide kRightFormSide;

bool HasSlider(const FormSide& side, int caseNumber);

// Puts the editor's cursor (cursorRow, cursorCol) on a field.
void PlaceCursor(SharedState& st, FormField field);
// Where the form opens: the cursor and the field highlighted last both on
// body position #1 X.
void PlaceCursorOnFirstField(SharedState& st);

}  // namespace kynex::define
