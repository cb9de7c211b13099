// Where the solutions of a problem come from for the sub-commands: the
// kinematics core, and for each linkage it finds the record the solver
// stage hands to the animation stages.
#pragma once

#include <string>
#include <vector>

#include "cli/problem_loading.h"
#include "common/shared_state.h"
#include "kinematics/solve_side.h"
#include "kinematics/types.h"

namespace kynex::cli {

struct Solutions {
  kinematics::Problem problem;  // as typed
  std::string unit;             // the problem's unit of length, when it names one
  // Every linkage of the problem, numbered from 1 in this order (by
  // --solution and in the output of solve): the left side's solutions
  // outermost, each side's slider roots by ascending free coordinate of the
  // pin in position 1, so (L1, R1), (L1, R2), (L2, R1), (L2, R2).
  std::vector<kinematics::Linkage> linkages;
  // The record of each linkage, as the solver stage leaves it for the
  // animation stages.
  std::vector<SharedState> records;
  std::string failure;  // one line, naming the file, when there are none
};

Solutions SolvedRecords(const LoadedProblem& problem);

// 0 when `solutions` has solution `number` (numbered from 1). Otherwise the
// refusal is written and its exit status returned: 2, as a usage error
// giving the range, for a number below 1; 1, naming the file, for one past
// the last or a problem without solutions. `command` names the sub-command
// whose help the usage error points to.
int RefuseSolutionNumber(const Solutions& solutions, int number, const std::string& file,
                         const std::string& command);

// A side's values as typed (trimmed), for naming it: the crank's pivot, or
// the slider's guide angle or pin coordinate.
struct SideTexts {
  std::string pivotX, pivotY, value;
};

// The values of a record's side as typed, trimmed.
SideTexts TextsOf(const SharedState& st, kinematics::Hand h);

// The problem of a loaded file in the core's terms, or false with the reason
// (naming the file) in `why`.
bool TypedProblem(const LoadedProblem& loaded, kinematics::Problem& problem, std::string& why);

// "left crank (fixed pivot 1, -1)", "right slider (pin x 2)".
std::string SideName(const kinematics::Side& side, kinematics::Hand h, const SideTexts& typed);
// Why a side has no solution, in the terms of what was given for it.
std::string SideFailure(const kinematics::Side& side, kinematics::Hand h,
                        kinematics::SynthesisStatus status, const SideTexts& typed);
// Why a problem that does not solve has no linkage: its first failing side,
// and whether the other one fails too.
std::string ProblemFailure(const kinematics::Problem& problem,
                           const kinematics::ProblemResult& result, const SideTexts& left,
                           const SideTexts& right);

// The record the solver stage hands over once it has found `linkage` for
// the problem in `problemRecord`: the moving points, the link lengths and
// angles or the guide angles, the connecting link, the body displacements
// and the angle constants, in the record's own conventions.
SharedState SolvedRecord(const SharedState& problemRecord, const kinematics::Linkage& linkage);

}  // namespace kynex::cli
