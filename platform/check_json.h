// The linkage check and the slider solutions as JSON: the one form the state
// dump (`linkageCheck`) and the command line's `solve --json` both write.
#pragma once

#include <nlohmann/json.hpp>

#include "kinematics/check_motion.h"
#include "kinematics/side_result.h"

namespace kynex {

// driver, modes, order, verdict, jamDriverAngle (degrees, null when the loop
// closes or the driver slides), jamDriverTravel (null unless a sliding driver
// jams), jamJoint, jamKind, standsStill, transmissionAngles,
// transmissionAngleMin, transmissionAngleMax, linkageClass, turnsFully.
nlohmann::json CheckToJson(const kinematics::MotionCheck& check);

// Every real solution of a slider side as [x, y] of its pin in position 1.
nlohmann::json SliderSolutionsToJson(const kinematics::SideResult& result);

}  // namespace kynex
