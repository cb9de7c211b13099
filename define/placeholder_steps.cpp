// Steps of the definition stage that are not built yet: each shows its name
// and goes on, so that a whole round trip runs.
#include <string>

#include "common/console.h"
#include "define/steps.h"

namespace kynex::define {

namespace {
void Placeholder(Context& ctx, const char* name) {
  ctx.con.PrintText(std::string("[") + name + "]", true);
}
}  // namespace

void ShowTitle(Context& ctx) { Placeholder(ctx, "ShowTitle"); }
void ChooseProblem(Context& ctx) {
  Placeholder(ctx, "ChooseProblem");
  if (ctx.st.caseNumber < 1 || ctx.st.caseNumber > 4) ctx.st.caseNumber = 1;
  ctx.st.previousCase = ctx.st.caseNumber;
}
void SaveProblem(Context& ctx) {
  Placeholder(ctx, "SaveProblem");
  ctx.st.f1Pressed = 0;
}
void CheckSpecialCases(Context& ctx) {
  Placeholder(ctx, "CheckSpecialCases");
  ctx.st.specialCase = 0;
}
void ConvertFields(Context& ctx) { Placeholder(ctx, "ConvertFields"); }
void ShowSketch(Context& ctx) {
  Placeholder(ctx, "ShowSketch");
  ctx.st.goBack = 0;
}

}  // namespace kynex::define
