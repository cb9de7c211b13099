// The solver's main flow: whether starting guesses are needed, the solve,
// the way back to the guesses after a failure, and the transfers.
#include <string>

#include "common/console.h"
#include "solve/solver.h"

namespace kynex::solve {

namespace {

constexpr const char* kHitAnyKey = "Hit any key to continue";
constexpr const char* kSingular = " Determinate is zero!!!!      check your data.";
constexpr const char* kSingularPleaseWait = "     please wait        ";
const std::string kBlankLine(63, ' ');

// Crank sides and guides of given angle are linear: any start serves, so
// they start from the body point without asking.
bool StartsDirectly(Context& ctx) {
  SharedState& st = ctx.st;
  switch (st.caseNumber) {
    case 1:
      PrepareDirectSolve(ctx);
      return true;
    case 2:
      if (SliderType(st, 2) != 1) return false;
      PrepareDirectSolve(ctx);
      return true;
    case 3:
      if (SliderType(st, 1) != 1) return false;
      PrepareDirectSolve(ctx);
      return true;
    case 4: {
      const bool right = SliderType(st, 2) == 1;
      const bool left = SliderType(st, 1) == 1;
      if (right) PrepareDirectSolve(ctx);
      if (left) PrepareDirectSolve(ctx);
      return right && left;
    }
    default:
      return false;
  }
}

}  // namespace

void WaitForKey(Context& ctx, int row, std::string_view pleaseWait, bool lineEnd) {
  Console& con = ctx.con;
  con.Locate(row, 1);
  con.PrintText(kHitAnyKey, lineEnd);
  con.WaitKey();
  con.Locate(row, 1);
  con.PrintText(pleaseWait, lineEnd);
}

void PrepareDirectSolve(Context& ctx) {
  SharedState& st = ctx.st;
  Console& con = ctx.con;
  con.ClearScreen(ClearRegion::GraphicsViewport);
  con.ClearScreen(ClearRegion::TextViewport);
  con.SetScreenMode(0);
  st.guessLeftX = st.guessRightX = st.bodyX(1);
  st.guessLeftY = st.guessRightY = st.bodyY(1);
}

void ShowSingularMessage(Context& ctx) {
  SharedState& st = ctx.st;
  Console& con = ctx.con;
  con.Locate(23, 1);
  con.PrintText(kBlankLine, true);
  con.Locate(24, 1);
  con.PrintText(kBlankLine, true);
  con.Locate(23, 1);
  con.SetColor(5, 0);
  con.PrintText(kSingular, true);
  WaitForKey(ctx, 24, kSingularPleaseWait, false);
  st.goBack = 1;
  st.zeroDeterminant = 0;
  TransferTo("kynex");
}

void Main(Context& ctx) {
  SharedState& st = ctx.st;
  bool needGuesses = !StartsDirectly(ctx);
  for (;;) {
    if (needGuesses) {
      GuessScreen(ctx);
      ReadGuesses(ctx);
    }
    st.notConverged = 0;
    SolveSides(ctx);
    // After a failure every case goes through the guesses.
    needGuesses = true;
    if (st.notConverged == 1) continue;
    if (st.zeroDeterminant == 1) ShowSingularMessage(ctx);
    TransferTo("kynex3");
  }
}

}  // namespace kynex::solve
