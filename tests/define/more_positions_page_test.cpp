// F3 on the form: positions 4 and 5 on a page of their own, saved on tagged
// lines after the eighteen lines of a three-position file, read back onto
// the page; the form is as it was when the page goes.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/define/define_runs.h"
#include "tests/support/files.h"

namespace kynex::define_test {
namespace {

namespace fs = std::filesystem;
using test::ReadWholeFile;
using test::ShotOf;

const std::string kHoodFile = std::string(KYNEX_SOURCE_DIR) + "/examples/HOOD.kyx";

std::string FolderWith(const std::string& data) {
  const std::string folder = test::TempFolder();
  test::WriteWholeFile(folder + "/HOOD.kyx", data);
  test::WriteWholeFile(folder + "/latest", "\"HOOD.kyx\"\r\n");
  return folder;
}

// Open the most recent file from the title.
constexpr const char* kOpen = "key x\nkey n\nkey Enter\n";

// The page, whole, with the fields of positions 4 and 5 as given, and the
// row of its messages.
std::string Page(const std::string& four, const std::string& five, const std::string& message) {
  std::string page = R"(

    Body Positions 4 and 5


    Body Position  X Coords.      Y Coords.      Angle
)";
  page += four + "\n" + five + "\n";
  page += R"(

    A position with all three fields blank is not part of the problem.
    Position 5 comes after position 4; the data file keeps both.









     Select item using cursor keys, then enter desired values.
)";
  page += message + "\n";
  page += R"(     Hit F3 or ESC to go back to the form.

)";
  return page;
}
const std::string kBlankPosition4 = "           #4      ?              ?              ?";
const std::string kBlankPosition5 = "           #5      ?              ?              ?";

TEST(MorePositions, TypedOnTheirPageAndSavedAfterTheEighteenLines) {
  test::RunOptions o = DefineOnly();
  o.folder = FolderWith(ReadWholeFile(kHoodFile));
  const test::ScriptRun run =
      test::RunScript(std::string(kOpen) +
                          "shot form\nkey F3\nshot page\n"
                          "type 1.5\nkey Right\ntype 1\nkey Right\ntype 60\n"
                          "key Down\nkey Left\nkey Left\ntype 2\nkey F3\nshot partial\n"
                          "type 1.25\nkey Right\ntype 75\nkey F3\nshot back\n"
                          "key F1\nkey Enter\n",
                      o);
  const test::Shot& page = ShotOf(run, "page");
  EXPECT_TRUE(test::ScreenShows(page.rows, 1, 1, 80, Page(kBlankPosition4, kBlankPosition5, "")));
  // Labels light grey, fields blue on light cyan, the note light green, the
  // keys light magenta; the page's ground (B) is black, as the form's.
  EXPECT_TRUE(test::ColoursShow(page, 2, 1, R"(
    WWWWWWWWWWWWWWWWWWWWWW


    WWWWWWWWWWWWW  WWWWWWWWW      WWWWWWWWW      WWWWW
           WW      FFFFFFF        FFFFFFF        FFFFFFF
           WW      FFFFFFF        FFFFFFF        FFFFFFF


    GGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGG
    GGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGG
                                       B)",
                                {{'W', {7, 0}}, {'F', {1, 11}}, {'G', {10, 0}}, {'B', {7, 0}}}));
  EXPECT_TRUE(test::ShowsInColours(
      page, 21, 1, "     Select item using cursor keys, then enter desired values.", 13, 0));
  EXPECT_TRUE(
      test::ShowsInColours(page, 23, 1, "     Hit F3 or ESC to go back to the form.", 13, 0));
  EXPECT_TRUE(page.cell(6, 20).blink) << "the editor starts on position 4 X";

  // A position given in part stays on the page, said why.
  const test::Shot& partial = ShotOf(run, "partial");
  EXPECT_TRUE(test::ScreenShows(
      partial.rows, 1, 1, 80,
      Page("           #4      1.5            1              60",
           "           #5      2              ?              ?", "         This entry is blank.")));
  EXPECT_TRUE(test::ShowsInColours(partial, 22, 10, "This entry is blank.", 14, 0));
  EXPECT_TRUE(partial.cell(7, 35).blink) << "the cursor waits on the blank field";

  // The form comes back exactly as it was.
  const test::Shot& form = ShotOf(run, "form");
  const test::Shot& back = ShotOf(run, "back");
  EXPECT_TRUE(test::SameCells(back, form));

  // The first 18 lines are the three-position file's own.
  const std::string saved = ReadWholeFile(o.folder + "/HOOD.kyx");
  EXPECT_EQ(saved, ReadWholeFile(kHoodFile) +
                       "\"position 4\",\"1.5    \",\"1      \",\"60     \"\r\n"
                       "\"position 5\",\"2      \",\"1.25   \",\"75     \"\r\n");
  EXPECT_EQ(run.st.morePositionText[5][kAngle], "75     ");
}

TEST(MorePositions, AFileWithThemShowsThemAndEscKeepsTheProblem) {
  test::RunOptions o = DefineOnly();
  o.folder = FolderWith(ReadWholeFile(kHoodFile) +
                        "\"position 4\",\"1.5    \",\"1      \",\"60     \"\r\n");
  const test::ScriptRun run = test::RunScript(
      std::string(kOpen) + "shot form\nkey F3\nshot page\nkey Esc\nshot back\nkey F10\n", o);
  EXPECT_TRUE(test::ScreenShows(
      ShotOf(run, "page").rows, 1, 1, 80,
      Page("           #4      1.5            1              60", kBlankPosition5, "")));
  EXPECT_TRUE(test::SameCells(ShotOf(run, "back"), ShotOf(run, "form")));
  EXPECT_EQ(run.st.escPressed, 0) << "Esc on the page goes back to the form, not to the title";
  EXPECT_EQ(run.st.morePositionText[4][kX], "1.5    ");
}

// Position 5 alone would be read as position 4 by nobody: it is refused.
TEST(MorePositions, PositionFiveNeedsPositionFour) {
  test::RunOptions o = DefineOnly();
  o.folder = FolderWith(ReadWholeFile(kHoodFile));
  const test::ScriptRun run = test::RunScript(
      std::string(kOpen) +
          "key F3\nkey Down\ntype 1\nkey Right\ntype 2\nkey Right\ntype 3\nkey F3\nshot refused\n"
          "key F10\n",
      o);
  EXPECT_TRUE(
      test::ScreenShows(ShotOf(run, "refused").rows, 1, 1, 80,
                        Page(kBlankPosition4, "           #5      1              2              3",
                             "         Position 5 needs position 4: fill it in, or move 5 up.")));
  EXPECT_EQ(run.st.cursorRow, 6);
  EXPECT_EQ(run.st.cursorCol, 20);
}

}  // namespace
}  // namespace kynex::define_test
