// The right-slider linkage (case 2): a crank on the left, a slider on a
// straight guide on the right; position analysis by the kinematics core,
// modes and display pass.
#pragma once

#include "animate12/body_arm.h"
#include "animation/core_linkage.h"
#include "animation/sweep_run.h"
#include "common/stage.h"

namespace kynex::animate12 {

// Quantities fixed for one run, from the solver's results.
struct RightSliderRun {
  BodyArm arm;                  // where the body sits on the coupler
  animation::CoreLinkage core;  // the linkage with its crank driving
};
// Refuses a linkage that cannot be animated with its screen (no return);
// keeps the body arm in `sweep`.
RightSliderRun RightSliderConstants(Context& ctx, const animation::SolvedLinkage& solved,
                                    animation::SweepRun& sweep);

// Step k at crank angle x in the stage's mode (1 or 2); false where the
// connecting link cannot reach the guide. `compared` gets the coupler angle.
bool RightSliderStep(animation::StepTables& steps, const RightSliderRun& run, int mode, double x,
                     int k, double& compared);
// positionMode(1..3) from mode 1 against the solver's coupler angles.
void FindRightSliderModes(const animation::SolvedLinkage& solved, const RightSliderRun& run,
                          animation::SweepRun& sweep);
// One pass: range and startPosition, mode switch on a second pass, steps.
void RightSliderSweep(Context& ctx, const animation::SolvedLinkage& solved,
                      const RightSliderRun& run, animation::SweepRun& sweep);

// Case 2: reads the solved linkage from the record, analyses it, shows one
// or two passes, sets backFromAnimation = 1.
void RunRightSliderAnimation(Context& ctx);
void ShowRightSliderPass(Context& ctx, const animation::SolvedLinkage& solved,
                         animation::SweepRun& sweep);

}  // namespace kynex::animate12
