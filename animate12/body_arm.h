// Where the body sits on the coupler, fixed for a run: taken from the left
// moving pivot and the body in position 1.
#pragma once

#include "common/shared_state.h"

namespace kynex::animate12 {

struct BodyArm {
  double E = 0;        // left moving pivot to the body reference point
  double epsilon = 0;  // direction of that arm relative to the coupler
  double beta = 0;     // body angle relative to the coupler
};

// Computes the arm and keeps it in the record (bodyArm, bodyArmAngle,
// bodyOffsetAngle).
BodyArm BodyArmOnCoupler(SharedState& st);

}  // namespace kynex::animate12
