#include "cli/solutions.h"

#include <cmath>

#include "common/record_problem.h"
#include "kinematics/coupler.h"
#include "kinematics/solve_side.h"
#include "solve/stage.h"

namespace kynex::cli {

namespace {

using kinematics::Hand;
using kinematics::Point;
using kinematics::SideKind;
using kinematics::SynthesisStatus;

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

const char* HandName(Hand h) { return h == Hand::Left ? "left" : "right"; }

// A side as the form shows it, with the values as typed.
std::string SideName(const SharedState& st, const kinematics::Side& side, Hand h) {
  const bool left = h == Hand::Left;
  const std::string hand = HandName(h);
  const std::string value = Trimmed(left ? st.leftSliderValueText : st.rightSliderValueText);
  switch (side.kind) {
    case SideKind::Crank:
      return hand + " crank (fixed pivot " + Trimmed(left ? st.leftPivotXText : st.rightPivotXText) +
             ", " + Trimmed(left ? st.leftPivotYText : st.rightPivotYText) + ")";
    case SideKind::GuideAngle:
      return hand + " slider (guide angle " + value + ")";
    case SideKind::PinX:
      return hand + " slider (pin x " + value + ")";
    case SideKind::PinY:
      return hand + " slider (pin y " + value + ")";
  }
  return hand + " side";
}

// Why a side has no solution, in the terms of what was given for it.
std::string SideFailure(const SharedState& st, const kinematics::Side& side, Hand h,
                        SynthesisStatus status) {
  const std::string name = SideName(st, side, h);
  const bool crank = side.kind == SideKind::Crank;
  const bool pin = side.kind == SideKind::PinX || side.kind == SideKind::PinY;
  const char* coordinate = side.kind == SideKind::PinX ? "x" : "y";
  switch (status) {
    case SynthesisStatus::Singular:
      if (crank)
        return "the " + name +
               " is singular: seen from the body, the fixed pivot takes three places on one line "
               "or two alike (two positions alike, or the body turning about the pivot), so no "
               "single moving pivot fits";
      if (pin)
        return "the " + name + " is singular: every pin with that " + coordinate +
               " moves on a line, or none does (two positions alike?)";
      return "the " + name +
             " is singular: no one pin moves on a guide at that angle (two positions alike?)";
    case SynthesisStatus::NoRealRoot:
      return "the " + name + " has no real root: no pin with that " + coordinate +
             " has its three positions on one line";
    case SynthesisStatus::IllConditioned:
      if (pin)
        return "the " + name + " is ill-conditioned: a pin with that " + coordinate +
               " lies too far away, or too near a double root, to be placed to 8 digits";
      return "the " + name +
             " is ill-conditioned: its " + (crank ? "moving pivot" : "pin") +
             " lies too far away, or too nearly undetermined, to be placed to 8 digits";
    case SynthesisStatus::InvalidProblem:
      return "the problem is not one of the four cases";
    case SynthesisStatus::Solved:
      break;
  }
  return "the " + name + " is solved";
}

}  // namespace

SharedState SolvedRecord(const SharedState& problemRecord, const kinematics::Linkage& linkage) {
  SharedState st = problemRecord;
  st.notConverged = 0;
  st.zeroDeterminant = 0;
  st.failedSide = 0;
  st.goBack = 0;
  solve::StoreLinkage(st, linkage);
  return st;
}

Solutions SolvedRecords(const LoadedProblem& loaded) {
  Solutions out;
  const SharedState& st = loaded.record;
  out.unit = loaded.unit;
  if (!loaded.sidesKnown) {
    for (Hand h : {Hand::Left, Hand::Right}) {
      if (!kinematics::CaseHasSlider(st.caseNumber, h)) continue;
      const std::string& type = h == Hand::Left ? st.leftSliderTypeText : st.rightSliderTypeText;
      kinematics::Side side;
      if (!SideFromRecord(st, h, side)) {
        out.failure = loaded.file + ": the " + HandName(h) + " slider type " + type +
                      " names no kind of slider (1 guide angle, 2 pin x, 3 pin y)";
        return out;
      }
    }
    out.failure = loaded.file + ": the problem can not be read for solving";
    return out;
  }
  out.problem = loaded.problem;
  const kinematics::ProblemResult result = kinematics::SolveProblem(out.problem);
  if (result.status == SynthesisStatus::InvalidProblem) {
    out.failure = loaded.file + ": " + SideFailure(st, out.problem.left, Hand::Left, result.status);
    return out;
  }
  if (result.status != SynthesisStatus::Solved) {
    const Hand h = result.failedSide;
    const auto status = [&result](Hand s) {
      return (s == Hand::Left ? result.left : result.right).status;
    };
    out.failure = loaded.file + ": " + SideFailure(st, out.problem.side(h), h, status(h));
    if (h == Hand::Left && status(Hand::Right) != SynthesisStatus::Solved)
      out.failure += "; the right side fails too";
    return out;
  }
  for (int i = 0; i < result.count; ++i) {
    out.linkages.push_back(result.linkages[i]);
    out.records.push_back(SolvedRecord(st, result.linkages[i]));
  }
  return out;
}

}  // namespace kynex::cli
