#include "animate34/left_slider.h"
#include "animation/slider_crank_pass.h"

namespace kynex::animate34 {

namespace {
// Row 24 texts: the continue line one blank shorter and "please wait" two
// columns further left than SliderCrankLook has them for the right slider.
constexpr int kContinueWidth = 62;
constexpr int kPleaseWaitIndent = 9;
}  // namespace

void ShowLeftSliderPass(Context& ctx, const animation::SolvedLinkage& solved,
                        animation::SweepRun& sweep) {
  animation::SliderCrankPass pass;
  pass.pivot = solved.linkage.right.pivot;
  pass.crankLength = solved.rightLinkLength;
  pass.crankAngles = sweep.steps.crankStepAngle.value();
  pass.pins = &solved.leftMovingPoint;
  pass.guideAngle = solved.leftGuideAngle;
  pass.look = animation::SliderCrankLook(pass.pivot);
  pass.look.findings = animation::SliderCrankFindings(solved, kinematics::Hand::Right);
  pass.look.continueWidth = kContinueWidth;
  pass.look.pleaseWaitIndent = kPleaseWaitIndent;
  animation::ShowSliderCrankPass(ctx, solved, pass, sweep);
}

}  // namespace kynex::animate34
