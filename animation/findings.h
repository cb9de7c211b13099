// What the linkage check found, put into the lines the explanation pages add
// on rows they leave blank: which body positions are in which mode, and where
// a crank-driven linkage jams.
#pragma once

#include <string>
#include <vector>

#include "kinematics/check_motion.h"

namespace kynex::animation {

// A line the explanation page adds on a row it leaves blank.
struct FindingLine {
  int row = 0;
  std::string text;
};

// "Body positions 1 and 3 are in one mode, position 2 in the other." from
// the check's modes; empty when the positions are not in two modes.
std::string ModesLine(const kinematics::MotionCheck& m);

// Where a crank-driven linkage stops closing, for the explanation page:
// "It jams at a crank angle of 123.4 deg" and what the driven joint does.
// Empty when the loop closes over the whole travel.
std::vector<std::string> CrankJamLines(const kinematics::MotionCheck& m,
                                       const std::string& driverName, bool oneLine);

// A number as the explanation page shows it: four significant digits.
std::string ShortNumber(double v);

}  // namespace kynex::animation
