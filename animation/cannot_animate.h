// The screens for a solved linkage that cannot be animated: a link of no
// length or a value that is not a number, driving angles that leave no
// sweep, a display without the graphics mode. Each says why on the text
// screen, waits for a key and ends the animation as after a normal one.
#pragma once

#include <string>
#include <vector>

#include "animation/solved_linkage.h"
#include "animation/sweep.h"
#include "common/stage.h"

namespace kynex::animation {

// The lines of the screen that says why the solved linkage cannot be
// animated; empty when it can.
std::vector<std::string> WhyNotAnimatable(const SolvedLinkage& solved);

// Shows the screen of WhyNotAnimatable (a key wait, then back to the form
// as after an animation) when there is a reason; otherwise returns.
void RefuseUnanimatable(Context& ctx, const SolvedLinkage& solved, const SweepRun& run);

// The text screen for a linkage that cannot be animated: the lines that say
// why from row 10 (colour 3), "Hit any key to continue" on row 23, a key
// wait (with `run` stored before it), then the normal end of the animation
// (backFromAnimation = 1) through FinishAndReturn.
[[noreturn]] void ShowCannotAnimate(Context& ctx, const SweepRun& run,
                                    const std::vector<std::string>& lines);

// The screen for driving angles that leave no sweep: says which positions
// the linkage does not move between and why, waits for a key, and ends the
// animation normally (backFromAnimation = 1) through FinishAndReturn.
[[noreturn]] void ShowNoMotion(Context& ctx, const SweepRun& run, const PositionAngles& a,
                               double leastAngle = kLeastSweepAngle);

}  // namespace kynex::animation
