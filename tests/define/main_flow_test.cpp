// The spine of the definition stage: first start against a return, the
// display check, and F10 from anywhere.
#include <gtest/gtest.h>

#include "tests/define/define_runs.h"
#include "tests/support/screen_text.h"

namespace kynex {
namespace {

using define_test::DefineOnly;
using test::ScreenHas;

TEST(MainFlow, AFirstStartClearsTheRecordAndShowsTheTitle) {
  test::RunOptions o = DefineOnly();
  o.setup = [](SharedState& st) {
    st.currentFileName = "left over";
    st.bodyPose[1][1] = 7;
    st.leftMovingPoint[3] = 2;
    st.pi = 3;
  };
  const test::ScriptRun run = test::RunScript("shot title\nkey F10\n", o);
  EXPECT_EQ(run.exitCode, 0) << run.error;
  EXPECT_EQ(run.st.currentFileName, "");
  EXPECT_EQ(run.st.bodyPose[1][1], 0);
  EXPECT_EQ(run.st.leftMovingPoint[3], 0);
  EXPECT_EQ(run.st.pi, 0);
  EXPECT_EQ(run.st.bodyText[2][kAngle], "?      ");
  EXPECT_EQ(run.st.leftSliderTypeText, "1");
  EXPECT_EQ(run.st.openedExisting, "0");
  EXPECT_EQ(run.st.displayKind, kDisplayEga);
  EXPECT_EQ(run.st.cursorRow, 6);
  EXPECT_EQ(run.st.cursorCol, 20);
  ASSERT_TRUE(run.shots.count("title"));
  EXPECT_TRUE(ScreenHas(run.shots.at("title"), "Four bar linkage synthesis program"));
}

TEST(MainFlow, TheTwoColourDisplayIsAcceptedWhenTheOtherIsMissing) {
  test::RunOptions o = DefineOnly();
  o.display = DisplayKind::Cga;
  const test::ScriptRun run = test::RunScript("key F10\n", o);
  EXPECT_EQ(run.exitCode, 0) << run.error;
  EXPECT_EQ(run.st.displayKind, kDisplayCga);
  EXPECT_EQ(run.st.modeAccepted, 1);
}

TEST(MainFlow, WithoutAnyGraphicsModeTheProgramSaysSoAndEnds) {
  test::RunOptions o = DefineOnly();
  o.display = DisplayKind::TextOnly;
  const test::ScriptRun run = test::RunScript("key F10\n", o);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.st.modeAccepted, 0);
  EXPECT_TRUE(test::ScreenShows(run.last.rows, 1, 1, R"(
 This program requires either CGA or EGA graphics
 Your computer does not support either of these modes
 This program can not be run)"));
}

TEST(MainFlow, AReturnKeepsTheRecordAndSkipsTheTitle) {
  const std::string folder = test::TempFolder();
  // The problem the solver gave back: one saved case-1 data file.
  test::RunOptions o = DefineOnly();
  o.folder = folder;
  const test::ScriptRun saved = test::RunScript(
      "key x\ntype y\ntype first\nkey Enter\ntype x\ntype 1\n"
      "type 1\nkey Right\ntype 2\nkey Right\ntype 3\n"
      "key Down\ntype 4\nkey Left\ntype 5\nkey Left\ntype 6\n"
      "key Down\ntype 7\nkey Right\ntype 8\nkey Right\ntype 9\n"
      "key Left\nkey Left\nkey Down\nkey Left\n"
      "type 10\nkey Right\ntype 11\nkey Right\ntype 12\nkey Right\ntype 13\n"
      "key F1\nkey F10\n",
      o);
  ASSERT_EQ(saved.exitCode, 0) << saved.error;

  o.setup = [](SharedState& st) {
    st.goBack = 1;
    st.currentFileName = "first.kyx";
    st.leftMovingPoint[1] = 42;
  };
  const test::ScriptRun run = test::RunScript("shot form\nkey F10\n", o);
  EXPECT_EQ(run.exitCode, 0) << run.error;
  EXPECT_EQ(run.st.leftMovingPoint[1], 42);
  ASSERT_TRUE(run.shots.count("form"));
  // Straight to the form of the saved problem, nothing of the title on it.
  EXPECT_TRUE(test::ScreenShows(run.shots.at("form").rows, 1, 1, 80, R"(

    Linkage Case # 1  link - link - link style


    Body Position  X Coords.      Y Coords.      Angle
           #1      1              2              3
           #2      6              5              4
           #3      7              8              9


    Left Fixed Pivot Point        Right Fixed Pivot Point
    X Coords.      Y Coords.      X Coords.      Y Coords.
    10             11             12             13







     Select item using cursor keys, then enter desired values.
                         Hit ESC to abort
     Hit the F1 key to save when finished with changes.
     F2 map of a pivot or slider value    F3 positions 4 and 5    F4 search
)"));
  EXPECT_EQ(run.st.cursorRow, 6);
  EXPECT_EQ(run.st.cursorCol, 20);
}

// The arrows stay trapped on every screen, so the form's cursor can be left on
// a field the next case does not show; it must still be able to move away.
TEST(MainFlow, ACursorLeftOnAFieldTheCaseDoesNotShowCanLeaveIt) {
  test::RunOptions o = DefineOnly();
  const test::ScriptRun run = test::RunScript(
      "key x\ntype y\ntype first\nkey Enter\nkey x\ntype 1\nkey Esc\n"
      "key Down\nkey Down\nkey Down\n"  // on the title: down to the case-1 pivot at 13,20
      "key x\ntype y\ntype second\nkey Enter\nkey x\ntype 4\n"
      "key Up\ntype 5\nshot form\nkey F10\n",
      o);
  ASSERT_EQ(run.exitCode, 0) << run.error;
  EXPECT_EQ(run.st.caseNumber, 4);
  EXPECT_EQ(run.st.cursorRow, 8);
  EXPECT_EQ(run.st.cursorCol, 20);
  ASSERT_TRUE(run.shots.count("form"));
  EXPECT_EQ(run.shots.at("form").text(8, 20, 7), "5      ");
}

}  // namespace
}  // namespace kynex
