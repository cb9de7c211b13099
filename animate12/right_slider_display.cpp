#include "animate12/right_slider.h"
#include "animation/slider_crank_pass.h"

namespace kynex::animate12 {

void ShowRightSliderPass(Context& ctx, animation::SweepRun& sweep) {
  const SharedState& st = ctx.st;
  animation::SliderCrankPass pass;
  pass.pivot = {st.leftPivotX(), st.leftPivotY()};
  pass.crankLength = st.leftLinkLength;
  pass.crankAngles = sweep.steps.leftStepAngle;
  pass.pins = &st.rightMovingPoint;
  pass.guideAngle = st.rightGuideAngle;
  pass.look = animation::SliderCrankLook(pass.pivot);
  pass.look.findings = animation::SliderCrankFindings(st, kinematics::Hand::Left);
  animation::ShowSliderCrankPass(ctx, pass, sweep);
}

}  // namespace kynex::animate12
