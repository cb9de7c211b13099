// The solver stage (kynex2): finds each side's moving pivot or slider pin by
// Newton iteration, reports both sides and hands the linkage to kynex3.
#pragma once

#include <string_view>

#include "common/stage.h"

namespace kynex::solve {

void Main(Context& ctx);

// Main flow.
void PrepareDirectSolve(Context& ctx);
// Tells of a singular step system and goes back to kynex.
[[noreturn]] void ShowSingularMessage(Context& ctx);

// Starting guesses.
void GuessScreen(Context& ctx);
void ReadGuesses(Context& ctx);
void RestoreFieldColours(Context& ctx);

// Newton iteration. `side` is 1 (left) or 2 (right).
void SideResiduals(Context& ctx, double& x, double& y, double& f1, double& f2, int side);
void SolveStep(Context& ctx, double j11, double j12, double j21, double j22, double r1, double r2,
               double& dx, double& dy, int side);
void SolveSides(Context& ctx);

// Results of a converged side.
void ReportSide(Context& ctx, int side);

// Which sides of the mechanism case run in a guide rather than on a crank:
// the left one in cases 3 and 4, the right one in cases 2 and 4.
bool IsSliderSide(const SharedState& st, int side);
// A side's slider type and value, taken from their texts at every use.
double SliderType(const SharedState& st, int side);
double SliderValue(const SharedState& st, int side);

// "Hit any key to continue" at (row, 1), a wait for any key, then the
// "please wait" text at the same place.
void WaitForKey(Context& ctx, int row, std::string_view pleaseWait, bool lineEnd);

}  // namespace kynex::solve
