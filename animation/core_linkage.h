// The solver's linkage in the kinematics core's terms, as every animation
// analysis uses it: built once per run from the SolvedLinkage, so that
// positions come from the core's position analysis. Also the stages' mode numbers in
// the core's terms.
#pragma once

#include <functional>

#include "animation/solved_linkage.h"
#include "kinematics/position_analysis.h"

namespace kynex::animation {

// What the solver's results are good to, relative to the problem's size: a
// link shorter than this share of it has no length, and driving pins of two
// body positions closer than this share stand at one place.
constexpr double kSolverPrecision = 1e-7;

struct CoreLinkage {
  kinematics::Linkage linkage;
  kinematics::LinkageGeometry geometry;
  double scale = 1;  // the problem's size
  // The core's assembly mode (+1 or -1) that the stage calls mode 1 (the
  // branch or root its own formulas name first).
  int modeOne = 1;
};

// The solved linkage with `driver` driving, for one that WhyNotAnimatable
// passes. `drivenTravelDirection`: for a driven slider,
// the direction along which the stage measures its travel (its mode 1 is
// the root farther along it).
CoreLinkage CoreLinkageOf(const SolvedLinkage& solved, kinematics::Hand driver,
                          double drivenTravelDirection = 0);

// The core's mode of a stage mode (1 or 2).
inline int CoreMode(const CoreLinkage& c, int stageMode) {
  return stageMode == 2 ? -c.modeOne : c.modeOne;
}

// The angle a stage compares with the solver's at a position that closes.
using ComparedAngle = std::function<double(const kinematics::LinkagePosition&)>;

// The stage's mode (1 or 2) of body position i (1..3): the loop closed at
// the position's driver value in mode 1 gives an angle that matches the
// solver's `given` one (kAngleTolerance): 1, otherwise 2. Where rounding
// keeps the loop from closing at the solver's own configuration (a dead
// point), the side that configuration lies on decides.
int StageModeOfPosition(const CoreLinkage& c, int i, double value, double given,
                        const ComparedAngle& compared);

// Least difference of the driving crank's angles in two body positions for
// the linkage to move between them: their pins kSolverPrecision of the
// problem's size apart on the crank's circle.
double LeastSweepAngleOf(const CoreLinkage& c);

}  // namespace kynex::animation
