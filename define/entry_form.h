// The entry form of the definition stage: mechanism case, the three body
// positions and the case-dependent lower part (fixed pivots and sliders).
// EditForm itself and the four field moves are declared in define/steps.h.
#pragma once

#include <string>

#include "common/field_editor.h"
#include "common/stage.h"

namespace kynex::define {

// Rows of the form's selector fields: the case digit and the slider types.
constexpr int kCaseRow = 2;
constexpr int kCaseCol = 20;
constexpr int kSliderTypeRow = 16;

// Whether the form field at (row, col) is a one-cell selector.
bool IsFormSelector(int row, int col);

// Case description and rows 11 to 19 for caseNumber, from the stored texts.
void DrawLowerForm(Context& ctx);
// Copies the lower fields shown for previousCase from the screen into their
// texts; previousCase then becomes caseNumber.
void SaveLowerForm(Context& ctx);
// Saves the lower fields first when the case field is current; then draws.
void RedrawLowerForm(Context& ctx);
// A key typed into the case field (1 to 4) or a slider-type field (1 to 3):
// true when accepted, after the form has reacted to it.
bool SelectorKey(Context& ctx, const std::string& key);

}  // namespace kynex::define
