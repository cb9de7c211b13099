#include "animate12/four_bar.h"
#include "animate12/right_slider.h"
#include "animate12/stage.h"
#include "animation/finish.h"
#include "common/console.h"
#include "kinematics/linkage_case.h"

namespace kynex::animate12 {

void Main(Context& ctx) {
  // Cases the other animation stage shows are handed over before anything
  // here is touched.
  const int caseCopy = ctx.st.caseNumber;
  const kinematics::CaseSpec* c = kinematics::FindCase(caseCopy);
  if (c != nullptr && c->animatedBy != kinematics::AnimationStage::LeftCrank)
    TransferTo(AnimationStageOf(c->animatedBy));
  switch (caseCopy) {
    case 1:
      RunFourBarAnimation(ctx);
      break;
    case 2:
      RunRightSliderAnimation(ctx);
      break;
    default:
      break;
  }
  animation::FinishAndReturn(ctx);
}

}  // namespace kynex::animate12
