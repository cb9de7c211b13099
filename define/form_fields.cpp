/*
 * Describes the entry form as a constant table with one row per field, and answers lookups on it
 * by id, by screen cell or by case. Each row ties a screen position to accessor functions that
 * reach the field's text and number in whichever SharedState they are given, so the table itself
 * holds no input. Ids double as table indexes, which lets lookups and slices work by plain
 * arithmetic on FormField. Only the cursor helpers at the end write to the record.
 */
#include "define/form_fields.h"

#include "common/field_editor.h"

namespace kynex::define {

namespace {

// Each instantiation is an ordinary function with position and column fixed, because the table
// stores plain function pointers that have no room for indexes.
template <int P, int C>
std::string& BodyText(SharedState& st) {
  return st.bodyText[P][C];
}
template <int P, int C>
double& BodyNumber(SharedState& st) {
  return st.bodyPose[P][C];
}
template <std::string SharedState::*Text>
std::string& TextOf(SharedState& st) {
  return st.*Text;
}
// The number is reached by calling a member function that returns a reference, whereas TextOf
// points straight at a data member.
template <double& (SharedState::*Alias)()>
double& NumberOf(SharedState& st) {
  return (st.*Alias)();
}

constexpr int kValue = kValueFieldWidth;
constexpr int kSelector = kSelectorFieldWidth;
using kinematics::Hand;
using kinematics::SideShape;
// These sets are worked out from kinematics::kCases, so a change to a case's shapes there changes
// which fields it shows without touching the table.
constexpr unsigned kLeftPivot = CasesWhere(Hand::Left, SideShape::Crank);
constexpr unsigned kRightPivot = CasesWhere(Hand::Right, SideShape::Crank);
constexpr unsigned kRightSlider = CasesWhere(Hand::Right, SideShape::Slider);
constexpr unsigned kLeftSlider = CasesWhere(Hand::Left, SideShape::Slider);

using enum FormField;
using S = SharedState;

// clang-format off
constexpr std::array<FormFieldSpec, kFormFieldCount> kFields = {{
    {kCase, 2, 20, kSelector, kEveryCase, nullptr, nullptr, "case"},
    {kBody1X, 6, 20, kValue, kEveryCase, BodyText<1, kX>, BodyNumber<1, kX>, "position 1 x"},
    {kBody1Y, 6, 35, kValue, kEveryCase, BodyText<1, kY>, BodyNumber<1, kY>, "position 1 y"},
    {kBody1Angle, 6, 50, kValue, kEveryCase,
     BodyText<1, kAngle>, BodyNumber<1, kAngle>, "position 1 angle"},
    {kBody2X, 7, 20, kValue, kEveryCase, BodyText<2, kX>, BodyNumber<2, kX>, "position 2 x"},
    {kBody2Y, 7, 35, kValue, kEveryCase, BodyText<2, kY>, BodyNumber<2, kY>, "position 2 y"},
    {kBody2Angle, 7, 50, kValue, kEveryCase,
     BodyText<2, kAngle>, BodyNumber<2, kAngle>, "position 2 angle"},
    {kBody3X, 8, 20, kValue, kEveryCase, BodyText<3, kX>, BodyNumber<3, kX>, "position 3 x"},
    {kBody3Y, 8, 35, kValue, kEveryCase, BodyText<3, kY>, BodyNumber<3, kY>, "position 3 y"},
    {kBody3Angle, 8, 50, kValue, kEveryCase,
     BodyText<3, kAngle>, BodyNumber<3, kAngle>, "position 3 angle"},
    {kLeftPivotX, 13, 5, kValue, kLeftPivot,
     TextOf<&S::leftPivotXText>, NumberOf<&S::leftPivotX>, "left fixed pivot x"},
    {kLeftPivotY, 13, 20, kValue, kLeftPivot,
     TextOf<&S::leftPivotYText>, NumberOf<&S::leftPivotY>, "left fixed pivot y"},
    {kRightPivotX, 13, 35, kValue, kRightPivot,
     TextOf<&S::rightPivotXText>, NumberOf<&S::rightPivotX>, "right fixed pivot x"},
    {kRightPivotY, 13, 50, kValue, kRightPivot,
     TextOf<&S::rightPivotYText>, NumberOf<&S::rightPivotY>, "right fixed pivot y"},
    {kRightSliderType, 16, 50, kSelector, kRightSlider,
     TextOf<&S::rightSliderTypeText>, NumberOf<&S::rightSliderType>, "right slider type"},
    {kLeftSliderType, 16, 20, kSelector, kLeftSlider,
     TextOf<&S::leftSliderTypeText>, NumberOf<&S::leftSliderType>, "left slider type"},
    {kRightSliderValue, 18, 50, kValue, kRightSlider,
     TextOf<&S::rightSliderValueText>, NumberOf<&S::rightSliderValue>, "right slider value"},
    {kLeftSliderValue, 18, 20, kValue, kLeftSlider,
     TextOf<&S::leftSliderValueText>, NumberOf<&S::leftSliderValue>, "left slider value"},
}};
// clang-format on

// The table is indexed by its own ids.
constexpr bool InIdOrder() {
  // A row left out of kFields is caught too: the array's last element would then be zeroed and
  // carry id 0 instead of 17.
  for (int i = 0; i < kFormFieldCount; ++i)
    if (static_cast<int>(kFields[i].id) != i) return false;
  return true;
}
static_assert(InIdOrder());

}  // namespace

const FormSide kLeftFormSide{kLeftPivotX, kLeftPivotY, kLeftSliderType, kLeftSliderValue};
const FormSide kRightFormSide{kRightPivotX, kRightPivotY, kRightSliderType, kRightSliderValue};

const FormFieldSpec& FieldSpec(FormField field) { return kFields[static_cast<int>(field)]; }

// Matches the first cell only: (13, 20) finds the left pivot's y, (13, 21) finds nothing.
const FormFieldSpec* FieldAt(int row, int col) {
  for (const FormFieldSpec& f : kFields)
    if (f.row == row && f.col == col) return &f;
  return nullptr;
}

std::span<const FormFieldSpec> TextFields() {
  return std::span<const FormFieldSpec>(kFields).subspan(static_cast<int>(kBody1X));
}

std::span<const FormFieldSpec> LowerFields() {
  // Relies on the lower fields closing the enum: the slice runs from id 10 to the end, eight
  // fields.
  return std::span<const FormFieldSpec>(kFields).subspan(static_cast<int>(kLeftPivotX));
}

// For p = 2 and kY, one above kX, this gives 1 + 3 * 1 + 1 = 5, which is kBody2Y. The nine body
// ids must stay consecutive and in this order.
FormField BodyField(int p, int column) {
  return static_cast<FormField>(static_cast<int>(kBody1X) + 3 * (p - 1) + (column - kX));
}

bool IsSelector(const FormFieldSpec& field) { return field.width == kSelectorFieldWidth; }

// With an unknown case the answer is false even for fields marked kEveryCase, so ClickFormField
// tests for that mark separately. Checking the case first also keeps a stray number out of the
// shift in CaseBit.
bool CaseShows(const FormFieldSpec& field, int caseNumber) {
  return IsKnownCase(caseNumber) && (field.cases & CaseBit(caseNumber)) != 0;
}

bool CaseShows(FormField field, int caseNumber) { return CaseShows(FieldSpec(field), caseNumber); }

// False means a fixed pivot only when the case is known.
bool HasSlider(const FormSide& side, int caseNumber) {
  return CaseShows(side.sliderType, caseNumber);
}

void PlaceCursor(SharedState& st, FormField field) {
  const FormFieldSpec& f = FieldSpec(field);
  st.cursorRow = static_cast<int16>(f.row);
  st.cursorCol = static_cast<int16>(f.col);
}

void PlaceCursorOnFirstField(SharedState& st) {
  PlaceCursor(st, kBody1X);
  st.lastRow = st.cursorRow;
  st.lastCol = st.cursorCol;
}

}  // namespace kynex::define
