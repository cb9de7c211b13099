// The steps of the solver stage and the values a solve works with: Newton
// iteration on each side, the starting guesses, the report and the check.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "common/shared_state.h"
#include "common/stage.h"
#include "kinematics/side_result.h"
#include "kinematics/types.h"
#include "solve/stage.h"
#include "solve/stage_problem.h"

namespace kynex::solve {

// Main flow. A direct solve starts both sides from the body point.
Guesses PrepareDirectSolve(Context& ctx);

// The solve a new set of guesses follows: whether its iteration gave up and
// on which side, and the left side's pin in position 1, where case 2 starts
// again after its right side gave up.
struct LastTry {
  bool notConverged = false;
  int failedSide = kLeftSide;
  kinematics::Point leftPin;
  bool gaveUpOn(int side) const { return notConverged && failedSide == side; }
};
struct SolveRun;
LastTry LastTryOf(const SolveRun& run);
// The last solve as the record keeps it: its flags outlive the stage, so the
// first guesses of a stage answer the solve of an earlier one.
LastTry LastTryFromRecord(const SharedState& st);

// Starting guesses: after a side that did not converge only its fields are
// asked for.
void GuessScreen(Context& ctx, const StageProblem& problem, const LastTry& last);
Guesses ReadGuesses(Context& ctx, const StageProblem& problem, const LastTry& last);
void RestoreFieldColours(Context& ctx);

// ------------------------------------------------------------ the solve ----
//
// Solving is a computation on the stage's problem and the guesses that
// returns a value; the screens show progress and results from that value,
// and the record is written from it in one place (StoreSolution). Every
// tolerance is relative to the problem's size (ProblemScale), so a problem
// typed in other units iterates alike and solves to the same linkage scaled. Newton's iteration
// picks the root its guess leads to; the pin kept is the kinematics core's
// exact root in whose basin the iteration stopped.

// How the iteration of one side ended.
enum class SideOutcome {
  Converged,        // the pins are an exact solution of the side
  NotConverged,     // the iteration limit, or a residual or step that is not a number
  ZeroDeterminant,  // the step system is singular
  IllConditioned,   // no guess can help: the data cannot place the pin at this scale
  Singular,         // no guess can help: the positions do not fix the pin
  NoRealRoot,       // no guess can help: a given pin coordinate admits no finite pin
};

// A side is numbered as the record's failedSide numbers it (kLeftSide,
// kRightSide); the kinematics core names it by its hand.
inline kinematics::Hand HandOf(int side) {
  return side == kLeftSide ? kinematics::Hand::Left : kinematics::Hand::Right;
}

struct SideSolve {
  int side = kLeftSide;
  SideOutcome outcome = SideOutcome::NotConverged;
  // The iteration numbers shown while the side was solved, first to last
  // (none when the limit was already reached), and the count after it.
  int firstShown = 0;
  int lastShown = -1;
  int iterationsAfter = 0;
  // The trial or solution in positions 1, 2, 3 as leftMovingPoint or
  // rightMovingPoint hold it (elements 1..6).
  std::array<double, 7> pins{};
  // Where Newton's iteration stopped, before the pin was put on the root.
  kinematics::Point newtonPin;
  // The core's solutions of this side (when the slider type selects an
  // equation), and which of them is kept (-1: none, or a pin of a side whose
  // positions allow a whole line of pins).
  bool exactKnown = false;
  kinematics::SideResult exact;
  int rootIndex = -1;
};

struct SolveRun {
  SideSolve left;
  SideSolve right;
  bool rightTried = false;  // a left side that fails never starts the right one
  // The linkage of the pins found (a side not tried has pins at 0); a
  // linkage of the problem once both sides converged.
  kinematics::Linkage linkage;
  // The record's flags of the run: a side that did not converge (and
  // which), a singular step system.
  bool notConverged = false;
  int failedSide = kLeftSide;
  bool zeroDeterminant = false;
  const SideSolve& side(int s) const { return s == kLeftSide ? left : right; }
  bool solved() const {
    return left.outcome == SideOutcome::Converged && rightTried &&
           right.outcome == SideOutcome::Converged;
  }
};

// Both sides from the guesses, the iteration count shared.
SolveRun SolveLinkage(const StageProblem& problem, const Guesses& guesses);
SolveRun SolveLinkage(const kinematics::Problem& problem, const Guesses& guesses);
// One side from (x, y) with the count at k; k, dx and dy go on from there
// (a one-unknown step that cannot be taken applies the previous one again).
SideSolve SolveOneSide(const StageProblem& problem, int side, double x, double y, int& k,
                       double& dx, double& dy);
// The one writing of a solve into the record: the displacement, the pins of
// the sides tried, for the converged sides their lengths and angles (and
// the coupler's once both are), and the flags. The stage stores a run
// before it waits for a key and when it ends, so the record is always the
// run's.
void StoreSolution(SharedState& st, const SolveRun& run);

// Newton iteration, a step at a time. `side` is kLeftSide or kRightSide.
// The residuals of the side's equations at the trial pin (x, y) in position
// 1 (a given pin coordinate replaces the trial's), and the trial's pin in
// positions 1, 2, 3.
struct Residuals {
  double f1 = 0;
  double f2 = 0;
  std::array<kinematics::Point, 3> pins{};
};
Residuals SideResiduals(const StageProblem& problem, int side, double& x, double& y);
// The step from the Jacobian and the right-hand side; false, and dx and dy
// as they were, when the step system is singular.
bool SolveStep(const StageProblem& problem, int side, double j11, double j12, double j21,
               double j22, double r1, double r2, double& dx, double& dy);
// Solves and shows both sides; the record holds the run before any key is
// waited for.
SolveRun SolveSides(Context& ctx, const StageProblem& problem, const Guesses& guesses);
// Tells of a singular step system and goes back to kynex, the record
// holding the run with the singular flag down again.
[[noreturn]] void ShowSingularMessage(Context& ctx, SolveRun run);

// Results of a converged side; after the right one the coupler, the check
// line and the report's key wait.
void ReportSide(Context& ctx, const StageProblem& problem, const SolveRun& run, int side);

// The linkage check of a solved linkage: one line for the report, and the
// whole check for each driver on a page of its own.
std::string CheckLine(const kinematics::Linkage& linkage);
void ShowCheckPage(Context& ctx, const kinematics::Linkage& linkage);
// The plots of the motion (F5 on the check's page).
void ShowPlotPage(Context& ctx, const kinematics::Linkage& linkage);

// A pin-coordinate slider's real solutions as the guess screen and the
// report tell them ("Solutions: Y = 36.500 or Y = -20.003"); empty for other
// sides. `width` is the room on the row.
std::string SolutionsLine(const StageProblem& problem, int side, std::size_t width);
// Which solution `pin` (position 1) is and where the other lies, for a
// solved pin-coordinate slider; empty for other sides.
std::string FoundLine(const StageProblem& problem, int side, kinematics::Point pin,
                      std::size_t width);

// The kinematics core's exact solutions of a side; nothing for a slider
// type that selects no equation.
std::optional<kinematics::SideResult> ExactSide(const StageProblem& problem, int side);

// "Hit any key to continue" at (row, 1), a wait for any key, then the
// "please wait" text at the same place.
void WaitForKey(Context& ctx, int row, std::string_view pleaseWait, bool lineEnd);

}  // namespace kynex::solve
