// The problem and the solved linkage as the record holds them, in the
// kinematics core's terms: the one translation every stage and export uses.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "common/shared_state.h"
#include "kinematics/types.h"

namespace kynex {

// The slider kind a slider type's text selects: 1 a guide of given angle, 2
// a pin of given x, 3 a pin of given y; nothing for a text that selects no
// equation. The one reading of a slider type.
std::optional<kinematics::SideKind> SliderKindOfText(const std::string& typeText);
// The slider type number of a slider kind (1, 2 or 3), as the form and the
// data files write it.
int SliderTypeNumber(kinematics::SideKind kind);
// The slider kind side h's type text selects, whatever the case.
std::optional<kinematics::SideKind> TypedSliderKind(const SharedState& st, kinematics::Hand h);

// The side kind a slider type text selects (1 guide angle, 2 pin x, 3 pin y);
// a crank where the case has a link. False for a slider type that selects no
// equation.
bool SideFromRecord(const SharedState& st, kinematics::Hand h, kinematics::Side& side);

// The three body positions as numbers.
kinematics::Poses PosesFromRecord(const SharedState& st);

// The problem's size (kinematics::ProblemScale) of the record's problem; a
// slider type that selects no equation adds nothing.
double ProblemScale(const SharedState& st);

// The typed problem: case, the body positions (three, and 4 and 5 where
// given), both sides. False when a slider type selects no equation.
bool ProblemFromRecord(const SharedState& st, kinematics::Problem& problem);

// A side of a linkage from its pins in positions 1, 2, 3, as
// LinkageFromRecord reads it back: a crank's pivot and its length to pin 1;
// a slider's guide from pin 1 towards pin 2 (pin 3 where those coincide).
kinematics::SideSolution SideOfPins(const kinematics::Side& side,
                                    const std::array<kinematics::Point, 3>& pins);

// The linkage the solver left in the record: body positions and the pins of
// both sides (leftMovingPoint, rightMovingPoint), the crank pivots and
// lengths, the slider guide directions, and the problem's size. Meaningful
// once both sides are solved.
kinematics::Linkage LinkageFromRecord(const SharedState& st);

}  // namespace kynex
