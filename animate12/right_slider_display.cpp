/*
 * Describes the left crank and right guide as a SliderCrankPass and leaves the drawing to the
 * shared slider-crank display.
 */
#include "animate12/right_slider.h"
#include "animation/slider_crank_pass.h"

namespace kynex::animate12 {

void ShowRightSliderPass(Context& ctx, const animation::SolvedLinkage& solved,
                         animation::SweepRun& sweep) {
  animation::SliderCrankPass pass;
  pass.pivot = solved.linkage.left.pivot;
  pass.crankLength = solved.leftLinkLength;
  pass.crankAngles = sweep.steps.leftStepAngle;
  // Only a pointer is kept, so `solved` must stay alive while the pass is shown.
  pass.pins = &solved.rightMovingPoint;
  pass.guideAngle = solved.rightGuideAngle;
  pass.look = animation::SliderCrankLook(pass.pivot);
  pass.look.findings = animation::SliderCrankFindings(solved, kinematics::Hand::Left);
  animation::ShowSliderCrankPass(ctx, solved, pass, sweep);
}

}  // namespace kynex::animate12
