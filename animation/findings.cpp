/*
 * Turns the numbers of a motion check into sentences for the explanation page. ModesLine groups
 * the three body positions by mode, and CrankJamLines names the jam angle and the joint that
 * causes it. Both return nothing when there is nothing to report, so callers can add the results
 * without testing the check first.
 */
#include "animation/findings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace kynex::animation {

namespace kin = kynex::kinematics;

namespace {

// The positions 1, 2 and 3 become "1, 2 and 3".
std::string PositionList(const std::vector<int>& p, bool withWord) {
  std::string s = withWord ? (p.size() == 1 ? "position " : "positions ") : "";
  for (std::size_t k = 0; k < p.size(); ++k) {
    if (k > 0) s += (k + 1 == p.size()) ? " and " : ", ";
    s += std::to_string(p[k]);
  }
  return s;
}

}  // namespace

std::string ModesLine(const kin::MotionCheck& m) {
  std::vector<int> one, other, meet;
  // The first mode other than 0 becomes the "one" group, whatever its sign. Modes 1, -1, 0 give
  // "Body position 1 is in one mode, 2 in the other; 3 is where they meet."
  const auto firstSided =
      std::find_if(m.modes.begin(), m.modes.end(), [](int v) { return v != 0; });
  if (firstSided == m.modes.end()) return "";
  const int first = *firstSided;
  for (int i = 0; i < 3; ++i) {
    if (m.modes[i] == 0)
      meet.push_back(i + 1);
    else
      (m.modes[i] == first ? one : other).push_back(i + 1);
  }
  if (one.empty() || other.empty()) return "";
  std::string s =
      "Body " + PositionList(one, true) + (one.size() == 1 ? " is" : " are") + " in one mode, ";
  if (meet.empty()) return s + PositionList(other, true) + " in the other.";
  return s + PositionList(other, false) + " in the other; " + PositionList(meet, false) +
         " is where they meet.";
}

std::vector<std::string> CrankJamLines(const kin::MotionCheck& m, const std::string& driverName,
                                       bool oneLine) {
  // A jam value that is not a number leaves no angle to print, so it yields no lines even though
  // the loop does not close.
  if (m.closes || std::isnan(m.jamDriverValue)) return {};
  char angle[32];
  std::snprintf(angle, sizeof angle, "%.1f", m.jamDriverValue * 180 / std::numbers::pi);
  const std::string first = "It jams at a " + driverName + " angle of " + angle + " deg:";
  std::string joint;
  if (m.jamKind == kin::DeadJoint::SquareToGuide)
    joint = "the connecting link stands square to the guide";
  else
    joint = "the " + std::string(kin::HandWord(m.jamJoint)) + " joint is " +
            std::string(kin::DeadJointWord(m.jamKind));
  if (oneLine) return {first + " " + joint + "."};
  return {first, "there " + joint + "."};
}

std::string ShortNumber(double v) {
  char s[32];
  std::snprintf(s, sizeof s, "%.4g", v);
  return s;
}

}  // namespace kynex::animation
