// The search page, run headless from the form: Enter puts the chosen
// linkage on the form and the solver and the animation find it working in
// one mode; Esc leaves the form as it was; a setting it cannot use is
// refused on the page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/numeric_value.h"
#include "kinematics/check_motion.h"
#include "kinematics/solve_side.h"
#include "tests/support/files.h"
#include "tests/support/screen_text.h"
#include "tests/support/script_run.h"

namespace kynex::search {
namespace {

namespace kin = kynex::kinematics;
using test::RunOptions;
using test::RunScript;
using test::ScriptRun;

// The guide's example: positions (0, 0, 0), (.25, .25, 0), (1, .5, 45).
const std::vector<std::string> kHood = {"1",  "0", "0",  "0", ".25",  ".25", "0", "1", ".5",
                                        "45", "1", "-1", "3", "-2.5", " ",   " ", " ", " "};

ScriptRun RunForm(const std::vector<std::string>& items, const std::string& script) {
  RunOptions o;
  o.folder = test::TempFolder();
  test::WriteWholeFile(o.folder + "/p.kyx", test::DataFile(items));
  return RunScript("key r\nkey n\ntype p\nkey Enter\n" + script + "key F10\n", o);
}

std::string Trim(std::string s) {
  s.erase(0, s.find_first_not_of(' '));
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// A small grid, crank-rockers only, the second of the list taken.
constexpr const char* kToGrid =
    "key Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\n";

TEST(SearchPage, EnterPutsALinkageOnTheFormThatSolvesAndAnimatesInOneMode) {
  const std::string choose = std::string("key F4\n") + kToGrid +
                             "type 20\nkey Down\nkey Down\ntype 1\nkey F1\nwait 30\nshot list\n"
                             "key Down\nkey Enter\nshot form\n";
  const ScriptRun run =
      RunForm(kHood, choose + "key F1\nkey Enter\nkey n\nkey x\nwait 3\nshot pass1\n");
  ASSERT_EQ(run.exitCode, 0) << run.error;
  const test::Shot& list = run.shots.at("list");
  EXPECT_TRUE(test::ScreenShows(list.rows, 1, 1, 80, " Search: the 10 best linkages, best first"));
  // Row 5 is the second: its pivots are what the form now holds.
  const std::string second = list.text(5, 1, 80);
  EXPECT_NE(second.find("crank-rocker"), std::string::npos) << second;
  const std::string pivots = Trim(run.st.leftPivotXText) + "," + Trim(run.st.leftPivotYText) + " " +
                             Trim(run.st.rightPivotXText) + "," + Trim(run.st.rightPivotYText);
  EXPECT_EQ(
      second.substr(3, 15).find(Trim(run.st.leftPivotXText) + "," + Trim(run.st.leftPivotYText)),
      0u)
      << second << " / " << pivots;
  EXPECT_EQ(
      second.substr(19, 15).find(Trim(run.st.rightPivotXText) + "," + Trim(run.st.rightPivotYText)),
      0u)
      << second << " / " << pivots;
  for (const std::string* t : {&run.st.leftPivotXText, &run.st.leftPivotYText,
                               &run.st.rightPivotXText, &run.st.rightPivotYText})
    EXPECT_EQ(t->size(), 7u) << *t;
  // The form shows them at their fields.
  EXPECT_EQ(run.shots.at("form").text(13, 5, 7), run.st.leftPivotXText);
  EXPECT_EQ(run.shots.at("form").text(13, 50, 7), run.st.rightPivotYText);

  // Solved and animated: one mode, no jam.
  const test::Shot& pass = run.shots.at("pass1");
  EXPECT_EQ(pass.mode, kModeEga);
  EXPECT_EQ(pass.text(24, 1, 23), "Hit any key to continue");
  for (const std::string& row : pass.rows)
    EXPECT_EQ(row.find("different modes"), std::string::npos);
  // The values solved are the texts read back, and the linkage they make
  // works with the transmission angle asked for.
  EXPECT_EQ(run.st.leftPivotX(), NumericValue(run.st.leftPivotXText));
  EXPECT_EQ(run.st.rightPivotY(), NumericValue(run.st.rightPivotYText));
  kin::Problem p;
  p.caseNumber = 1;
  p.poses = {{{{0, 0}, 0}, {{0.25, 0.25}, 0}, {{1, 0.5}, 45}}};
  p.left = {kin::SideKind::Crank, {run.st.leftPivotX(), run.st.leftPivotY()}, 0};
  p.right = {kin::SideKind::Crank, {run.st.rightPivotX(), run.st.rightPivotY()}, 0};
  const kin::ProblemResult solved = kin::SolveProblem(p);
  ASSERT_EQ(solved.status, kin::SynthesisStatus::Solved);
  const kin::MotionCheck m = *kin::CheckMotion(solved.linkages[0]);
  EXPECT_EQ(m.verdict, kin::Verdict::Works);
  EXPECT_GE(m.transmissionMinDeg, 40);
  EXPECT_EQ(m.linkageClass, kin::LinkageClass::CrankRocker);
}

// The mouse on the list: a click chooses a linkage, a double-click takes it,
// as the arrows and Enter do; a click beside the list does nothing.
TEST(SearchPage, AClickChoosesALinkageADoubleClickTakesIt) {
  const std::string search =
      std::string("key F4\n") + kToGrid + "type 20\nkey Down\nkey Down\ntype 1\nkey F1\nwait 30\n";
  // Row 6 (the third linkage) is pixels 70..83 down.
  const ScriptRun keys = RunForm(kHood, search + "key Down\nkey Down\nkey Enter\n");
  const ScriptRun clicks =
      RunForm(kHood, search + "click 300 60\nclick 300 300\nshot chosen\ndoubleclick 40 75\n");
  ASSERT_EQ(keys.exitCode, 0) << keys.error;
  ASSERT_EQ(clicks.exitCode, 0) << clicks.error;
  // The click on row 5 framed the second linkage; the one on row 22 left it.
  const test::Shot& chosen = clicks.shots.at("chosen");
  EXPECT_NE(chosen.cell(5, 1).fg, chosen.cell(4, 1).fg);
  for (auto text : {&SharedState::leftPivotXText, &SharedState::leftPivotYText,
                    &SharedState::rightPivotXText, &SharedState::rightPivotYText})
    EXPECT_EQ(clicks.st.*text, keys.st.*text);
  EXPECT_NE(keys.st.leftPivotXText + keys.st.leftPivotYText, std::string("1      -1     "));
}

TEST(SearchPage, EscLeavesTheFormAsItWas) {
  for (const char* keys : {"key F4\nkey Esc\n", "key F4\nkey F1\nwait 30\nkey Esc\n",
                           "key F4\nkey F1\nwait 30\nkey F4\nkey Esc\n"}) {
    const ScriptRun run = RunForm(kHood, std::string("shot before\n") + keys + "shot after\n");
    ASSERT_EQ(run.exitCode, 0) << run.error;
    EXPECT_EQ(run.shots.at("after").rows, run.shots.at("before").rows) << keys;
    EXPECT_EQ(run.st.leftPivotXText, "1      ") << keys;
    EXPECT_EQ(run.st.rightPivotYText, "-2.5   ") << keys;
  }
}

TEST(SearchPage, ASettingItCannotUseIsRefusedOnThePage) {
  struct Case {
    const char* keys;
    const char* message;
  };
  const Case cases[] = {
      {"type 300\n", "The grid takes a whole number of points from 2 to 200."},
      {"key Down\ntype 95\n", "The transmission angle lies from 0 to 90 degrees."},
      {"key Down\nkey Down\ntype 7\n", "Choose a class by its number, or 0 for any."},
      {"key Up\nkey Up\nkey Up\nkey Up\nkey Up\nkey Up\nkey Up\nkey Up\ntype 9\n",
       "The left region: it needs X0 < X1 and Y0 < Y1."},
  };
  for (const Case& c : cases) {
    const ScriptRun run = RunForm(
        kHood, std::string("key F4\n") + kToGrid + c.keys + "key F1\nshot refused\nkey Esc\n");
    ASSERT_EQ(run.exitCode, 0) << run.error;
    // On the page's message row, the row cleared of anything before it.
    EXPECT_TRUE(
        test::ScreenShows(run.shots.at("refused").rows, 18, 1, 80, std::string(" ") + c.message))
        << c.keys;
    EXPECT_GE(run.beeps, 1) << c.keys;
  }
}

// Positions 4 and 5 are never dropped: with a fourth position typed, F4
// says where it is searched and leaves the form as it was.
TEST(SearchPage, MorePositionsAreRefusedNotDropped) {
  RunOptions o;
  o.folder = test::TempFolder();
  test::WriteWholeFile(
      o.folder + "/p.kyx",
      test::DataFile(kHood) + "\"position 4\",\"1.5    \",\"1      \",\"60     \"\r\n");
  const ScriptRun run =
      RunScript("key r\nkey n\ntype p\nkey Enter\nkey F4\nshot refused\nkey F10\n", o);
  ASSERT_EQ(run.exitCode, 0) << run.error;
  const test::Shot& shot = run.shots.at("refused");
  // Said on the form as a refused field is, over its key lines.
  EXPECT_TRUE(test::ScreenShows(shot.rows, 21, 1, 80, R"(
         The form's search takes three positions; kynex search takes 4 or 5.
                         Hit ESC to abort
     Hit the F1 key to save when finished with changes.)"));
  EXPECT_EQ(Trim(run.st.leftPivotXText), "1");
  EXPECT_EQ(Trim(run.st.rightPivotYText), "-2.5");
}

// A slider's range: the guide angle from -89.9 to 89.9 by default, its
// label clear of the range's words.
TEST(SearchPage, ASliderSideSearchesItsGuideAngle) {
  const std::vector<std::string> items = {"2",  "0", "0",  "0", ".25", ".25", "0", "1",  ".5",
                                          "45", "1", "-1", " ", " ",   "1",   " ", "30", " "};
  const ScriptRun run = RunForm(items, "key F4\nshot settings\nkey Esc\n");
  ASSERT_EQ(run.exitCode, 0) << run.error;
  const test::Shot& s = run.shots.at("settings");
  EXPECT_TRUE(test::ScreenShows(s.rows, 6, 1, 80, R"(
 Right guide angle     from -89.9    to 89.9    deg)"));
}

}  // namespace
}  // namespace kynex::search
