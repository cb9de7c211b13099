/*
 * Solves a loaded problem and gives its linkages with a record for each, or one line saying why
 * there are none. SolvedRecords leads the way: TypedProblem supplies the problem, the kinematics
 * core solves it, and SolvedRecord makes the record of each linkage. On failure ProblemFailure
 * builds the message from SideFailure and SideName, which quote the values as the user typed them.
 * RefuseSolutionNumber then checks a requested number against the result.
 */
#include "cli/solutions.h"

#include <cmath>
#include <iostream>

#include "cli/command_text.h"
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

// Takes off blanks at both ends, but not tabs. In "  1.5 " the first other character is at 2 and
// the last at 4, so 4 - 2 + 1 = 3 characters are kept. A text of blanks alone gives "", which has
// to be caught before the subtraction.
std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

const char* HandName(Hand h) { return h == Hand::Left ? "left" : "right"; }

}  // namespace

// Copies all three texts whatever the side's kind; SideName picks the ones that fit it.
SideTexts TextsOf(const SharedState& st, Hand h) {
  const bool left = h == Hand::Left;
  return {Trimmed(left ? st.leftPivotXText : st.rightPivotXText),
          Trimmed(left ? st.leftPivotYText : st.rightPivotYText),
          Trimmed(left ? st.leftSliderValueText : st.rightSliderValueText)};
}

std::string SideName(const kinematics::Side& side, Hand h, const SideTexts& typed) {
  const std::string hand = HandName(h);
  switch (side.kind) {
    case SideKind::Crank:
      return hand + " crank (fixed pivot " + typed.pivotX + ", " + typed.pivotY + ")";
    case SideKind::GuideAngle:
      return hand + " slider (guide angle " + typed.value + ")";
    case SideKind::PinX:
      return hand + " slider (pin x " + typed.value + ")";
    case SideKind::PinY:
      return hand + " slider (pin y " + typed.value + ")";
  }
  return hand + " side";
}

std::string SideFailure(const kinematics::Side& side, Hand h, SynthesisStatus status,
                        const SideTexts& typed) {
  const std::string name = SideName(side, h, typed);
  const bool crank = side.kind == SideKind::Crank;
  const bool pin = side.kind == SideKind::PinX || side.kind == SideKind::PinY;
  // Has a meaning for pin sliders alone; for the other kinds it merely falls to "y".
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
      return "the " + name + " is ill-conditioned: its " + (crank ? "moving pivot" : "pin") +
             " lies too far away, or too nearly undetermined, to be placed to 8 digits";
    // Names neither side, which is why ProblemFailure may pass the left one for it.
    case SynthesisStatus::InvalidProblem:
      return "the problem is not one of the four cases";
    // Leaves the switch for the closing sentence, so that every status gets some text.
    case SynthesisStatus::Solved:
      break;
  }
  return "the " + name + " is solved";
}

std::string ProblemFailure(const kinematics::Problem& problem,
                           const kinematics::ProblemResult& result, const SideTexts& left,
                           const SideTexts& right) {
  if (result.status == SynthesisStatus::InvalidProblem)
    return SideFailure(problem.left, Hand::Left, result.status, left);
  const Hand h = result.failedSide;
  const auto status = [&result](Hand s) {
    return (s == Hand::Left ? result.left : result.right).status;
  };
  std::string why = SideFailure(problem.side(h), h, status(h), h == Hand::Left ? left : right);
  // Asked only after a left failure; when the right side is the one reported, nothing is added.
  if (h == Hand::Left && status(Hand::Right) != SynthesisStatus::Solved)
    why += "; the right side fails too";
  return why;
}

// Works on a copy, so that each linkage starts from the same problem record. The failure flags are
// cleared first, as values left from an earlier run would contradict the linkage stored after
// them.
SharedState SolvedRecord(const SharedState& problemRecord, const kinematics::Linkage& linkage) {
  SharedState st = problemRecord;
  st.notConverged = 0;
  st.zeroDeterminant = 0;
  st.failedSide = 0;
  st.goBack = 0;
  solve::StoreLinkage(st, linkage);
  return st;
}

bool TypedProblem(const LoadedProblem& loaded, kinematics::Problem& problem, std::string& why) {
  const SharedState& st = loaded.record;
  // The loaded problem is the typed one in full precision (a JSON problem's
  // numbers are not those of the record's texts).
  if (loaded.sidesKnown) {
    problem = loaded.problem;
    return true;
  }
  // From here on the result is false and the loop only looks for the reason. A side without a
  // slider is passed over, and the first slider whose type can not be read is named.
  for (Hand h : {Hand::Left, Hand::Right}) {
    if (!kinematics::CaseHasSlider(st.caseNumber, h)) continue;
    const std::string& type = h == Hand::Left ? st.leftSliderTypeText : st.rightSliderTypeText;
    kinematics::Side side;
    if (!SideFromRecord(st, h, side)) {
      why = loaded.file + ": the " + HandName(h) + " slider type " + type +
            " names no kind of slider (1 guide angle, 2 pin x, 3 pin y)";
      return false;
    }
  }
  // Reached when both sides read well and the problem is still not known.
  why = loaded.file + ": the problem can not be read for solving";
  return false;
}

// Linkages and records grow together, so one index serves both. With a failure both stay empty and
// the failure text is set.
Solutions SolvedRecords(const LoadedProblem& loaded) {
  Solutions out;
  const SharedState& st = loaded.record;
  out.unit = loaded.unit;
  if (!TypedProblem(loaded, out.problem, out.failure)) return out;
  const kinematics::ProblemResult result = kinematics::SolveProblem(out.problem);
  if (result.status != SynthesisStatus::Solved) {
    out.failure =
        loaded.file + ": " +
        ProblemFailure(out.problem, result, TextsOf(st, Hand::Left), TextsOf(st, Hand::Right));
    return out;
  }
  for (int i = 0; i < result.count; ++i) {
    out.linkages.push_back(result.linkages[i]);
    out.records.push_back(SolvedRecord(st, result.linkages[i]));
  }
  return out;
}

int RefuseSolutionNumber(const Solutions& solutions, int number, const std::string& file,
                         const std::string& command) {
  // Tested first, since a problem without solutions has no range to quote. With two solutions, 0
  // gives the usage error "from 1 to 2" and 3 gives "there is no solution 3 (2 solutions)".
  if (solutions.linkages.empty()) return Fail(solutions.failure);
  const int count = static_cast<int>(solutions.linkages.size());
  if (number < 1) {
    std::cerr << "kynex: --solution " << number << ": solutions are numbered from 1 to " << count
              << " (see kynex " << command << " --help)\n";
    return 2;
  }
  if (number > count)
    return Fail(file + ": there is no solution " + std::to_string(number) + " (" +
                std::to_string(count) + (count == 1 ? " solution)" : " solutions)"));
  return 0;
}

}  // namespace kynex::cli
