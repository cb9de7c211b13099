// The solver's main flow: whether starting guesses are needed, the solve,
// the way back to the guesses after a failure, and the transfers.
#include <string>
#include <utility>

#include "common/console.h"
#include "common/message_screen.h"
#include "solve/positions_report.h"
#include "solve/solver_steps.h"

namespace kynex::solve {

namespace kin = kinematics;

namespace {

constexpr const char* kHitAnyKey = "Hit any key to continue";
constexpr const char* kSingular = " Determinate is zero!!!!      check your data.";
constexpr const char* kSingularPleaseWait = "     please wait        ";
// The rows the message of a singular step system blanks, and the wider
// rows the longer messages of unsolvable sides need.
constexpr std::size_t kSingularWidth = 63;
constexpr std::size_t kUnsolvableWidth = 79;

// Sides that no guess can help, told in place of the request for guesses.
constexpr const char* kIllConditioned =
    " side is ill-conditioned: no guess can place its pin; check your data.";
constexpr const char* kSingularSide =
    " side: the three positions do not fix its pin; check your data.";
constexpr const char* kNoRealRoot = " slider: no finite solution for ";

std::string SideWord(int side) { return side == kLeftSide ? " Left" : " Right"; }

// The slider value as typed, without its blanks.
std::string TypedValue(const SharedState& st, int side) {
  std::string text = side == kLeftSide ? st.leftSliderValueText : st.rightSliderValueText;
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string UnsolvableMessage(const SharedState& st, const StageProblem& problem,
                              const SideSolve& s) {
  switch (s.outcome) {
    case SideOutcome::IllConditioned:
      return SideWord(s.side) + kIllConditioned;
    case SideOutcome::Singular:
      return SideWord(s.side) + kSingularSide;
    case SideOutcome::NoRealRoot:
      return SideWord(s.side) + kNoRealRoot +
             (problem.sliderKind(s.side) == kin::SideKind::PinX ? "X = " : "Y = ") +
             TypedValue(st, s.side) + "; check your data.";
    default:
      return "";
  }
}

// The side of a solve that no guess can help, if any.
const SideSolve* Unsolvable(const SolveRun& run) {
  for (const SideSolve* s : {&run.left, &run.right}) {
    if (s == &run.right && !run.rightTried) break;
    switch (s->outcome) {
      case SideOutcome::IllConditioned:
      case SideOutcome::Singular:
      case SideOutcome::NoRealRoot:
        return s;
      default:
        break;
    }
  }
  return nullptr;
}

// Rows 23 and 24 blanked to `width`, the message on row 23, a key, and back
// to the form; the user has been told, so the run goes back to the record
// with its singular flag down.
[[noreturn]] void BackToForm(Context& ctx, SolveRun run, std::size_t width,
                             const std::string& message) {
  SharedState& st = ctx.st;
  Console& con = ctx.con;
  const std::string blank(width, ' ');
  con.Locate(23, 1);
  con.PrintText(blank, true);
  con.Locate(24, 1);
  con.PrintText(blank, true);
  con.Locate(23, 1);
  con.SetColor(colour::kMagenta, colour::kBlack);
  con.PrintText(message, true);
  WaitForKey(ctx, 24, kSingularPleaseWait, false);
  run.zeroDeterminant = false;
  StoreSolution(st, run);
  st.goBack = 1;
  TransferTo(kStageDefine);
}

// Tells why no guess can help and goes back to the form, the way a singular
// step system does.
[[noreturn]] void ShowUnsolvableMessage(Context& ctx, const SolveRun& run,
                                        const std::string& message) {
  BackToForm(ctx, run, kUnsolvableWidth, message.substr(0, kUnsolvableWidth));
}

// Crank sides and guides of given angle are linear: any start serves, so
// they start from the body point without asking.
bool StartsDirectly(Context& ctx, const StageProblem& problem, Guesses& guesses) {
  const bool rightGuide = problem.sliderKind(kRightSide) == kin::SideKind::GuideAngle;
  const bool leftGuide = problem.sliderKind(kLeftSide) == kin::SideKind::GuideAngle;
  switch (problem.problem.caseNumber) {
    case 1:
      guesses = PrepareDirectSolve(ctx);
      return true;
    case 2:
      if (!rightGuide) return false;
      guesses = PrepareDirectSolve(ctx);
      return true;
    case 3:
      if (!leftGuide) return false;
      guesses = PrepareDirectSolve(ctx);
      return true;
    case 4:
      if (rightGuide) guesses = PrepareDirectSolve(ctx);
      if (leftGuide) guesses = PrepareDirectSolve(ctx);
      return rightGuide && leftGuide;
    default:
      return false;
  }
}

}  // namespace

void WaitForKey(Context& ctx, int row, std::string_view pleaseWait, bool lineEnd) {
  PromptForKey(ctx.con, row, kHitAnyKey, pleaseWait, lineEnd);
}

Guesses PrepareDirectSolve(Context& ctx) {
  SharedState& st = ctx.st;
  Console& con = ctx.con;
  con.ClearScreen(ClearRegion::GraphicsViewport);
  con.ClearScreen(ClearRegion::TextViewport);
  con.SetScreenMode(kModeText);
  st.guessLeftX = st.guessRightX = st.bodyX(1);
  st.guessLeftY = st.guessRightY = st.bodyY(1);
  return GuessesFromRecord(st);
}

void ShowSingularMessage(Context& ctx, SolveRun run) {
  BackToForm(ctx, std::move(run), kSingularWidth, kSingular);
}

void Main(Context& ctx) {
  SharedState& st = ctx.st;
  // The problem the form handed on; a run that starts here reads the record.
  const StageProblem problem = ctx.handedProblem
                                   ? StageProblem(*std::exchange(ctx.handedProblem, {}))
                                   : StageProblemFromRecord(st);
  // More than three positions are solved by the core as a whole.
  if (problem.leftKnown && problem.rightKnown && problem.problem.positionCount() > 3)
    PositionsReport(ctx, problem.problem);
  Guesses guesses;
  bool needGuesses = !StartsDirectly(ctx, problem, guesses);
  LastTry last = LastTryFromRecord(st);
  for (;;) {
    if (needGuesses) {
      GuessScreen(ctx, problem, last);
      guesses = ReadGuesses(ctx, problem, last);
    }
    const SolveRun run = SolveSides(ctx, problem, guesses);
    last = LastTryOf(run);
    // After a failure every case goes through the guesses.
    needGuesses = true;
    if (run.notConverged) continue;
    if (run.zeroDeterminant) ShowSingularMessage(ctx, run);
    if (const SideSolve* side = Unsolvable(run))
      ShowUnsolvableMessage(ctx, run, UnsolvableMessage(st, problem, *side));
    TransferTo(kStageAnimate12);
  }
}

}  // namespace kynex::solve
