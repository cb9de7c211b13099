// A text page kept while another page is shown over it, and put back as it
// was: every cell with its colours, the cursor and the colours in use.
#pragma once

#include "common/console.h"

namespace kynex::solve {

struct KeptScreen {
  Page page;
  int row = 1, col = 1, fg = 7, bg = 0;
};

KeptScreen KeepScreen(const Console& con);
void RestoreScreen(Console& con, const KeptScreen& kept);

}  // namespace kynex::solve
