#include "animate34/double_slider.h"
#include "animate34/left_slider.h"
#include "animate34/stage.h"
#include "animation/finish.h"

namespace kynex::animate34 {

void Main(Context& ctx) {
  const int caseCopy = ctx.st.caseNumber;
  if (caseCopy == 3)
    RunLeftSliderAnimation(ctx);
  else if (caseCopy == 4)
    RunDoubleSliderAnimation(ctx);
  // Back to the form, also when the case is neither 3 nor 4.
  animation::FinishAndReturn(ctx);
}

}  // namespace kynex::animate34
