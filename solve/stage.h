// The solver stage (kynex2): finds each side's moving pivot or slider pin,
// reports both sides and hands the linkage to the animation.
#pragma once

#include "common/stage.h"
#include "kinematics/types.h"

namespace kynex::solve {

void Main(Context& ctx);

// The record as a solve that found `linkage` leaves it for the animation
// stages: the displacement, both sides' pins, lengths and angles, the
// coupler. The command line animates the core's solutions through it.
void StoreLinkage(SharedState& st, const kinematics::Linkage& linkage);

}  // namespace kynex::solve
