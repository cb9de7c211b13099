// One side fitted to any number of body positions (3 to kMaxPositions): the
// pin that comes closest to what the side needs in every position, and by
// how much it misses each. Exact positions give misses at rounding level.
#pragma once

#include <array>

#include "kinematics/position_motion.h"
#include "kinematics/side_result.h"
#include "kinematics/types.h"

namespace kynex::kinematics {

struct SideFit {
  SynthesisStatus status = SynthesisStatus::Singular;
  SideKind kind = SideKind::Crank;
  Point pin;              // the body point, in position 1
  Point pivot;            // Crank: the fixed pivot
  double length = 0;      // Crank: the fitted link length
  double guideAngle = 0;  // slider: the fitted guide's direction, along pin 1 towards pin 2
  Point guidePoint;       // slider: a point of the fitted guide
  // Crank: the length the link would need to reach the pin in each position,
  // less the fitted length; slider: the pin's distance from the fitted guide
  // (to its left positive). In the problem's units; one per position.
  std::array<double, kMaxPositions> errors{};
  int count = 0;
  double largestError = 0;  // the largest magnitude among errors
};

// The crank whose pin's circle about `pivot` fits best, in least squares of
// the length misses: the circle fitted to the pivot as the body sees it in
// each position. IllConditioned when those places lie so nearly on a line
// that the circle's centre is beyond kFarSpans; Singular when they coincide.
SideFit FitCrank(const PositionMotion& motion, Point pivot, double scale);

// A slider whose guide has the given direction (degrees): the pin and the
// guide's place that fit best (linear least squares). Singular where no
// body turn decides the pin (every body angle the same).
SideFit FitGuideAngle(const PositionMotion& motion, double guideDeg, double scale);

// A slider whose pin has the given x (PinX) or y (PinY) in position 1: the
// pin on that line and the guide (direction and place) that fit best.
SideFit FitPinCoordinate(const PositionMotion& motion, SideKind kind, double given, double scale);

SideFit FitSide(const PositionMotion& motion, const Side& side, double scale);

// Whether the fit passes every position exactly, to the problem's precision.
inline bool FitIsExact(const SideFit& fit, double scale) {
  return fit.status == SynthesisStatus::Solved && fit.largestError <= kIllConditionedLimit * scale;
}

// The side as a three-position solution holds it (positions 1, 2, 3).
SideSolution FitAsSolution(const SideFit& fit, const PositionMotion& motion);

}  // namespace kynex::kinematics
