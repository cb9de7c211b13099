// The two problems the solver can not handle, found without a screen: a
// slider given by its guide angle while a body angle repeats (the equal
// angles fix the guide already), and a guide angle of exactly 90 or -90.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "common/shared_state.h"
#include "kinematics/types.h"

namespace kynex::define {

struct SpecialCases {
  bool anglesRepeat = false;  // with a guide angle given
  bool guideVertical = false;
  bool any() const { return anglesRepeat || guideVertical; }
};

// From the three body angles (degrees) and each slider's given guide angle
// (left, right; nothing for a side whose guide angle is not given).
SpecialCases FindSpecialCases(const std::array<double, 3>& bodyAnglesDeg,
                              const std::array<std::optional<double>, 2>& guideAnglesDeg);
// From the texts of the form, as the form's F1 judges them.
SpecialCases FindSpecialCases(SharedState& st);

// The first sentence of the screen that refuses the first of them, for a
// reader of the command line.
std::string SpecialCaseSentence(const SpecialCases& found);

// The texts of the form's fields as the numbers the solver takes, into the
// record, and the typed problem those numbers give (with positions 4 and up
// where the record holds them); nothing where a slider type selects no
// equation.
std::optional<kinematics::Problem> ConvertFields(SharedState& st);

}  // namespace kynex::define
