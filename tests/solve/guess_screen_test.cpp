// The starting-guess screen: blocks and fields by case, the cursor, the
// arrows, the refusals and what the guesses read back as.
#include <gtest/gtest.h>

#include "solve/solver_steps.h"
#include "tests/solve/solve_problems.h"
#include "tests/support/screen_text.h"

namespace kynex::solvetest {
namespace {

const std::array<Pose, 4> kPoses = {Pose{}, Pose{{0, 0}, 0}, Pose{{2, 1}, 30}, Pose{{3, 3}, 70}};

Problem Sliders(int caseNumber, const char* leftType, const char* rightType) {
  Problem p;
  p.caseNumber = caseNumber;
  p.poses = kPoses;
  p.leftPivot = PivotFor(p, {1, 2});
  p.rightPivot = PivotFor(p, {4, -1});
  p.leftType = leftType;
  p.rightType = rightType;
  p.leftValue = leftType == std::string("1") ? "20" : "4";
  p.rightValue = rightType == std::string("1") ? "-35" : "-1";
  return p;
}

// Runs only the guess screen and the read-back, as after a solve with
// these flags.
ScriptRun RunGuesses(const Problem& p, const std::string& script, int notConverged = 0,
                     int failedSide = 0) {
  return RunSolver(
      p, script,
      [=](SharedState& st) {
        st.notConverged = static_cast<int16>(notConverged);
        st.failedSide = static_cast<int16>(failedSide);
      },
      [](Context& ctx) {
        const solve::StageProblem problem = solve::StageProblemFromRecord(ctx.st);
        solve::GuessScreen(ctx, problem, solve::LastTryFromRecord(ctx.st));
        solve::ReadGuesses(ctx, problem, solve::LastTryFromRecord(ctx.st));
      });
}

TEST(GuessScreenTest, ExplanationAndKeyLine) {
  const ScriptRun run = RunGuesses(Sliders(2, "1", "2"), "shot s\n");
  const test::Shot& s = run.shots.at("s");
  EXPECT_EQ(s.mode, 0);
  // The explanation, the right slider's block with its one field, and the
  // key line; row 11 (the slider's solutions) has tests of its own.
  EXPECT_TRUE(test::ScreenShows(s.rows, 1, 1, 80, R"(
The locus of all possible slider guide locations is a circle. Thus if one
coordinate of the slider position is specfied, there are two possible values
of the other coordinate. The descriptive equations are solved numerically,
using a starting guess. You must use different guesses to find both
solutions. Unfortunately, there is also a non-usefull solution at infinity.

                                        Position of right slider
                                        when body is in position #1
                                                            Y Coords
                                                            ?)"));
  EXPECT_TRUE(test::ScreenShows(s.rows, 12, 1, 80, std::string(11, '\n') + R"(
Hit F1 to continue                                    Hit ESC to abort

)"));
  // The texts in cyan, the block's labels in light grey, its field blue on
  // light cyan, all others on black.
  EXPECT_TRUE(test::ColoursShow(s, 1, 1, R"(
CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCC
CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCC
CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCC
CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCC
CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCC

                                        WWWWWWWWWWWWWWWWWWWWWWWWW
                                        WWWWWWWWWWWWWWWWWWWWWWWWWWW
                                                            WWWWWWWW
                                                            FFFFFFFF)",
                                {{'C', {3, 0}}, {'W', {7, 0}}, {'F', {1, 11}}}));
  EXPECT_TRUE(test::ColoursShow(
      s, 23, 1, "CCCCCCCCCCCCCCCCCC                                    CCCCCCCCCCCCCCCC",
      {{'C', {3, 0}}}));
  EXPECT_TRUE(s.cell(10, 61).blink);
  EXPECT_FALSE(s.cell(10, 68).blink);
}

TEST(GuessScreenTest, BlocksFieldsAndCursorByCase) {
  struct Case {
    int caseNumber;
    const char *leftType, *rightType;
    int notConverged, failedSide;
    const char* leftTitle;   // at (7, 1), or nullptr
    const char* rightTitle;  // at (7, 41), or nullptr
    std::array<bool, 4> fields;
    int cursorCol;
  };
  const char* leftLink = "Position of left link end ";
  const char* rightLink = "Position of right link end ";
  const char* leftSlider = "Position of left slider ";
  const char* rightSlider = "Position of right slider ";
  const Case cases[] = {
      {1, "1", "1", 1, 1, leftLink, rightLink, {true, true, true, true}, 1},
      {2, "1", "1", 1, 2, nullptr, rightSlider, {false, false, true, true}, 41},
      {2, "1", "2", 0, 0, nullptr, rightSlider, {false, false, false, true}, 61},
      {2, "1", "3", 1, 1, leftLink, rightSlider, {true, true, true, false}, 41},
      {3, "1", "1", 1, 1, leftSlider, nullptr, {true, true, false, false}, 1},
      {3, "2", "1", 1, 2, leftSlider, rightLink, {false, true, true, true}, 21},
      {3, "3", "1", 0, 0, leftSlider, nullptr, {true, false, false, false}, 1},
      {4, "2", "3", 0, 0, leftSlider, rightSlider, {false, true, true, false}, 21},
      {4, "3", "2", 0, 0, leftSlider, rightSlider, {true, false, false, true}, 1},
      {4, "1", "2", 0, 0, nullptr, rightSlider, {false, false, false, true}, 61},
      {4, "1", "1", 1, 2, nullptr, nullptr, {false, false, false, false}, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "case " << c.caseNumber << " types " << c.leftType << c.rightType << " failed "
                 << c.notConverged << c.failedSide);
    const ScriptRun run = RunGuesses(Sliders(c.caseNumber, c.leftType, c.rightType), "shot s\n",
                                     c.notConverged, c.failedSide);
    const test::Shot& s = run.shots.at("s");
    EXPECT_TRUE(test::ScreenShows(s.rows, 7, 1, GuessBlocks(c.leftTitle, c.rightTitle, c.fields)));
    EXPECT_TRUE(test::ColoursShow(s, 10, 1, FieldColours(c.fields), kFieldLegend));
    EXPECT_EQ(run.st.cursorRow, 10);
    EXPECT_EQ(run.st.cursorCol, c.cursorCol);
    EXPECT_TRUE(s.cell(10, c.cursorCol).blink);
  }
}

// Case 4 is the only one where the arrows move: between the two slider
// fields. Elsewhere they start the field over at its first cell.
TEST(GuessScreenTest, ArrowsMoveOnlyBetweenTheSliderFieldsOfCaseFour) {
  struct Case {
    Problem problem;
    const char* script;
    double SharedState::*guess;
    double value;
    double SharedState::*other;
    double otherValue;
  };
  const Case cases[] = {
      {Sliders(4, "2", "3"), "type 3\nkey Right\ntype 5\nkey F1\n", &SharedState::guessLeftY, 3,
       &SharedState::guessRightX, 5},
      {Sliders(4, "3", "2"), "key KpRight\ntype 6\nkey Left\ntype -1\nkey F1\n",
       &SharedState::guessLeftX, -1, &SharedState::guessRightY, 6},
      {Sliders(2, "1", "2"), "type 12\nkey Left\ntype 3\nkey F1\n", &SharedState::guessRightY, 32,
       &SharedState::guessLeftX, 0},
      {Sliders(3, "3", "1"), "type 45\nkey KpRight\ntype 6\nkey F1\n", &SharedState::guessLeftX, 65,
       &SharedState::guessRightX, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const ScriptRun run = RunGuesses(c.problem, c.script);
    EXPECT_TRUE(run.error.empty()) << run.error;
    EXPECT_EQ(run.st.*c.guess, c.value);
    EXPECT_EQ(run.st.*c.other, c.otherValue);
    EXPECT_EQ(run.beeps, 0);
  }
}

TEST(GuessScreenTest, RefusedEntriesAreReportedOnTheirField) {
  struct Case {
    const char* typed;
    const char* message;
  };
  const Case cases[] = {
      {"", "This entry is blank."},
      {"1-5", "This entry has a minus sign in the wrong place."},
      {"1.2.3", "This entry has more than one decimal point."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::string typed = *c.typed ? std::string("type ") + c.typed + "\n" : "";
    const ScriptRun run = RunGuesses(Sliders(2, "1", "2"), typed + "key F1\nshot refused\n");
    const test::Shot& s = run.shots.at("refused");
    // Said in yellow under the fields, the way on in light magenta.
    EXPECT_TRUE(test::ScreenShows(s.rows, 21, 1, 80, std::string(9, ' ') + c.message + R"(

    Hit the F1 key to save when finished with changes.)"));
    EXPECT_TRUE(test::ShowsInColours(s, 21, 10, c.message, 14, 0));
    EXPECT_TRUE(test::ShowsInColours(s, 23, 5, "Hit the F1 key to save when finished with changes.",
                                     13, 0));
    EXPECT_EQ(run.beeps, 2);
    EXPECT_EQ(run.st.cursorCol, 61);
    EXPECT_TRUE(s.cell(10, 61).blink);
    EXPECT_EQ(run.st.guessDone, 0);
  }
}

// After a refusal the next F1 reads every field again from the first; the
// highlight lands on the first refused field.
TEST(GuessScreenTest, RefusalLeadsThroughTheFieldsOfCaseOne) {
  const ScriptRun run =
      RunGuesses(Sliders(1, "1", "1"),
                 "type 1\nkey F1\nshot first\ntype 2\nkey F1\nshot second\ntype -3\nkey F1\n"
                 "type 4.5\nkey F1\n",
                 1, 1);
  const test::Shot& first = run.shots.at("first");
  EXPECT_EQ(first.text(21, 10, 20), "This entry is blank.");
  EXPECT_TRUE(first.cell(10, 21).blink);
  EXPECT_FALSE(first.cell(10, 1).blink);
  EXPECT_TRUE(run.shots.at("second").cell(10, 41).blink);
  EXPECT_EQ(run.beeps, 6);
  EXPECT_EQ(run.st.guessLeftXText, "1      ");
  EXPECT_EQ(run.st.guessLeftYText, "2      ");
  EXPECT_EQ(run.st.guessRightXText, "-3     ");
  EXPECT_EQ(run.st.guessRightYText, "4.5    ");
  EXPECT_EQ(run.st.guessLeftX, 1);
  EXPECT_EQ(run.st.guessLeftY, 2);
  EXPECT_EQ(run.st.guessRightX, -3);
  EXPECT_EQ(run.st.guessRightY, 4.5);
  EXPECT_EQ(run.st.notConverged, 0);
}

// Fields the screen does not show read as blanks and give 0; texts not read
// in this pass keep their contents and are converted again.
TEST(GuessScreenTest, AllFourGuessesAreConvertedFromTheirTexts) {
  const ScriptRun run = RunSolver(
      Sliders(4, "2", "1"), "type 1.5\nkey F1\n",
      [](SharedState& st) {
        st.guessRightXText = "-7.25  ";
        st.guessRightYText = "?      ";
      },
      [](Context& ctx) {
        const solve::StageProblem problem = solve::StageProblemFromRecord(ctx.st);
        solve::GuessScreen(ctx, problem, solve::LastTryFromRecord(ctx.st));
        solve::ReadGuesses(ctx, problem, solve::LastTryFromRecord(ctx.st));
        ctx.con.PollKey();
      });
  EXPECT_EQ(run.st.guessLeftYText, "1.5    ");
  EXPECT_EQ(run.st.guessLeftY, 1.5);
  EXPECT_EQ(run.st.guessRightX, -7.25);
  EXPECT_EQ(run.st.guessRightY, 0);

  const ScriptRun shown = RunGuesses(Sliders(2, "1", "3"), "type 8\nkey F1\n");
  EXPECT_EQ(shown.st.guessLeftXText, "       ");
  EXPECT_EQ(shown.st.guessLeftX, 0);
  EXPECT_EQ(shown.st.guessRightX, 8);
}

// Once read, the field loses its highlight, the traps of the screen are
// disarmed, and the solve writes below the fields.
TEST(GuessScreenTest, ReadGuessesRestoresTheFieldColours) {
  const ScriptRun report = RunSolver(Sliders(2, "1", "2"), "type 4.4\nkey F1\nshot report\n");
  const test::Shot& s = report.shots.at("report");
  EXPECT_TRUE(test::ShowsInColours(s, 10, 61, "4.4     ", 1, 11));
  EXPECT_FALSE(s.cell(10, 61).blink);
  EXPECT_EQ(s.text(12, 40, 18), "Right Slider Angle");
  EXPECT_EQ(report.st.guessRightY, 4.4);
}

// The screen's traps end with it: in the report's key wait, Esc and the
// arrows are keys like any other.
TEST(GuessScreenTest, ScreenTrapsAreDisarmedForTheSolve) {
  for (const char* key : {"Esc", "Left", "KpRight", "Backspace"}) {
    SCOPED_TRACE(key);
    const ScriptRun run =
        RunSolver(Sliders(2, "1", "2"), std::string("type 4.4\nkey F1\nkey ") + key + "\n");
    EXPECT_TRUE(Reached(run, kStageAnimate12));
    EXPECT_FALSE(Reached(run, kStageDefine));
  }
}

}  // namespace
}  // namespace kynex::solvetest
