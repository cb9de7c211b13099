#include "animate12/slider_crank_pass.h"
#include "animate34/left_slider.h"
#include "animate34/working_values.h"

namespace kynex::animate34 {

namespace {
// Row 24 texts: the continue line one blank shorter and "please wait" two
// columns further left than on the right-slider display.
constexpr int kContinueWidth = 62;
constexpr int kPleaseWaitIndent = 9;
}  // namespace

void ShowLeftSliderPass(Context& ctx) {
  SharedState& st = ctx.st;
  animate12::SliderCrankPass pass;
  pass.pivot = {st.rightPivotX(), st.rightPivotY()};
  pass.crankLength = st.rightLinkLength;
  pass.crankAngles = Table(st, "crankStepAngle");
  pass.pins = &st.leftMovingPoint;
  pass.guideAngle = st.leftGuideAngle;
  pass.look = animate12::RightSliderLook(st);
  pass.look.fixedPivots = {pass.pivot};
  pass.look.findings = animate12::SliderCrankFindings(st, kinematics::Hand::Right);
  pass.look.continueWidth = kContinueWidth;
  pass.look.pleaseWaitIndent = kPleaseWaitIndent;
  animate12::ShowSliderCrankPass(ctx, pass);
}

}  // namespace kynex::animate34
