// X errors that need not end the program.
#pragma once

namespace kynex {

// To be called before the video system starts on X: from then on a failed
// wake-up sent to a window that is closing is passed over, and every other X
// error goes to the handler that was in place. Does nothing where the X
// library is not present.
void PassOverWakeUpsToClosedWindows();

}  // namespace kynex
