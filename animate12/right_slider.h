// The right-slider linkage (case 2): a crank on the left, a slider on a
// straight guide on the right; closed-form analysis, modes and display pass.
#pragma once

#include "common/stage.h"

namespace kynex::animate12 {

// Quantities fixed for one run, from the solver's results.
struct RightSliderRun {
  double A = 0;        // crank
  double B = 0;        // connecting link
  double G = 0;        // left fixed pivot to the slider pin in position 1
  double delta = 0;    // direction of that line
  double g = 0;        // guide direction
  double E = 0;        // body arm
  double epsilon = 0;  // body arm direction relative to the coupler
  double beta = 0;     // body angle relative to the coupler
};
RightSliderRun RightSliderConstants(SharedState& st);

// Coefficients of s^2 + p s + q = 0 for the slider travel s at crank angle
// theta2.
void SliderQuadratic(const RightSliderRun& run, double theta2, double& p, double& q);
// Coupler direction with the slider travel s.
double SliderCouplerAngle(SharedState& st, const RightSliderRun& run, double theta2, double s);

// Step k at crank angle x on root sigma (+1 or -1); false on a jam (negative
// discriminant, jammed = 1). `compared` gets the coupler angle.
bool RightSliderStep(SharedState& st, const RightSliderRun& run, double sigma, double x, int k,
                     double& compared);
// positionMode(1..3) from root 1 against the solver's coupler angles.
void FindRightSliderModes(SharedState& st, const RightSliderRun& run);
// One pass: range and startPosition, mode switch on a second pass, steps.
void RightSliderSweep(Context& ctx, const RightSliderRun& run);

void RunRightSliderAnimation(Context& ctx);
void ShowRightSliderPass(Context& ctx);

}  // namespace kynex::animate12
