// The starting-guess screen: where the iteration of each side starts, as the
// position of its link end or slider pin when the body is in position 1.
#include <charconv>
#include <string>
#include <vector>

#include "common/console.h"
#include "common/field_editor.h"
#include "common/numeric_value.h"
#include "solve/solver_steps.h"

namespace kynex::solve {

namespace kin = kinematics;

namespace {

constexpr const char* kExplanation[5] = {
    "The locus of all possible slider guide locations is a circle. Thus if one",
    "coordinate of the slider position is specfied, there are two possible values",
    "of the other coordinate. The descriptive equations are solved numerically,",
    "using a starting guess. You must use different guesses to find both",
    "solutions. Unfortunately, there is also a non-usefull solution at infinity.",
};
constexpr const char* kKeyLine =
    "Hit F1 to continue                                    Hit ESC to abort";
constexpr const char* kLeftLinkEnd = "Position of left link end ";
constexpr const char* kRightLinkEnd = "Position of right link end ";
constexpr const char* kLeftSlider = "Position of left slider ";
constexpr const char* kRightSlider = "Position of right slider ";
constexpr const char* kInPosition1 = "when body is in position #1";
constexpr const char* kXLabel = "X Coords";
constexpr const char* kYLabel = "Y Coords";
constexpr const char* kEmptyField = "?       ";

constexpr int kFieldRow = 10;
// First columns of the four fields.
constexpr int kLeftX = 1;
constexpr int kLeftY = 21;
constexpr int kRightX = 41;
constexpr int kRightY = 61;

// Which of a side's two fields a block shows.
struct Fields {
  bool x = false;
  bool y = false;
};

Fields BothFields() { return {true, true}; }

// A slider of type 2 or 3 has one coordinate given; only the other is asked.
Fields SliderFields(std::optional<kin::SideKind> type) {
  if (type == kin::SideKind::GuideAngle) return BothFields();
  if (type == kin::SideKind::PinX) return {false, true};
  if (type == kin::SideKind::PinY) return {true, false};
  return {};
}

// Draws a block (title, labels and fields) in the left or right half and
// returns its first field's column, or 0 when it shows no field.
int ShowBlock(Console& con, int side, const char* title, Fields fields) {
  const int xCol = side == kLeftSide ? kLeftX : kRightX;
  const int yCol = side == kLeftSide ? kLeftY : kRightY;
  con.SetColor(colour::kLightGrey, colour::kBlack);
  con.Locate(7, xCol);
  con.PrintText(title, true);
  con.Locate(8, xCol);
  con.PrintText(kInPosition1, true);
  if (fields.x) {
    con.Locate(9, xCol);
    con.PrintText(kXLabel, true);
  }
  if (fields.y) {
    con.Locate(9, yCol);
    con.PrintText(kYLabel, true);
  }
  con.SetColor(kFieldFg, kFieldBg);
  if (fields.x) {
    con.Locate(kFieldRow, xCol);
    con.PrintText(kEmptyField, false);
  }
  if (fields.y) {
    con.Locate(kFieldRow, yCol);
    con.PrintText(kEmptyField, false);
  }
  return fields.x ? xCol : fields.y ? yCol : 0;
}

// Below a slider's field, every real solution of a pin-coordinate slider,
// so that either can be typed as the guess.
constexpr int kSolutionsRow = 11;
constexpr std::size_t kHalfWidth = 39;

int ShowSliderBlock(Context& ctx, const StageProblem& problem, int side) {
  const int col = ShowBlock(ctx.con, side, side == kLeftSide ? kLeftSlider : kRightSlider,
                            SliderFields(problem.sliderKind(side)));
  const std::string solutions = SolutionsLine(problem, side, kHalfWidth);
  if (!solutions.empty()) {
    ctx.con.SetColor(colour::kCyan, colour::kBlack);
    ctx.con.Locate(kSolutionsRow, side == kLeftSide ? kLeftX : kRightX);
    ctx.con.PrintText(solutions, false);
  }
  return col;
}

bool HasGivenCoordinate(std::optional<kin::SideKind> type) {
  return type == kin::SideKind::PinX || type == kin::SideKind::PinY;
}

// The arrows move between the two slider fields of case 4 only; elsewhere
// they just start the current field over.
void ArrowLeft(Context& ctx, const StageProblem& problem) {
  SharedState& st = ctx.st;
  st.cursorMoved = 1;
  if (problem.problem.caseNumber != 4) return;
  const std::optional<kin::SideKind> type = problem.sliderKind(kLeftSide);
  if (type == kin::SideKind::PinX) st.cursorCol = kLeftY;
  if (type == kin::SideKind::PinY) st.cursorCol = kLeftX;
}

void ArrowRight(Context& ctx, const StageProblem& problem) {
  SharedState& st = ctx.st;
  st.cursorMoved = 1;
  if (problem.problem.caseNumber != 4) return;
  const std::optional<kin::SideKind> type = problem.sliderKind(kRightSide);
  if (type == kin::SideKind::PinX) st.cursorCol = kRightY;
  if (type == kin::SideKind::PinY) st.cursorCol = kRightX;
}

void RunGuessEditor(Context& ctx) {
  FieldScreen screen;
  screen.stopFlags = {&SharedState::guessDone};
  screen.armKeys = {kTrapF1, kUserKeyBackspace, kUserKeyEsc};
  screen.selectTextMode = false;
  EditFields(ctx, screen);
}

// A number as text that reads back as the same number (no exponent, which
// the text conversion would not read).
std::string TextForm(double value) {
  char buffer[400];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  std::string text(buffer, result.ptr);
  return value < 0 ? text : " " + text;
}

struct GuessField {
  int col;
  std::string SharedState::*text;
};

const GuessField kLeftXField{kLeftX, &SharedState::guessLeftXText};
const GuessField kLeftYField{kLeftY, &SharedState::guessLeftYText};
const GuessField kRightXField{kRightX, &SharedState::guessRightXText};
const GuessField kRightYField{kRightY, &SharedState::guessRightYText};

void AddSide(std::vector<GuessField>& order, int side, Fields fields) {
  if (fields.x) order.push_back(side == kLeftSide ? kLeftXField : kRightXField);
  if (fields.y) order.push_back(side == kLeftSide ? kLeftYField : kRightYField);
}

// The fields read back, in order. A field that is not on screen reads as
// blanks and converts to 0, which serves a crank side as well as any start.
std::vector<GuessField> ReadOrder(const StageProblem& problem, const LastTry& last) {
  std::vector<GuessField> order;
  const std::optional<kin::SideKind> leftType = problem.sliderKind(kLeftSide);
  const std::optional<kin::SideKind> rightType = problem.sliderKind(kRightSide);
  switch (problem.problem.caseNumber) {
    case 1:
      AddSide(order, kLeftSide, BothFields());
      AddSide(order, kRightSide, BothFields());
      break;
    case 2:
      if (!last.gaveUpOn(kRightSide)) AddSide(order, kLeftSide, BothFields());
      AddSide(order, kRightSide, SliderFields(rightType));
      break;
    case 3:
      AddSide(order, kRightSide, BothFields());
      AddSide(order, kLeftSide, SliderFields(leftType));
      break;
    case 4:
      if (HasGivenCoordinate(leftType)) AddSide(order, kLeftSide, SliderFields(leftType));
      if (HasGivenCoordinate(rightType)) AddSide(order, kRightSide, SliderFields(rightType));
      break;
    default:
      break;
  }
  return order;
}

}  // namespace

void GuessScreen(Context& ctx, const StageProblem& problem, const LastTry& last) {
  SharedState& st = ctx.st;
  Console& con = ctx.con;

  const TrapHandler left = [&ctx, problem] { ArrowLeft(ctx, problem); };
  const TrapHandler right = [&ctx, problem] { ArrowRight(ctx, problem); };
  con.TrapKey(kTrapLeft, left);
  con.DefineUserKey(kUserKeyGreyLeft, kFlagGrey, scan::kLeft);
  con.TrapKey(kUserKeyGreyLeft, left);
  con.TrapKey(kTrapRight, right);
  con.DefineUserKey(kUserKeyGreyRight, kFlagGrey, scan::kRight);
  con.TrapKey(kUserKeyGreyRight, right);
  for (int key : {kTrapLeft, kUserKeyGreyLeft, kTrapRight, kUserKeyGreyRight}) con.ArmKey(key);
  con.DefineUserKey(kUserKeyBackspace, kFlagPlain, scan::kBackspace);
  con.TrapKey(kUserKeyBackspace, [&st] { st.backspacePressed = 1; });
  con.ArmKey(kUserKeyBackspace);
  con.DefineUserKey(kUserKeyEsc, kFlagPlain, scan::kEsc);
  con.TrapKey(kUserKeyEsc, [] { TransferTo(kStageDefine); });
  con.ArmKey(kUserKeyEsc);
  con.TrapKey(kTrapF1, [&st] { st.guessDone = 1; });
  con.ArmKey(kTrapF1);

  con.ClearScreen(ClearRegion::GraphicsViewport);
  con.ClearScreen(ClearRegion::TextViewport);
  con.SetScreenMode(kModeText);
  con.SetColor(colour::kCyan, colour::kBlack);
  for (int row = 1; row <= 5; ++row) {
    con.Locate(row, 1);
    con.PrintText(kExplanation[row - 1], true);
  }
  con.Locate(23, 1);
  con.PrintText(kKeyLine, true);

  st.cursorRow = kFieldRow;
  switch (problem.problem.caseNumber) {
    case 1:
      ShowBlock(con, kLeftSide, kLeftLinkEnd, BothFields());
      ShowBlock(con, kRightSide, kRightLinkEnd, BothFields());
      st.cursorCol = kLeftX;
      break;
    case 2:
      if (last.gaveUpOn(kLeftSide)) ShowBlock(con, kLeftSide, kLeftLinkEnd, BothFields());
      if (int col = ShowSliderBlock(ctx, problem, kRightSide))
        st.cursorCol = static_cast<int16>(col);
      break;
    case 3:
      if (last.gaveUpOn(kRightSide)) ShowBlock(con, kRightSide, kRightLinkEnd, BothFields());
      if (int col = ShowSliderBlock(ctx, problem, kLeftSide))
        st.cursorCol = static_cast<int16>(col);
      break;
    case 4:
      // Both blocks may be shown; the cursor starts on the left one.
      if (HasGivenCoordinate(problem.sliderKind(kRightSide)))
        st.cursorCol = static_cast<int16>(ShowSliderBlock(ctx, problem, kRightSide));
      if (HasGivenCoordinate(problem.sliderKind(kLeftSide)))
        st.cursorCol = static_cast<int16>(ShowSliderBlock(ctx, problem, kLeftSide));
      break;
    default:
      break;
  }

  st.lastRow = st.cursorRow;
  st.lastCol = st.cursorCol;
  RunGuessEditor(ctx);
}

Guesses ReadGuesses(Context& ctx, const StageProblem& problem, const LastTry& last) {
  SharedState& st = ctx.st;
  Console& con = ctx.con;
  st.guessDone = 0;
  con.DisarmKey(kUserKeyEsc);
  con.DisarmKey(kUserKeyBackspace);

  // Case 2 after a failure of the right side: the left side starts again
  // from the pin it converged to.
  if (problem.problem.caseNumber == 2 && last.gaveUpOn(kRightSide)) {
    st.guessLeftXText = TextForm(last.leftPin.x);
    st.guessLeftYText = TextForm(last.leftPin.y);
  }
  const std::vector<GuessField> order = ReadOrder(problem, last);
  for (bool refused = true; refused;) {
    refused = false;
    for (const GuessField& field : order) {
      FieldReading reading = ReadBackField(ctx, kFieldRow, field.col, kValueFieldWidth);
      if (reading.verdict != kFieldAccepted) {
        st.cursorRow = kFieldRow;
        st.cursorCol = static_cast<int16>(field.col);
        ReportFieldError(ctx, reading.verdict);
        con.Beep();
        con.ArmKey(kUserKeyBackspace);
        con.ArmKey(kUserKeyEsc);
        RunGuessEditor(ctx);
        st.guessDone = 0;
        refused = true;
        break;
      }
      st.*field.text = reading.text;
    }
  }

  st.guessLeftX = NumericValue(st.guessLeftXText);
  st.guessLeftY = NumericValue(st.guessLeftYText);
  st.guessRightX = NumericValue(st.guessRightXText);
  st.guessRightY = NumericValue(st.guessRightYText);
  RestoreFieldColours(ctx);
  for (int key = kTrapUp; key <= kUserKeyEsc; ++key) con.DisarmKey(key);
  // The failure these guesses answer is over.
  st.notConverged = 0;
  return GuessesFromRecord(st);
}

void RestoreFieldColours(Context& ctx) {
  SharedState& st = ctx.st;
  Console& con = ctx.con;
  con.SetColor(kFieldFg, kFieldBg);
  for (int col = st.cursorCol; col < st.cursorCol + kValueFieldWidth; ++col) {
    if (col < 1 || col > kCols) continue;
    const char code = static_cast<char>(con.ReadCell(st.cursorRow, col));
    con.Locate(st.cursorRow, col);
    con.PrintText(std::string_view(&code, 1), false);
  }
}

}  // namespace kynex::solve
