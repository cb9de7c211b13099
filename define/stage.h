// The definition stage (kynex): its main flow and the steps it calls.
#pragma once

#include "common/stage.h"

namespace kynex::define {

void Main(Context& ctx);

void InitialiseProblem(Context& ctx);
void CheckDisplay(Context& ctx);
void ShowTitle(Context& ctx);
// The title's name and rules (rows 1 to 7 and 23), which the question
// screens after the title keep.
void DrawTitleLettering(Context& ctx);
void ChooseProblem(Context& ctx);
void EditForm(Context& ctx);
void SaveProblem(Context& ctx);
void CheckSpecialCases(Context& ctx);
void ConvertFields(Context& ctx);
void ShowSketch(Context& ctx);

// Field moves of the entry form, trapped on the arrow keys for the whole run.
void MoveUp(Context& ctx);
void MoveDown(Context& ctx);
void MoveLeft(Context& ctx);
void MoveRight(Context& ctx);

}  // namespace kynex::define
