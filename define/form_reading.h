// What the pages reached from the form (the map, the search) share: the
// form's fields read as F1 reads them into a problem, a refusal in the
// form's way, the form's text screen kept and put back, and a value put
// into a field as if typed.
#pragma once

#include <array>
#include <string>

#include "common/console.h"
#include "common/stage.h"
#include "kinematics/types.h"

namespace kynex::define {

// A side's fields on the form: the fixed pivot's x and y on row 13, the
// slider type on row 16 and its value on row 18.
struct SideFields {
  kinematics::Hand hand;
  int pivotXCol, pivotYCol, sliderCol;
  std::string SharedState::*pivotX;
  std::string SharedState::*pivotY;
  std::string SharedState::*sliderType;
  std::string SharedState::*sliderValue;
};
inline constexpr int kPivotRow = 13;
inline constexpr int kSliderTypeRow = 16;
inline constexpr int kSliderValueRow = 18;

const SideFields& FieldsOf(kinematics::Hand h);

// The message on row 21 after the form's beep, as a refused field shows.
void Refuse(Context& ctx, const char* message);

// The problem the form's fields hold, read as F1 would read them into a
// copy of the record. A side's parameter (pivot x, y, slider value) may be
// blank where `blankAllowed` says so; `given` tells which were read. False,
// with the field refused and the cursor on it, when one cannot be read (a
// slider type that is not 1, 2 or 3 is refused with `unknownSliderType`).
struct FormProblem {
  kinematics::Problem problem;
  std::array<bool, 2> xGiven{};  // left, right: the pivot's x or the slider's value
  std::array<bool, 2> yGiven{};
};
bool ReadFormProblem(Context& ctx, std::array<bool, 2> blankAllowed, const char* unknownSliderType,
                     FormProblem& out);

using FormScreen = std::array<std::array<Cell, kCols + 1>, kRows + 1>;
FormScreen KeepScreen(Console& con);
// The text screen as it was.
void RestoreScreen(Console& con, const FormScreen& s);

// A value into a field, as if typed, and into its text in the record.
void PutField(Context& ctx, int row, int col, std::string SharedState::*text,
              const std::string& value);

}  // namespace kynex::define
