#include "animate12/animation.h"
#include "animate12/four_bar.h"
#include "animate12/right_slider.h"
#include "common/console.h"

namespace kynex::animate12 {

void FinishAndReturn(Context& ctx) {
  ctx.st.secondPass = 0;
  ctx.st.secondModeNeeded = 0;
  ctx.st.jammed = 0;
  ctx.con.DisarmKey(19);
  TransferTo("kynex");
}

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
  FinishAndReturn(ctx);
}

}  // namespace kynex::animate12
