// The solver's main flow: direct starts, the way back to the guesses after a
// failure, the singular system and the transfers.
#include <gtest/gtest.h>

#include <limits>

#include "solve/solver_steps.h"
#include "tests/solve/solve_problems.h"
#include "tests/support/screen_text.h"

namespace kynex::solvetest {
namespace {

const std::array<Pose, 4> kPoses = {Pose{}, Pose{{0, 0}, 0}, Pose{{2, 1}, 30}, Pose{{3, 3}, 70}};
const Vec kLeftPinInBody{1, 2}, kRightPinInBody{4, -1};

Problem Linkage(int caseNumber) {
  Problem p;
  p.caseNumber = caseNumber;
  p.poses = kPoses;
  p.leftPivot = PivotFor(p, kLeftPinInBody);
  p.rightPivot = PivotFor(p, kRightPinInBody);
  return p;
}

const std::vector<Stage> kSolvedStages = {kStageSolve, kStageAnimate12};
const std::vector<Stage> kBackStages = {kStageSolve, kStageDefine};

bool ShowsGuessScreen(const test::Shot& shot) {
  return shot.text(23, 1, 18) == "Hit F1 to continue";
}

TEST(MainFlowTest, CaseOneSolvesFromTheBodyPointWithoutAskingForGuesses) {
  const ScriptRun run = RunSolver(Linkage(1), "shot report\nkey a\n");
  EXPECT_EQ(run.stagesStarted, kSolvedStages);
  const test::Shot& shot = run.shots.at("report");
  EXPECT_FALSE(ShowsGuessScreen(shot));
  EXPECT_EQ(shot.rows[0], std::string(80, ' '));
  EXPECT_EQ(shot.mode, 0);
  EXPECT_EQ(run.st.guessLeftX, kPoses[1].at.x);
  EXPECT_EQ(run.st.guessRightY, kPoses[1].at.y);
  EXPECT_EQ(run.st.zeroDeterminant, 0);
  EXPECT_EQ(run.st.notConverged, 0);
}

// A pivot whose squared distances overflow: no guess can place the pin in
// double precision, so the solver says so instead of asking for guesses,
// and goes back to the form the way a singular system does.
TEST(MainFlowTest, ASideBeyondDoublePrecisionGoesBackToTheForm) {
  Problem p = Linkage(1);
  p.leftPivot = {1e200, 0};
  const ScriptRun run = RunSolver(p, "shot message\nkey a\nshot after\n");
  EXPECT_EQ(run.stagesStarted, kBackStages);
  const test::Shot& message = run.shots.at("message");
  // The left side started (its count is where it stopped), the right side
  // never, and nobody asks for guesses: the message in magenta, then the key.
  EXPECT_TRUE(test::ScreenShows(message.rows, 12, 1, 80, R"(
Now solving left side)"));
  EXPECT_EQ(message.text(13, 5, 11), "Iteration #");
  EXPECT_TRUE(test::ScreenShows(message.rows, 22, 1, 80, R"(

 Left side is ill-conditioned: no guess can place its pin; check your data.
Hit any key to continue
)"));
  EXPECT_TRUE(test::ShowsInColours(
      message, 23, 2, "Left side is ill-conditioned: no guess can place its pin; check your data.",
      5, 0));
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(run.st.rightMovingPoint[i], 0);
  EXPECT_EQ(run.st.notConverged, 0);
  EXPECT_EQ(run.shots.at("after").text(24, 1, 24), "     please wait        ");
  EXPECT_EQ(run.st.goBack, 1);
  EXPECT_EQ(run.st.zeroDeterminant, 0);
}

// After a solve whose right side did not converge (the record as that solve
// left it: the left pin solved, the flags set), the guess screen shows only
// the slider field, and the left side starts again from the pin it
// converged to, with no step.
TEST(MainFlowTest, CaseTwoAfterARightFailureRestartsTheLeftFromItsPin) {
  Problem p = Linkage(2);
  p.rightType = "2";
  p.rightValue = "-1";
  const Vec leftPin = Place(kPoses[1], kLeftPinInBody);
  const ScriptRun run =
      RunSolver(p, "shot guesses\ntype 4.4\nkey F1\nkey a\n", [&](SharedState& st) {
        st.notConverged = 1;
        st.failedSide = 2;
        for (int i = 1; i <= 3; ++i) {
          const Vec pin = Place(p.poses[i], kLeftPinInBody);
          st.leftMovingPoint[2 * i - 1] = pin.x;
          st.leftMovingPoint[2 * i] = pin.y;
          st.rightMovingPoint[2 * i - 1] = 1e9;
        }
      });
  EXPECT_EQ(run.stagesStarted, kSolvedStages) << run.error;
  EXPECT_TRUE(test::ScreenShows(
      run.shots.at("guesses").rows, 7, 1,
      GuessBlocks(nullptr, "Position of right slider ", {false, false, false, true})));

  EXPECT_NEAR(run.st.guessLeftX, leftPin.x, 1e-12);
  EXPECT_NEAR(run.st.guessLeftY, leftPin.y, 1e-12);
  EXPECT_NEAR(run.st.leftMovingPoint[1], run.st.guessLeftX, 1e-12);
  EXPECT_NEAR(run.st.leftMovingPoint[2], run.st.guessLeftY, 1e-12);
  ExpectSolvedGeometry(run.st, p);
}

// A left slider whose type selects no equation cannot converge; the right
// side is not attempted in that solve.
TEST(MainFlowTest, LeftFailureNeverStartsTheRightSide) {
  Problem p = Linkage(3);
  p.leftType = "4";
  p.leftValue = "4";
  const ScriptRun run = RunSolver(p, "key F1\nshot failed\nkey a\nshot guesses\n");
  const test::Shot& failed = run.shots.at("failed");
  EXPECT_TRUE(test::ScreenShows(failed.rows, 12, 1, 34, R"(
Solution did not converge,
try new guesses.)"));
  EXPECT_EQ(failed.text(12, 40, 40), std::string(40, ' '));
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(run.st.rightMovingPoint[i], 0);
  EXPECT_EQ(run.st.failedSide, 1);
  EXPECT_EQ(run.st.notConverged, 1);
  // A failed left slider does not bring the right link end onto the screen.
  // Its type names no coordinate, so the block has no field.
  EXPECT_TRUE(test::ScreenShows(
      run.shots.at("guesses").rows, 7, 1,
      GuessBlocks("Position of left slider ", nullptr, {false, false, false, false})));
}

TEST(MainFlowTest, CaseFourWithOneGuideAngleAsksOnlyForTheOtherSlider) {
  Problem p = Linkage(4);
  p.leftType = "3";
  p.leftValue = "4";
  p.rightType = "1";
  p.rightValue = "20";
  const ScriptRun run = RunSolver(p, "shot guesses\ntype -2.6\nkey F1\nkey a\n");
  EXPECT_EQ(run.stagesStarted, kSolvedStages) << run.error;
  EXPECT_TRUE(test::ScreenShows(
      run.shots.at("guesses").rows, 7, 1,
      GuessBlocks("Position of left slider ", nullptr, {true, false, false, false})));
  ExpectSolvedGeometry(run.st, p);
}

TEST(MainFlowTest, CaseFourWithTwoGuideAnglesSolvesAtOnce) {
  Problem p = Linkage(4);
  p.leftValue = "20";
  p.rightValue = "-35";
  const ScriptRun run = RunSolver(p, "shot report\nkey a\n");
  EXPECT_EQ(run.stagesStarted, kSolvedStages);
  EXPECT_FALSE(ShowsGuessScreen(run.shots.at("report")));
  ExpectSolvedGeometry(run.st, p);
}

// Body positions 2 and 3 the same: both residuals are one equation.
TEST(MainFlowTest, SingularSystemTellsTheUserAndGoesBackToTheForm) {
  Problem p = Linkage(1);
  p.poses[3] = p.poses[2];
  const ScriptRun run = RunSolver(p, "shot message\nkey a\nshot after\n");
  EXPECT_EQ(run.stagesStarted, kBackStages);
  const test::Shot& message = run.shots.at("message");
  // The singular side is not reported: it stopped before its first step.
  EXPECT_TRUE(test::ScreenShows(message.rows, 12, 1, 80, R"(
Now solving left side
    Iteration #  0)"));
  EXPECT_TRUE(test::ShowsInColours(message, 12, 1, "Now solving left side", 3, 0));
  EXPECT_TRUE(test::ScreenShows(message.rows, 22, 1, 80, R"(

 Determinate is zero!!!!      check your data.
Hit any key to continue
)"));
  EXPECT_TRUE(
      test::ShowsInColours(message, 23, 2, "Determinate is zero!!!!      check your data.", 5, 0));
  EXPECT_EQ(run.shots.at("after").text(24, 1, 24), "     please wait        ");
  EXPECT_EQ(run.st.goBack, 1);
  EXPECT_EQ(run.st.zeroDeterminant, 0);
}

// The fixed point of the displacement from position 1 to 2 as the right
// pivot makes the right side's first equation vanish. A quarter turn about
// (1, 1) keeps every number exact, so the equation is zero to the last bit
// and the step system singular. The left side takes one step; the right
// side's count goes on from there.
TEST(MainFlowTest, RightSideCountsOnFromTheLeftSide) {
  Problem p = Linkage(1);
  p.poses[2] = {{2, 0}, 90};
  p.leftPivot = PivotFor(p, kLeftPinInBody);
  p.rightPivot = {1, 1};
  ASSERT_NEAR(Distance(Carry(p.poses[1], p.poses[2], p.rightPivot), p.rightPivot), 0, 1e-15);

  const ScriptRun run = RunSolver(p, "shot message\nkey a\n");
  EXPECT_EQ(run.stagesStarted, kBackStages);
  const test::Shot& message = run.shots.at("message");
  EXPECT_EQ(message.text(12, 1, 16), "Left link length");
  EXPECT_EQ(message.text(12, 40, 33), "Now solving right side of linkage");
  EXPECT_EQ(message.text(13, 40, 11), "Iteration #");
  EXPECT_EQ(message.text(13, 52, 3), " 1 ");
  EXPECT_EQ(message.text(23, 1, 24), " Determinate is zero!!!!");
  EXPECT_EQ(run.st.goBack, 1);
}

// A slider type no equation belongs to ends in the non-convergence message.
TEST(MainFlowTest, ResidualsThatAreNotNumbersAskForNewGuesses) {
  Problem p;
  p.caseNumber = 2;
  p.poses = kPoses;
  p.leftPivot = PivotFor(p, kLeftPinInBody);
  p.rightType = "4";
  p.rightValue = "1";
  const ScriptRun run = RunSolver(p, "type 3\nkey F1\nshot failed\nkey a\nshot guesses\n");
  EXPECT_TRUE(run.error.empty()) << run.error;
  const test::Shot& failed = run.shots.at("failed");
  EXPECT_EQ(failed.text(12, 1, 16), "Left link length");
  EXPECT_TRUE(test::ScreenShows(failed.rows, 12, 40, 34, R"(
Solution did not converge,
try new guesses.)"));
  EXPECT_EQ(run.st.notConverged, 1);
  EXPECT_EQ(run.st.failedSide, 2);
  EXPECT_EQ(run.st.zeroDeterminant, 0);
  EXPECT_TRUE(ShowsGuessScreen(run.shots.at("guesses")));
}

// Position 2 only moves up: a pin at X = 1 keeps X = 1 from position 1 to 2,
// an upright guide, where a slope is infinite at every guess. The guide
// through the pin's three positions is found all the same.
TEST(MainFlowTest, AnUprightGuideOfAGivenXIsFound) {
  Problem p;
  p.caseNumber = 2;
  p.poses = {Pose{}, Pose{{0, 0}, 0}, Pose{{0, 5}, 0}, Pose{{3, 2}, 40}};
  p.leftPivot = PivotFor(p, kLeftPinInBody);
  p.rightType = "2";
  p.rightValue = "1";
  // The third position must lie on x = 1 too: the pin (1, y) carried by the
  // turn of 40 degrees about the body point and the shift (3, 2).
  const double c = std::cos(40 * kExactDegree), s = std::sin(40 * kExactDegree);
  const double y = (1 - 3 - c) / -s;
  ASSERT_NEAR(Carry(p.poses[1], p.poses[3], {1, y}).x, 1, 1e-12);
  const ScriptRun run = RunSolver(p, "type 3\nkey F1\nkey a\n");
  EXPECT_EQ(run.stagesStarted, kSolvedStages) << run.error;
  EXPECT_NEAR(run.st.rightMovingPoint[2], y, 1e-12);
  for (int i = 1; i <= 3; ++i) EXPECT_NEAR(run.st.rightMovingPoint[2 * i - 1], 1, 1e-12) << i;
  EXPECT_NEAR(run.st.rightGuideAngle, kPi / 2, kAngleTol);
}

TEST(MainFlowTest, EscOnTheGuessScreenGoesBackToTheFormAtOnce) {
  Problem p = Linkage(2);
  p.rightType = "3";
  p.rightValue = "1";
  const ScriptRun run = RunSolver(p, "type 12\nkey Esc\nshot after\n");
  EXPECT_EQ(run.stagesStarted, kBackStages);
  EXPECT_EQ(run.st.goBack, 0);
  EXPECT_EQ(run.beeps, 0);
  const test::Shot& after = run.shots.at("after");
  EXPECT_TRUE(ShowsGuessScreen(after));
  EXPECT_EQ(after.text(21, 1, 80), std::string(80, ' '));
}

}  // namespace
}  // namespace kynex::solvetest
