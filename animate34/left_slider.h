// The left-slider linkage (case 3): a crank turning about the right fixed
// pivot O, a slider pin running on a straight guide on the left, and the
// coupler from the crank end to the pin, which carries the body.
#pragma once

#include "animation/core_linkage.h"
#include "animation/solved_linkage.h"
#include "animation/sweep_run.h"
#include "common/console.h"
#include "common/stage.h"

namespace kynex::animate34 {

// Once per run: refuses a linkage that cannot be animated (its screen, no
// return), keeps the run's constants in `sweep` for the state dump, finds
// the mode at each body position, clears the screen; the linkage for the
// passes.
animation::CoreLinkage SetUpLeftSlider(Context& ctx, const animation::SolvedLinkage& solved,
                                       animation::SweepRun& sweep);
// One pass into the step tables (crankStepAngle, linkAngle, body point) with
// its checks and jam rule. False, with nothing written, when the crank angles
// of the body positions leave no sweep.
bool SweepLeftSlider(const animation::SolvedLinkage& solved, const animation::CoreLinkage& core,
                     animation::SweepRun& sweep);
// The display of one pass.
void ShowLeftSliderPass(Context& ctx, const animation::SolvedLinkage& solved,
                        animation::SweepRun& sweep);
// Case 3: reads the solved linkage from the record, analyses it, shows one
// or two passes, sets backFromAnimation = 1.
void RunLeftSliderAnimation(Context& ctx);

}  // namespace kynex::animate34
