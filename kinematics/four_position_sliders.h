// Four body positions, slider side: the body points whose four positions
// lie on one line. For a guide normal n and u = pin - B1, the pin keeps
// n . (P_i - P_1) = 0 for i = 2, 3, 4: ((R_i^T - I) n) . u = -n . (B_i - B1),
// three equations in two unknowns, consistent where the determinant of
// [(R_i^T - I) n   n . (B_i - B1)] vanishes: a cubic form in n, with one or
// three real directions. They are the centre-point curve's directions to
// infinity: a pivot gone to infinity along n leaves a guide square to n.
#pragma once

#include <array>

#include "kinematics/best_fit.h"
#include "kinematics/types.h"

namespace kynex::kinematics {

struct FourPositionSliders {
  SynthesisStatus status = SynthesisStatus::Singular;  // Singular: no body turn decides them
  int count = 0;
  std::array<SideFit, 3> sliders{};  // kind GuideAngle; guideAngle along pin 1 towards pin 2
};

// The sliders of positions 1 to 4 of `poses`, ordered by guide angle.
FourPositionSliders SlidersOfFourPositions(const PoseList& poses, double scale);

// The slider whose guide normal is `normalAngle` (radians), fitted to every
// position of the motion, its guide along pin 1 towards pin 2.
SideFit SliderAcross(const PositionMotion& motion, double normalAngle, double scale);

}  // namespace kynex::kinematics
