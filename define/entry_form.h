// The entry form of the definition stage: mechanism case, the three body
// positions and the case-dependent lower part (fixed pivots and sliders).
// EditForm itself and the four field moves are declared in define/stage.h.
#pragma once

#include <string>

#include "common/field_editor.h"
#include "common/stage.h"

namespace kynex::define {

// Whether the form field at (row, col) is a one-cell selector.
bool IsFormSelector(int row, int col);

// Case description and the lower part of the form for caseNumber, from the
// stored texts.
void DrawLowerForm(Context& ctx);
// A key typed into the case field (1 to 4) or a slider-type field (1 to 3):
// true when accepted, after the form has reacted to it. A new case keeps
// the lower fields shown so far in their texts, then shows its own.
bool SelectorKey(Context& ctx, const std::string& key);

}  // namespace kynex::define
