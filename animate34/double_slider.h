// The double-slider linkage (case 4): the coupler, which carries the body,
// with a slider pin at each end, each pin running on a straight fixed guide.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "animation/core_linkage.h"
#include "animation/findings.h"
#include "animation/solved_linkage.h"
#include "animation/sweep_run.h"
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

// One slider's guide as the run lays it out: the pins of the body positions
// at the start, in the middle and at the end of the slider's travel.
struct SliderGuide {
  GuideOrder order;
  Point origin;
  Point middle;
  Point end;
  double travel = 0;        // origin to end
  double middleTravel = 0;  // origin to middle
  // Origin to end; for a slider that stands still, the solver's guide angle.
  double direction = 0;
};

// The run: both guides, the driving slider, and the core's linkage, with the
// driving slider's travel from its origin turned into the core's driver
// value (travel from the pin of body position 1 along the solver's guide).
struct DoubleSliderRun {
  SliderGuide left;
  SliderGuide right;
  bool leftDrives = false;  // which slider is given at each step
  animation::CoreLinkage core;
  double valueAtOrigin = 0;
  double valuePerTravel = 1;  // +1 or -1 up to rounding
  const SliderGuide& Driving() const { return leftDrives ? left : right; }
  double DriverValue(double s) const { return valueAtOrigin + valuePerTravel * s; }
};

// Once per run: refuses a linkage that cannot be animated (its screen, no
// return), orders the pins, the run's constants (kept in `sweep` for the
// state dump), the driving slider, the mode at each body position, the
// cleared screen. Nothing when neither slider moves through three distinct
// places (nothing can drive a sweep).
std::optional<DoubleSliderRun> SetUpDoubleSlider(Context& ctx,
                                                 const animation::SolvedLinkage& solved,
                                                 animation::SweepRun& sweep);
// One pass into the step tables (sliderTravel, linkAngle, body point) with
// its checks and jam rule.
void SweepDoubleSlider(const animation::SolvedLinkage& solved, const DoubleSliderRun& run,
                       animation::SweepRun& sweep);
// What the linkage check finds, for the rows the explanation page leaves
// blank: where the loop stops closing and which positions are in which mode.
std::vector<animation::FindingLine> DoubleSliderFindings(const animation::SolvedLinkage& solved,
                                                         const DoubleSliderRun& run);
// The display of one pass.
void ShowDoubleSliderPass(Context& ctx, const animation::SolvedLinkage& solved,
                          const DoubleSliderRun& run, animation::SweepRun& sweep);
// Case 4: reads the solved linkage from the record, analyses it, shows one
// or two passes, sets backFromAnimation = 1.
void RunDoubleSliderAnimation(Context& ctx);

}  // namespace kynex::animate34
