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

namespace kynex::solve {

// Main flow.
void PrepareDirectSolve(Context& ctx);
// Tells of a singular step system and goes back to kynex.
[[noreturn]] void ShowSingularMessage(Context& ctx);

// Starting guesses.
void GuessScreen(Context& ctx);
void ReadGuesses(Context& ctx);
void RestoreFieldColours(Context& ctx);

// ------------------------------------------------------------ the solve ----
//
// Solving is a computation on the record that returns a value; the screens
// show progress and results from that value. Every tolerance is relative to
// the problem's size (ProblemScale), so a problem typed in other units
// iterates alike and solves to the same linkage scaled. Newton's iteration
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
  double scale = 1;   // ProblemScale of the problem
  double degToRad = 0;
  std::array<std::array<double, 4>, 6> displacement{};
  SideSolve left;
  SideSolve right;
  bool rightTried = false;  // a left side that fails never starts the right one
};

// Both sides from the guesses in the record, the iteration count shared.
SolveRun SolveLinkage(const SharedState& st);
// One side from (x, y) with the count at k; k, dx and dy go on from there
// (a one-unknown step that cannot be taken applies the previous one again).
SideSolve SolveOneSide(const SharedState& st, int side, double x, double y, int& k, double& dx,
                       double& dy);
// What the stage stores of a solve: the displacement, the pins of the sides
// tried, the failure flags, and for the converged sides their lengths and
// angles (and the coupler's once both are).
void StoreSolution(SharedState& st, const SolveRun& run);
void StoreSide(SharedState& st, const SideSolve& s);
// A converged side's length or guide angle and its angles from its pins; the
// coupler after the right side.
void StoreSideResults(SharedState& st, int side);
void StoreCoupler(SharedState& st);

// Newton iteration. `side` is kLeftSide or kRightSide. The residuals are those
// of the equations; SideResiduals stores the trial's pins, the displacement
// and degToRad as the iteration leaves them.
void SideResiduals(Context& ctx, double& x, double& y, double& f1, double& f2, int side);
void SolveStep(Context& ctx, double j11, double j12, double j21, double j22, double r1, double r2,
               double& dx, double& dy, int side);
// Solves and shows both sides; what it found is returned as well as stored.
SolveRun SolveSides(Context& ctx);

// Results of a converged side.
void ReportSide(Context& ctx, int side);

// The linkage check of the solved linkage in the record: one line for the
// report, and the whole check for each driver on a page of its own.
std::string CheckLine(const SharedState& st);
void ShowCheckPage(Context& ctx);
// The plots of the motion (F5 on the check's page).
void ShowPlotPage(Context& ctx);

// A pin-coordinate slider's real solutions as the guess screen and the
// report tell them ("Solutions: Y = 36.500 or Y = -20.003"); empty for other
// sides. `width` is the room on the row.
std::string SolutionsLine(const SharedState& st, int side, std::size_t width);
// Which solution the pin in the record is and where the other lies, for a
// solved pin-coordinate slider; empty for other sides.
std::string FoundLine(const SharedState& st, int side, std::size_t width);

// The problem's size, the unit of every tolerance of the solve (a slider
// type that selects no equation adds nothing), and the kinematics core's
// exact solutions of a side; nothing for a slider type without an equation.
std::optional<kinematics::SideResult> ExactSide(const SharedState& st, int side);

// Which sides of the mechanism case run in a guide rather than on a crank:
// the left one in cases 3 and 4, the right one in cases 2 and 4.
bool IsSliderSide(const SharedState& st, int side);
// A side's slider kind and value, taken from their texts at every use;
// nothing for a slider type that selects no equation.
std::optional<kinematics::SideKind> SliderKind(const SharedState& st, int side);
double SliderValue(const SharedState& st, int side);

// "Hit any key to continue" at (row, 1), a wait for any key, then the
// "please wait" text at the same place.
void WaitForKey(Context& ctx, int row, std::string_view pleaseWait, bool lineEnd);

}  // namespace kynex::solve
