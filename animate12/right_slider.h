// The right-slider linkage (case 2): a crank on the left, a slider on a
// straight guide on the right; position analysis by the kinematics core,
// modes and display pass.
#pragma once

#include "animate12/body_arm.h"
#include "animation/core_linkage.h"
#include "common/stage.h"

namespace kynex::animate12 {

// Quantities fixed for one run, from the solver's results.
struct RightSliderRun {
  BodyArm arm;                  // where the body sits on the coupler
  animation::CoreLinkage core;  // the linkage with its crank driving
};
// Refuses a linkage that cannot be animated with its screen (no return).
RightSliderRun RightSliderConstants(Context& ctx);

// Step k at crank angle x in the stage's mode (1 or 2); false where the
// connecting link cannot reach the guide. `compared` gets the coupler angle.
bool RightSliderStep(SharedState& st, const RightSliderRun& run, double mode, double x, int k,
                     double& compared);
// positionMode(1..3) from mode 1 against the solver's coupler angles.
void FindRightSliderModes(SharedState& st, const RightSliderRun& run);
// One pass: range and startPosition, mode switch on a second pass, steps.
void RightSliderSweep(Context& ctx, const RightSliderRun& run);

void RunRightSliderAnimation(Context& ctx);
void ShowRightSliderPass(Context& ctx);

}  // namespace kynex::animate12
