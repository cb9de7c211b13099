// The four small mechanism figures at the right of the title, help and
// problem-choice screens, and the same figure of one case on the sketch.
#pragma once

#include <string>

#include "common/stage.h"

namespace kynex::define {

// The viewport of the four figures and their labels, or the two-colour text.
void DrawCaseFigures(Context& ctx);

// The elements of the figures in the current graphics viewport: all four
// cases with their separating lines (onlyCase 0), or the elements of one
// case alone. Every point is drawn `raise` pixels higher.
void DrawFigureElements(Console& con, int onlyCase, int raise);

// Clears the text viewport, shows the figures and leaves the text viewport
// on rows 8 to 22: how every screen beside the figures starts.
void ShowFiguresScreen(Context& ctx);

}  // namespace kynex::define
