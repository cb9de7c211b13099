// F2 on the entry form: the pivot map of the side parameter under the cursor.
#pragma once

#include "common/stage.h"

namespace kynex::define {

// Trap number of F2.
constexpr int kTrapF2 = kTrapF1 + 1;

// Reads the form's fields as F1 reads them and opens the map of the fixed
// pivot or slider value under the cursor; the mapped field itself may be
// blank. A field that cannot be read is refused as F1 refuses it, with the
// cursor moved onto it; a cursor on no side parameter is told so. After the
// map the form is on the screen as it was, with the value chosen (Enter) in
// its field or fields.
void MapFormField(Context& ctx);

}  // namespace kynex::define
