// The definition stage from the title to the solver, headless, once with a
// new problem and once with one opened from the file list.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "tests/define/define_runs.h"

namespace kynex {
namespace {

namespace fs = std::filesystem;
using define_test::DefineOnly;
using define_test::QuestionScreen;
using test::DataFile;
using test::ReadWholeFile;
using test::ScreenShows;
using test::WriteWholeFile;

namespace kin = kinematics;

// The definition stage, with a solver that keeps the problem it is handed.
test::RunOptions HandingOnTo(std::optional<kin::Problem>& handed) {
  test::RunOptions o = DefineOnly();
  // The stub takes the solver's place in the stage table: it stores the problem and ends the run
  // with exit code 0. It holds `handed` by reference, so the caller's variable must outlive the
  // run.
  o.stages[kStageSolve] = [&handed](Context& ctx) {
    handed = ctx.handedProblem;
    EndProgram(0);
  };
  return o;
}

TEST(WholeRun, ANewProblemFromTheTitleToTheSolver) {
  std::optional<kin::Problem> handed;
  test::RunOptions o = HandingOnTo(handed);
  o.folder = test::TempFolder();
  // The typing snakes through the form so that one arrow key reaches each next field: Down from
  // the angle of #1 lands on the angle of #2, and Left from there goes back to its X. F1 then
  // leads straight to the sketch, without the rename question that an opened file gets.
  const test::ScriptRun run = test::RunScript(
      "shot title\nkey h\nshot help1\nkey x\nshot help2\nkey r\n"
      "shot question\nkey y\ntype Demo.prb\nkey Enter\nkey x\nshot cases\nkey 1\nshot form\n"
      // body positions (#1 X to #3 angle), then the pivots from right Y to left X
      "type 1\nkey Right\ntype 2\nkey Right\ntype 0\nkey Down\ntype 20\nkey Left\ntype 2.5\n"
      "key Left\ntype 1.5\nkey Down\ntype 2\nkey Right\ntype 3\nkey Right\ntype 45\n"
      "key Down\ntype -3\nkey Left\ntype 4\nkey Left\ntype -1\nkey Left\ntype -.5\n"
      "key F1\nshot sketch\nkey n\n",
      o);
  EXPECT_EQ(run.exitCode, 0) << run.error;
  EXPECT_EQ(run.stagesStarted, (std::vector<Stage>{kStageDefine, kStageSolve}));
  // A failed EXPECT does not stop the test, so a missing shot is named here before at() throws on
  // it below.
  for (const char* shot : {"title", "help1", "help2", "question", "cases", "form", "sketch"})
    EXPECT_TRUE(run.shots.count(shot)) << shot;
  EXPECT_TRUE(ScreenShows(run.shots.at("help1").rows, 8, 1, 60, "      HARDWARE REQUIREMENTS"));
  EXPECT_TRUE(ScreenShows(run.shots.at("cases").rows, 1, 1, 60,
                          QuestionScreen("Which Mechanism (case 1, 2, 3, or 4)?")));
  EXPECT_TRUE(ScreenShows(run.shots.at("sketch").rows, 23, 1, 80,
                          "                   Go back and change data? [default = n]"));

  // The saved order is not the order of typing: case, then X, Y and angle of each position, left
  // pivot, right pivot, slider types and slider values, the last four blank here. Number texts are
  // padded to seven characters, so 1.5 gets four blanks. The name typed as Demo.prb is saved as
  // Demo.kyx.
  EXPECT_EQ(ReadWholeFile(o.folder + "/Demo.kyx"),
            DataFile({"1", "1      ", "2      ", "0      ", "1.5    ", "2.5    ", "20     ",
                      "2      ", "3      ", "45     ", "-.5    ", "-1     ", "4      ", "-3     ",
                      " ", " ", "       ", "       "}));
  EXPECT_EQ(ReadWholeFile(o.folder + "/latest"), "\"Demo.kyx\"\r\n");
  // What the solver gets: the numbers of the problem, goBack 0.
  const SharedState& st = run.st;
  EXPECT_EQ(st.caseNumber, 1);
  EXPECT_EQ(st.goBack, 0);
  EXPECT_EQ(st.bodyX(2), 1.5);
  EXPECT_EQ(st.bodyAngle(3), 45);
  EXPECT_EQ(st.leftPivotX(), -0.5);
  EXPECT_EQ(st.rightPivotY(), -3);
  // The body X values 1, 1.5 and 2 lie between the pivots, so the pivots set the width of 4.5 and
  // the scale is 315 / 4.5 = 70.
  EXPECT_EQ(st.sketchScaleX, 315.0 / 4.5);  // x from -0.5 to 4
  // And the same problem typed, as typed.
  ASSERT_TRUE(handed.has_value());
  EXPECT_EQ(handed->caseNumber, 1);
  // Poses count from 0 where the record counts from 1: bodyX(2) above is the X of poses[1] here.
  EXPECT_EQ(handed->poses, (kin::Poses{{{{1, 2}, 0}, {{1.5, 2.5}, 20}, {{2, 3}, 45}}}));
  EXPECT_EQ(handed->positionCount(), 3);
  EXPECT_EQ(handed->left, (kin::Side{kin::SideKind::Crank, {-0.5, -1}, 0}));
  EXPECT_EQ(handed->right, (kin::Side{kin::SideKind::Crank, {4, -3}, 0}));
}

TEST(WholeRun, AProblemFromTheFileListToTheSolver) {
  std::optional<kin::Problem> handed;
  test::RunOptions o = HandingOnTo(handed);
  o.folder = test::TempFolder();
  // After the blank right pivot come the right slider's type 3, the left one's blank type, the
  // right value .5 and the blank left value.
  WriteWholeFile(o.folder + "/SLIDE.KYX",
                 DataFile({"2", "0      ", "0      ", "0      ", "1      ", "0      ", "10     ",
                           "2      ", "1      ", "30     ", "-1     ", "-1     ", "       ",
                           "       ", "3", " ", ".5     ", "       "}));
  fs::copy_file(std::string(KYNEX_SOURCE_DIR) + "/examples/HOOD.kyx", o.folder + "/HOOD.kyx");
  fs::copy_file(std::string(KYNEX_SOURCE_DIR) + "/examples/latest", o.folder + "/latest");
  // The name is typed in lower case and without its extension, and must still find SLIDE.KYX.
  // Enter at the rename question takes the default n and keeps that name.
  const test::ScriptRun run = test::RunScript(
      "key x\nkey n\nshot list\ntype slide\nkey Enter\nshot form\nkey F1\nshot rename\n"
      "key Enter\nshot sketch\nkey x\n",
      o);
  EXPECT_EQ(run.exitCode, 0) << run.error;
  EXPECT_EQ(run.stagesStarted, (std::vector<Stage>{kStageDefine, kStageSolve}));
  // Both files in the list, in columns of 20, the most recent after the
  // prompt.
  EXPECT_TRUE(ScreenShows(run.shots.at("list").rows, 1, 1, 80, R"(

                    This is a list of available data files


HOOD.kyx            SLIDE.KYX

















    Enter Data File Name  [ default: most recent file ]    HOOD.kyx

)"));
  EXPECT_TRUE(ScreenShows(run.shots.at("form").rows, 2, 1, 80,
                          "    Linkage Case # 2  link - link - slider style"));
  EXPECT_TRUE(
      ScreenShows(run.shots.at("rename").rows, 21, 1, 80,
                  "Save file under new name? [Default = n] <enter>  Current file=SLIDE.KYX"));
  // Saved again under the name it has in the folder, and remembered.
  EXPECT_EQ(ReadWholeFile(o.folder + "/latest"), "\"SLIDE.KYX\"\r\n");
  // Where file names are case-sensitive, a save under the typed spelling would leave a second file
  // beside SLIDE.KYX.
  EXPECT_FALSE(fs::exists(o.folder + "/slide.kyx"));
  const SharedState& st = run.st;
  EXPECT_EQ(st.caseNumber, 2);
  EXPECT_EQ(st.rightSliderType(), 3);
  EXPECT_EQ(st.rightSliderValue(), 0.5);
  EXPECT_EQ(st.bodyAngle(2), 10);
  EXPECT_EQ(st.leftPivotY(), -1);
  EXPECT_EQ(st.goBack, 0);
  ASSERT_TRUE(handed.has_value());
  EXPECT_EQ(handed->caseNumber, 2);
  EXPECT_EQ(handed->poses[1], (kin::Pose{{1, 0}, 10}));
  EXPECT_EQ(handed->left, (kin::Side{kin::SideKind::Crank, {-1, -1}, 0}));
  // Slider type 3 gives the pin's Y, so the side is PinY with the value 0.5 and its point stays at
  // the default.
  EXPECT_EQ(handed->right, (kin::Side{kin::SideKind::PinY, {}, 0.5}));
}

TEST(WholeRun, GoingBackFromTheSketchReopensTheSameFileInTheForm) {
  test::RunOptions o = DefineOnly();
  o.folder = test::TempFolder();
  fs::copy_file(std::string(KYNEX_SOURCE_DIR) + "/examples/HOOD.kyx", o.folder + "/HOOD.kyx");
  fs::copy_file(std::string(KYNEX_SOURCE_DIR) + "/examples/latest", o.folder + "/latest");
  // The first Enter takes HOOD.kyx, the default in the list. Two Downs lead from the X of #1 to
  // the X of #3, which becomes 2. After y the next F1 already acts on the form, with no title or
  // file list between.
  const test::ScriptRun run = test::RunScript(
      "key x\nkey n\nkey Enter\nkey Down\nkey Down\ntype 2\nkey F1\nkey Enter\nkey y\n"
      "shot form\nkey F1\nshot rename\nkey Enter\nkey n\n",
      o);
  // Going back stays inside the definition stage, so that stage is listed once.
  EXPECT_EQ(run.stagesStarted, (std::vector<Stage>{kStageDefine, kStageSolve}));
  // The change was saved, reloaded after "y", and the form opened on #1 X.
  EXPECT_EQ(run.shots.at("form").text(8, 20, 7), "2      ");
  EXPECT_TRUE(
      ScreenShows(run.shots.at("rename").rows, 21, 1, 80,
                  "Save file under new name? [Default = n] <enter>  Current file=HOOD.kyx"));
  EXPECT_EQ(run.st.bodyX(3), 2);
}

}  // namespace
}  // namespace kynex
