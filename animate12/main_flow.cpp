#include "animate12/four_bar.h"
#include "animate12/right_slider.h"
#include "animate12/stage.h"
#include "animation/finish.h"
#include "common/console.h"

namespace kynex::animate12 {

void Main(Context& ctx) {
  // Cases 3 and 4 belong to the other animation stage; hand them over
  // before anything here is touched.
  const int caseCopy = ctx.st.caseNumber;
  switch (caseCopy) {
    case 1:
      RunFourBarAnimation(ctx);
      break;
    case 2:
      RunRightSliderAnimation(ctx);
      break;
    case 3:
    case 4:
      TransferTo("kynex4");
    default:
      break;
  }
  animation::FinishAndReturn(ctx);
}

}  // namespace kynex::animate12
