// The motion of a checked linkage sampled over its travel: every joint and
// the body at evenly spaced driver values, from the first body position the
// driver reaches to the last, for plots and exports of the motion.
#pragma once

#include <span>

#include "kinematics/check_motion.h"
#include "kinematics/position_analysis.h"
#include "kinematics/types.h"

namespace kynex::kinematics {

struct TravelSample {
  // The driver's value: a crank's angle in radians, or a slider's travel
  // along its guide from its pin in position 1.
  double driverValue = 0;
  // closes is false where the loop does not close; the driven pin and the
  // body are NaN there.
  LinkagePosition position;
  // The body's pose; its angle in degrees runs on continuously from sample
  // to sample (it may pass a half turn), starting within a half turn of
  // position 1's.
  Pose body;
};

// The assembly mode the travel is made in: that of the first position
// reached which is not at a dead point (+1 when all are).
int TravelMode(const MotionCheck& check);

// Fills every element of `out` (at least one): the first at check.travelFrom,
// the last at check.travelTo, in TravelMode(check). False, and nothing
// filled, when `check`'s driver cannot drive `linkage`.
bool SampleTravel(const Linkage& linkage, const MotionCheck& check, std::span<TravelSample> out);

}  // namespace kynex::kinematics
