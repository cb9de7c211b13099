// The animation of a linkage of more than three positions, from the solver's
// page: the linkage moved over its driver's travel through every body
// position it reaches, each position an arrow as on the sketch, marked as
// the linkage passes it.
#pragma once

#include <optional>
#include <vector>

#include "common/stage.h"
#include "kinematics/check_motion.h"
#include "kinematics/motion_samples.h"
#include "kinematics/position_analysis.h"
#include "kinematics/types.h"

namespace kynex::solve {

struct PositionsFrame {
  kinematics::MotionSample sample;
  int position = 0;  // 1..N where the frame is that body position, 0 between them
};

struct PositionsMotion {
  kinematics::LinkageGeometry geometry;
  int mode = 1;  // the assembly mode of the travel
  // Evenly spaced over the travel, with each position passed at its own
  // driver value among them, in the driver's order.
  std::vector<PositionsFrame> frames;
  // Positions the motion does not pass: they need the other assembly mode,
  // or lie beyond where the loop stops closing.
  std::vector<int> otherMode;
  std::vector<int> beyondJam;
};

// The motion of `linkage` along `poses` for the check's driver, in the mode
// of its travel; nothing when the side cannot drive.
std::optional<PositionsMotion> MotionThroughPositions(const kinematics::Linkage& linkage,
                                                      const kinematics::PoseList& poses,
                                                      const kinematics::MotionCheck& check);

// Shows the motion, page-flipped frames back and forth over the travel,
// until a key; the problem's positions are `poses`. Returns after the key.
void AnimatePositions(Context& ctx, const kinematics::Linkage& linkage,
                      const kinematics::PoseList& poses, const kinematics::MotionCheck& check);

}  // namespace kynex::solve
