// F4 on the entry form: the search for the best linkages with both sides'
// parameters free.
#pragma once

#include "common/stage.h"

namespace kynex::define {

// Trap number of F4.
constexpr int kTrapF4 = kTrapF1 + 3;

// Reads the form's fields as F1 reads them (the sides' pivots and slider
// values may be blank) and opens the search page. A field that cannot be
// read is refused as F1 refuses it, with the cursor moved onto it. After the
// page the form is on the screen as it was, with the linkage chosen (Enter)
// in the sides' fields.
void SearchFromForm(Context& ctx);

}  // namespace kynex::define
