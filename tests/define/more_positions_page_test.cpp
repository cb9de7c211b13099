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

std::string Row(const test::Shot& shot, int row) {
  std::string r = shot.text(row, 1, 80);
  return r.substr(0, r.find_last_not_of(' ') + 1);
}

TEST(MorePositions, TypedOnTheirPageAndSavedAfterTheEighteenLines) {
  test::RunOptions o = DefineOnly();
  o.folder = FolderWith(ReadWholeFile(kHoodFile));
  const test::ScriptRun run = test::RunScript(
      std::string(kOpen) +
          "shot form\nkey F3\nshot page\n"
          "type 1.5\nkey Right\ntype 1\nkey Right\ntype 60\n"
          "key Down\nkey Left\nkey Left\ntype 2\nkey F3\nshot partial\n"
          "type 1.25\nkey Right\ntype 75\nkey F3\nshot back\n"
          "key F1\nkey Enter\n",
      o);
  const test::Shot& page = ShotOf(run, "page");
  EXPECT_EQ(Row(page, 2), "    Body Positions 4 and 5");
  EXPECT_EQ(Row(page, 5), "    Body Position  X Coords.      Y Coords.      Angle");
  EXPECT_EQ(Row(page, 6), "           #4      ?              ?              ?");
  EXPECT_EQ(Row(page, 7), "           #5      ?              ?              ?");
  EXPECT_EQ(Row(page, 21), "     Select item using cursor keys, then enter desired values.");
  EXPECT_EQ(Row(page, 23), "     Hit F3 or ESC to go back to the form.");
  EXPECT_EQ(page.cell(6, 20).fg, 1);
  EXPECT_EQ(page.cell(6, 20).bg, 11);
  EXPECT_TRUE(page.cell(6, 20).blink) << "the editor starts on position 4 X";
  EXPECT_EQ(page.cell(12, 40).bg, 0) << "the page's ground is black, as the form's";

  // A position given in part stays on the page, said why.
  const test::Shot& partial = ShotOf(run, "partial");
  EXPECT_EQ(Row(partial, 22), "         This entry is blank.");
  EXPECT_EQ(Row(partial, 2), "    Body Positions 4 and 5");
  EXPECT_TRUE(partial.cell(7, 35).blink) << "the cursor waits on the blank field";

  // The form comes back exactly as it was.
  const test::Shot& form = ShotOf(run, "form");
  const test::Shot& back = ShotOf(run, "back");
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kCols; ++c) ASSERT_EQ(back.cell(r, c), form.cell(r, c)) << r << ", " << c;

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
  EXPECT_EQ(Row(ShotOf(run, "page"), 6), "           #4      1.5            1              60");
  EXPECT_EQ(Row(ShotOf(run, "page"), 7), "           #5      ?              ?              ?");
  EXPECT_EQ(Row(ShotOf(run, "back"), 2), Row(ShotOf(run, "form"), 2));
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
  EXPECT_EQ(Row(ShotOf(run, "refused"), 22),
            "         Position 5 needs position 4: fill it in, or move 5 up.");
  EXPECT_EQ(run.st.cursorRow, 6);
  EXPECT_EQ(run.st.cursorCol, 20);
}

}  // namespace
}  // namespace kynex::define_test
