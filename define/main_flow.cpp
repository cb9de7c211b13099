#include "common/console.h"
#include "common/outside_program.h"
#include "define/form_fields.h"
#include "define/stage.h"

namespace kynex::define {

namespace {

constexpr const char* kEmptyField = "?      ";
constexpr const char* kFirstChoice = "1";

// The first start clears everything; a return from the solver (goBack) or
// from an animation (backFromAnimation) keeps the record as it came.
bool IsReturn(const SharedState& st) { return st.backFromAnimation == 1 || st.goBack == 1; }

}  // namespace

void InitialiseProblem(Context& ctx) {
  SharedState& st = ctx.st;
  Console& con = ctx.con;
  PlaceCursorOnFirstField(st);

  con.TrapKey(kTrapF10, [] { EndProgram(0); });
  con.ArmKey(kTrapF10);

  const TrapHandler moves[4] = {[&ctx] { MoveUp(ctx); }, [&ctx] { MoveLeft(ctx); },
                                [&ctx] { MoveRight(ctx); }, [&ctx] { MoveDown(ctx); }};
  const std::uint8_t greyScans[4] = {scan::kUp, scan::kLeft, scan::kRight, scan::kDown};
  for (int i = 0; i < 4; ++i) {
    con.TrapKey(kTrapUp + i, moves[i]);
    con.DefineUserKey(kUserKeyGreyUp + i, kFlagGrey, greyScans[i]);
    con.TrapKey(kUserKeyGreyUp + i, moves[i]);
  }
  for (int key = kTrapUp; key <= kUserKeyGreyDown; ++key) con.ArmKey(key);

  con.DefineUserKey(kUserKeyBackspace, kFlagPlain, scan::kBackspace);
  con.TrapKey(kUserKeyBackspace, [&st] { st.backspacePressed = 1; });
  con.DisarmKey(kUserKeyBackspace);

  if (st.backFromAnimation != 1) {
    // Every value field starts blank, every slider type on its first choice.
    for (const FormFieldSpec& field : TextFields())
      field.text(st) = IsSelector(field) ? kFirstChoice : kEmptyField;
    st.morePositionText = {};
    st.openedExisting = "0";
    st.f1Pressed = 0;
    st.guessDone = 0;
  }
}

void CheckDisplay(Context& ctx) {
  SharedState& st = ctx.st;
  Console& con = ctx.con;
  st.modeAccepted = 1;
  st.displayKind = kDisplayEga;
  // A refused mode is the one failure the program catches.
  if (!con.SetScreenMode(kModeEga)) st.modeAccepted = 0;
  if (st.modeAccepted != 1) {
    st.displayKind = kDisplayCga;
    st.modeAccepted = 1;
    if (!con.SetScreenMode(kModeCga)) st.modeAccepted = 0;
  }
  if (st.modeAccepted != 1) {
    con.PrintText(" This program requires either CGA or EGA graphics", true);
    con.PrintText(" Your computer does not support either of these modes", true);
    con.PrintText(" This program can not be run", true);
    EndProgram(1);
  }
  con.ClearScreen(ClearRegion::All);
}

void Main(Context& ctx) {
  SharedState& st = ctx.st;
  if (!IsReturn(st)) ResetState(st);
  // The one outside program the definition stage starts: a fixed name, looked
  // up on the search path like any command, so that a site that keeps a
  // program to run at the start (a screen saver turned off, say) has it
  // run; output and failure stay off the screen, and its absence is no error.
  RunOutsideProgram("TurnOff");

  for (;;) {  // top of the main loop
    st.escPressed = 0;
    InitialiseProblem(ctx);
    CheckDisplay(ctx);
    if (!IsReturn(st)) ShowTitle(ctx);

    for (;;) {  // problem
      ChooseProblem(ctx);
      bool restart = false;
      for (;;) {  // form
        EditForm(ctx);
        if (st.escPressed == 1) {
          restart = true;
          break;
        }
        SaveProblem(ctx);
        if (st.redoForm == 1) continue;
        CheckSpecialCases(ctx);
        if (st.specialCase == 1) continue;
        break;
      }
      if (restart) break;
      ConvertFields(ctx);
      ShowSketch(ctx);
      if (st.goBack == 1) {
        PlaceCursorOnFirstField(st);
        continue;
      }
      TransferTo(kStageSolve);
    }
  }
}

}  // namespace kynex::define
