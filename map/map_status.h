// The status rows under the map: the value the field will hold and the
// verdict, the linkage there, the slider roots it uses. Each row fits the
// 79 columns the screen gives it, whatever the numbers.
#pragma once

#include <string>

#include "map/map_candidates.h"

namespace kynex::map {

inline constexpr int kStatusWidth = 79;

// What Enter writes for the value under the cross-hair, and the number the
// form reads back from it: for a coordinate the cross-hair has not moved
// from, the field's own value (Enter leaves that field as it is).
struct ChosenValue {
  std::string shown;  // the text of the field, unpadded, or a short number when it does not fit
  double value = 0;   // what the field holds after Enter
  bool fits = true;
  bool written = false;  // Enter writes this field
};

// `moved`: the cross-hair moved along this axis; `given`: the field held a
// value; `resolution`: a cell's size along the axis.
ChosenValue ChooseValue(double crossHair, double resolution, bool moved, bool given);

// " x 1.25  y -3.5   works: ..." (or the slider's value), then the verdict.
std::string ValueRow(kinematics::SideKind kind, const ChosenValue& x, const ChosenValue& y,
                     const Candidate& c);
// The transmission angle's range and the link lengths, or why there is no linkage.
std::string LinkageRow(const Candidate& c);
// For each slider with a given pin coordinate, the root the linkage uses and its pin.
std::string RootsRow(const kinematics::Problem& problem, const Candidate& c);

}  // namespace kynex::map
