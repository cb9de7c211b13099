// The left-slider linkage (case 3): a crank turning about the right fixed
// pivot O, a slider pin running on a straight guide on the left, and the
// coupler from the crank end to the pin, which carries the body.
#pragma once

#include "common/console.h"
#include "common/stage.h"

namespace kynex::animate34 {

// What a step needs, fixed for the run. The derived values are kept as
// working values by SetUpLeftSlider.
struct LeftSliderGeometry {
  Point O;                  // right fixed pivot
  Point P1;                 // slider pin in body position 1
  double a = 0;             // crank length
  double c = 0;             // coupler length
  double d = 0;             // |P1 - O|
  double delta = 0;         // direction from O to P1
  double slide = 0;         // leftGuideAngle + pi: the travel is measured along it
  double bodyArm = 0;       // distance from the crank end to the body point
  double bodyArmAngle = 0;  // direction of that arm relative to the coupler
};
LeftSliderGeometry LoadLeftSliderGeometry(const SharedState& st);

// The coupler direction (crank end to slider pin) with the crank at angle x,
// in assembly mode 1 or 2. False when the coupler cannot reach the guide.
bool CloseLeftSlider(SharedState& st, const LeftSliderGeometry& g, double x, double mode,
                     double& direction);

// Once per run: the run's constants, the mode at each body position, the
// cleared screen.
void SetUpLeftSlider(Context& ctx);
// One pass into the step tables (crankStepAngle, linkAngle, body point) with
// its checks and jam rule. False, with nothing written, when the crank angles
// of the body positions leave no sweep.
bool SweepLeftSlider(Context& ctx);
// The display of one pass.
void ShowLeftSliderPass(Context& ctx);

}  // namespace kynex::animate34
