// The double-slider linkage (case 4): the coupler, which carries the body,
// with a slider pin at each end, each pin running on a straight fixed guide.
#pragma once

#include <array>

#include "common/console.h"
#include "common/stage.h"

namespace kynex::animate34 {

// The body positions at which a slider is at the start, in the middle and at
// the end of its travel along its guide.
struct GuideOrder {
  int origin = 1;
  int middle = 1;
  int end = 1;
};

// Orders the three pin positions pins(1..6) (x1, y1, ...) of one guide by
// height: the origin is the lowest, the end the highest, ties keep the
// earlier position, and the middle is the remaining one. Heights are taken
// along the guide, so a level guide is ordered from one end to the other.
GuideOrder OrderAlongGuide(const std::array<double, 7>& pins);

// What a step needs, fixed for the run; kept as working values.
struct DoubleSliderGeometry {
  Point leftOrigin;
  Point rightOrigin;
  double c = 0;             // coupler length
  double d = 0;             // |rightOrigin - leftOrigin|
  double alpha = 0;         // direction from leftOrigin to rightOrigin
  double thetaL = 0;        // left guide, origin to end
  double thetaR = 0;        // right guide, origin to end
  double bodyArm = 0;       // left pin to body point
  double bodyArmAngle = 0;  // direction of that arm relative to the coupler
  bool leftDrives = false;  // which slider is given at each step
  double travel = 0;        // of the driving slider, origin to end
  double middleTravel = 0;  // of the driving slider, origin to middle
  GuideOrder driving;       // body positions along the driving guide
};
DoubleSliderGeometry LoadDoubleSliderGeometry(const SharedState& st);

// Closes the loop with the driving slider at travel s, in assembly mode 1 or
// 2: the left pin's travel sL and the coupler direction. False on a jam.
bool CloseDoubleSlider(SharedState& st, const DoubleSliderGeometry& g, double s, double mode,
                       double& sL, double& direction);

// Once per run: orders the pins, the run's constants, the driving slider,
// the mode at each body position, the cleared screen. False when neither
// slider moves through three distinct places (nothing can drive a sweep).
bool SetUpDoubleSlider(Context& ctx);
// One pass into the step tables (sliderTravel, linkAngle, body point) with
// its checks and jam rule.
void SweepDoubleSlider(Context& ctx);
// The display of one pass.
void ShowDoubleSliderPass(Context& ctx);

}  // namespace kynex::animate34
