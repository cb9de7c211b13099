#include "animate12/right_slider.h"
#include "animate12/slider_crank_pass.h"

namespace kynex::animate12 {

void ShowRightSliderPass(Context& ctx) {
  const SharedState& st = ctx.st;
  SliderCrankPass pass;
  pass.pivot = {st.leftPivotX(), st.leftPivotY()};
  pass.crankLength = st.leftLinkLength;
  pass.crankAngles = st.leftStepAngle;
  pass.pins = &st.rightMovingPoint;
  pass.guideAngle = st.rightGuideAngle;
  pass.look = RightSliderLook(st);
  pass.look.findings = SliderCrankFindings(st, kinematics::Hand::Left);
  ShowSliderCrankPass(ctx, pass);
}

}  // namespace kynex::animate12
