// The solver's results as an animation takes them from the record, once,
// when it starts: the linkage in the kinematics core's terms with its scale,
// and the figures the stages' steps and checks compare against, copied as
// the record holds them (link angles in single precision, degToRad from
// single-precision constants). Copied, never recomputed: a recomputed figure
// would differ in the last bits and could move a check across its tolerance.
#pragma once

#include <array>

#include "common/screen.h"
#include "common/shared_state.h"
#include "kinematics/types.h"

namespace kynex::animation {

struct SolvedLinkage {
  // As LinkageFromRecord gives it: the case, a crank's fixed pivot as given,
  // the scale.
  kinematics::Linkage linkage;
  // The moving pins in body positions 1..3 as x1, y1, x2, y2, x3, y3 (1..6).
  std::array<double, 7> leftMovingPoint{};
  std::array<double, 7> rightMovingPoint{};
  // Angles in body positions 1..3 (0 unused).
  std::array<double, 4> leftLinkAngle{};
  std::array<double, 4> rightLinkAngle{};
  std::array<double, 4> couplerAngle{};
  double leftLinkLength = 0;
  double couplerLength = 0;
  double rightLinkLength = 0;
  double leftGuideAngle = 0;
  double rightGuideAngle = 0;
  // The body positions (1..3) in the record's columns kX, kY, kAngle
  // (degrees).
  std::array<std::array<double, 4>, 4> bodyPose{};
  double degToRad = 0;
  // The body's displacements as the solver left them; the slider locus
  // uses rows 4 and 5 of positions 2 and 3.
  std::array<std::array<double, 4>, 6> displacement{};

  double bodyX(int i) const { return bodyPose[i][kX]; }
  double bodyY(int i) const { return bodyPose[i][kY]; }
  double bodyAngle(int i) const { return bodyPose[i][kAngle]; }
};

// The one place an animation reads the solver's results from the record.
SolvedLinkage ReadSolvedLinkage(const SharedState& st);

}  // namespace kynex::animation
