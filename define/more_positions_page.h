// F3 on the entry form: a page of its own for body positions 4 and 5, in
// the form's look and with its field editor. What is typed there goes into
// the record's texts of positions 4 and 5 (morePositionText), which the
// data file keeps on tagged lines after its eighteen.
#pragma once

#include "common/stage.h"

namespace kynex::define {

// Trap number of F3.
constexpr int kTrapF3 = kTrapF1 + 2;

// Shows the page over the form and edits its six fields until F3 or Esc;
// then, once every position given is whole and readable (a refusal says
// why on the page and the cursor waits on the field), the form is back as
// it was. The form's arrow keys, F1, F2 and Esc are the page's own while it
// shows and the form's again after it.
void EditMorePositions(Context& ctx);

}  // namespace kynex::define
