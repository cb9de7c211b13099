// The four-bar linkage (case 1): position analysis through the three body
// positions by the kinematics core, the assembly-mode test and its display
// pass.
#pragma once

#include <array>
#include <string_view>

#include "animate12/body_arm.h"
#include "animation/core_linkage.h"
#include "animation/sweep_run.h"
#include "common/stage.h"

namespace kynex::animate12 {

// The explanation page of the four-bar.
extern const std::array<std::string_view, 19> kFourBarExplanation;

// Quantities fixed for one run, from the solver's results.
struct FourBarRun {
  BodyArm arm;                  // where the body sits on the coupler
  bool rightDrives = false;     // only when the right link is strictly shorter
  animation::CoreLinkage core;  // the linkage with its driving link
};
// Refuses a linkage that cannot be animated with its screen (no return);
// keeps the body arm in `sweep`.
FourBarRun FourBarConstants(Context& ctx, const animation::SolvedLinkage& solved,
                            animation::SweepRun& sweep);

// Step k of the tables at driving angle x in the stage's mode (1 or 2);
// false when the loop does not close there. `compared` gets the follower's
// angle.
bool FourBarStep(animation::StepTables& steps, const FourBarRun& run, int mode, double x, int k,
                 double& compared);
// positionMode(1..3) from mode 1 against the solver's follower angles.
void FindFourBarModes(const animation::SolvedLinkage& solved, const FourBarRun& run,
                      animation::SweepRun& sweep);
// One pass of the analysis: mode switch on a second pass, range, steps.
void FourBarSweep(Context& ctx, const animation::SolvedLinkage& solved, const FourBarRun& run,
                  animation::SweepRun& sweep);

// Case 1: reads the solved linkage from the record, analyses it, shows one
// or two passes, sets backFromAnimation = 1.
void RunFourBarAnimation(Context& ctx);
void ShowFourBarPass(Context& ctx, const animation::SolvedLinkage& solved,
                     animation::SweepRun& sweep);

}  // namespace kynex::animate12
