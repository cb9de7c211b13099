// Where the body sits on the coupler, fixed for a run: taken from the left
// moving pivot and the body in position 1.
#pragma once

#include "animation/solved_linkage.h"
#include "animation/sweep_run.h"

namespace kynex::animate12 {

struct BodyArm {
  double E = 0;        // left moving pivot to the body reference point
  double epsilon = 0;  // direction of that arm relative to the coupler
  double beta = 0;     // body angle relative to the coupler
};

BodyArm BodyArmOnCoupler(const animation::SolvedLinkage& solved);

// Puts the arm into the run: beta as its bodyOffsetAngle, E and epsilon
// for the dump (bodyArm, bodyArmAngle).
void KeepBodyArm(animation::SweepRun& run, const BodyArm& arm);

}  // namespace kynex::animate12
