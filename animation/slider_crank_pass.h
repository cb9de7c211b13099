// The display pass of a crank-and-slider linkage, whichever end the slider is
// on: the crank about its fixed pivot, the coupler to the slider pin on its
// guide, the body, the locus. What differs between the two linkages is data.
#pragma once

#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "animation/display_pass.h"
#include "common/stage.h"

namespace kynex::animation {

// The explanation page of the crank-and-slider linkages.
extern const std::array<std::string_view, 14> kSliderExplanation;

// The look of a crank-and-slider display pass, the crank turning about
// crankPivot: the status lines on rows 2 and 3, the short continue line.
PassLook SliderCrankLook(Point crankPivot);

struct SliderCrankPass {
  Point pivot;  // the crank's fixed pivot
  double crankLength = 0;
  std::span<const double> crankAngles;          // crank angle at each step (0..15) of the run
  const std::array<double, 7>* pins = nullptr;  // slider pin in the body positions
  double guideAngle = 0;
  PassLook look;
};

// The window holds both moving points and the body point of every position,
// the fixed pivot and the crank end of steps 1 to 11. Once before the frames:
// the guide through the pins, the block shape and the slider locus. Each
// frame: crank, pins, guide, block around the pin, body, coupler lines in
// colour 5, then the locus in colour 8. The rest of the steps come from `run`.
void ShowSliderCrankPass(Context& ctx, const SolvedLinkage& solved, const SliderCrankPass& pass,
                         SweepRun& run);

// What the linkage check finds about a crank-and-slider linkage driven by
// its crank (on side `crank`), for the rows the slider explanation page
// leaves blank: where it jams and which positions are in which mode.
std::vector<FindingLine> SliderCrankFindings(const SolvedLinkage& solved, kinematics::Hand crank);

}  // namespace kynex::animation
