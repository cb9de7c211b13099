// A click on the entry form puts the cursor on the field clicked.
#pragma once

#include "common/stage.h"

namespace kynex::define {

// True when the click (or double-click) landed on a field the case shows;
// the cursor is then on that field.
bool ClickFormField(Context& ctx, const MouseEvent& mouse);

}  // namespace kynex::define
