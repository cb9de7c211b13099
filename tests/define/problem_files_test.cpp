// Problem data files and `latest`: naming, choosing, loading, saving, and
// the files that can not be used.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "define/problem_files.h"
#include "tests/define/define_runs.h"

namespace kynex {
namespace {

namespace fs = std::filesystem;
using define_test::BesideTheFigures;
using define_test::DefineOnly;
using define_test::kTitleName;
using define_test::kTitleRule;
using define_test::QuestionScreen;
using test::DataFile;
using test::Reached;
using test::ReadWholeFile;
using test::ScreenHas;
using test::ScreenShows;
using test::ShotOf;
using test::WriteWholeFile;

const std::string kSourceDir = KYNEX_SOURCE_DIR;

// Title passed, then "existing problem".
constexpr const char* kOpenExisting = "key x\nkey n\n";

// Types nine body values, moving from position #1 X to #3 angle.
std::string FillBody(const std::array<const char*, 9>& v) {
  auto t = [](const char* s) { return std::string("type ") + s + "\n"; };
  return t(v[0]) + "key Right\n" + t(v[1]) + "key Right\n" + t(v[2]) + "key Down\n" + t(v[5]) +
         "key Left\n" + t(v[4]) + "key Left\n" + t(v[3]) + "key Down\n" + t(v[6]) + "key Right\n" +
         t(v[7]) + "key Right\n" + t(v[8]) + "\n";
}

std::string FolderWithHood() {
  const std::string folder = test::TempFolder();
  fs::copy_file(kSourceDir + "/examples/HOOD.kyx", folder + "/HOOD.kyx");
  fs::copy_file(kSourceDir + "/examples/latest", folder + "/latest");
  return folder;
}

TEST(DataFileName, CutBeforeTheFirstPointAndGivenTheExtension) {
  const std::pair<const char*, const char*> table[] = {
      {"hood.dat", "hood.kyx"},
      {"A.B.C", "A.kyx"},
      {".X", ".kyx"},
      {"HOOD", "HOOD.kyx"},
      {"hood.kyx", "hood.kyx"},
      {"my hood", "my hood.kyx"},
      // A typed folder never takes the file out of the working folder.
      {"sub/x.dat", "x.kyx"},
      {"../up", "up.kyx"},
      {"/etc/passwd", "passwd.kyx"},
      {"a\\b.c", "b.kyx"},
  };
  for (const auto& [typed, name] : table) EXPECT_EQ(define::DataFileName(typed), name) << typed;
}

TEST(ProblemFiles, ANewCase2ProblemIsSavedAtOnceWithBlanksForWhatItDoesNotShow) {
  test::RunOptions o = DefineOnly();
  o.folder = test::TempFolder();
  const std::string script =
      "key x\nkey y\nshot name\ntype hood.dat\nkey Enter\nshot named\nkey x\n"
      "key 5\nkey 2\n" +  // 5 is not a case: ignored
      FillBody({"1.25", "2", "0", "3", "-4", "10", "5.5", "6", "30"}) +
      "key Down\ntype -1\nkey Left\ntype .5\n"  // left pivot Y, then X
      "key Down\nkey Down\ntype 15\n"           // past the slider type to its value
      "key F1\nshot sketch\nkey n\n";
  const test::ScriptRun run = test::RunScript(script, o);
  ASSERT_TRUE(Reached(run, kStageSolve)) << run.error;

  // The name asked for beside the figures, its answer and the file's name:
  // nothing scrolled.
  EXPECT_TRUE(ScreenShows(
      ShotOf(run, "named").rows, 1, 1, 80,
      BesideTheFigures(kTitleName + std::string(7, '\n') + R"(Enter name of the New Data File
hood.dat
File name saved is hood.kyx




Hit any key to continue
)" + kTitleRule + "\n")));
  EXPECT_EQ(run.st.caseNumber, 2);

  EXPECT_EQ(ReadWholeFile(o.folder + "/hood.kyx"),
            DataFile({"2", "1.25   ", "2      ", "0      ", "3      ", "-4     ", "10     ",
                      "5.5    ", "6      ", "30     ", ".5     ", "-1     ", "       ", "       ",
                      "1", " ", "15     ", "       "}));
  EXPECT_EQ(ReadWholeFile(o.folder + "/latest"), "\"hood.kyx\"\r\n");
  // The texts were read back from the screen; the numbers follow them.
  EXPECT_EQ(run.st.rightPivotXText, "       ");
  EXPECT_EQ(run.st.bodyX(1), 1.25);
  EXPECT_EQ(run.st.bodyY(2), -4);
  EXPECT_EQ(run.st.leftPivotX(), 0.5);
  EXPECT_EQ(run.st.rightSliderValue(), 15);
  EXPECT_EQ(run.st.rightPivotX(), 0);
}

TEST(ProblemFiles, AnEmptyNewNameBeepsAndIsAskedAgain) {
  test::RunOptions o = DefineOnly();
  const test::ScriptRun run =
      test::RunScript("key x\nkey y\nkey Enter\nkey Enter\ntype a.b.c\nkey Enter\nkey F10\n", o);
  EXPECT_EQ(run.beeps, 2);
  EXPECT_EQ(run.st.currentFileName, "a.kyx");
}

TEST(ProblemFiles, ACase1FileReloadsWithTheSliderTextsOfAnUnusedSide) {
  test::RunOptions o = DefineOnly();
  o.folder = FolderWithHood();
  const test::ScriptRun run =
      test::RunScript(std::string(kOpenExisting) + "shot list\nkey Enter\nshot form\nkey F10\n", o);
  // The heading and the most recent file in green, the list and the prompt
  // in light cyan.
  const test::Shot& list = ShotOf(run, "list");
  EXPECT_TRUE(ScreenShows(list.rows, 1, 1, 80, R"(

                    This is a list of available data files


HOOD.kyx

















    Enter Data File Name  [ default: most recent file ]    HOOD.kyx

)"));
  EXPECT_TRUE(test::ColoursShow(list, 2, 20, R"(
 GGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGG)",
                                {{'G', {2, 0}}}));
  EXPECT_TRUE(test::ColoursShow(list, 5, 1, "CCCCCCCC", {{'C', {11, 0}}}));
  EXPECT_TRUE(test::ColoursShow(list, 23, 5, R"(
CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCC    GGGGGGGG)",
                                {{'C', {11, 0}}, {'G', {2, 0}}}));

  EXPECT_EQ(run.st.currentFileName, "HOOD.kyx");
  EXPECT_EQ(run.st.openedExisting, "1");
  EXPECT_EQ(run.st.caseNumber, 1);
  EXPECT_EQ(run.st.previousCase, 1);
  EXPECT_EQ(run.st.bodyText[2][kX], ".25    ");
  EXPECT_EQ(run.st.bodyText[3][kAngle], "45     ");
  EXPECT_EQ(run.st.rightPivotYText, "-2.5   ");
  EXPECT_EQ(run.st.leftSliderTypeText, "1");
  EXPECT_EQ(run.st.rightSliderTypeText, "1");
  EXPECT_EQ(run.st.leftSliderValueText, "?       ");
  EXPECT_EQ(run.st.rightSliderValueText, "?       ");
  EXPECT_TRUE(ScreenHas(ShotOf(run, "form"), "Linkage Case #"));
}

TEST(ProblemFiles, EachCaseResetsTheTextsItDoesNotUse) {
  struct Row {
    int caseNumber;
    std::vector<std::string SharedState::*> reset;  // to "?       "
    std::vector<std::string SharedState::*> kept;
  };
  using S = SharedState;
  const Row table[] = {
      {1,
       {&S::leftSliderValueText, &S::rightSliderValueText},
       {&S::leftPivotXText, &S::rightPivotYText}},
      {2,
       {&S::leftSliderValueText, &S::rightPivotXText, &S::rightPivotYText},
       {&S::leftPivotXText, &S::rightSliderValueText}},
      {3,
       {&S::rightSliderValueText, &S::leftPivotXText, &S::leftPivotYText},
       {&S::rightPivotXText, &S::leftSliderValueText}},
      {4,
       {&S::leftPivotXText, &S::leftPivotYText, &S::rightPivotXText, &S::rightPivotYText},
       {&S::leftSliderValueText, &S::rightSliderValueText}},
  };
  for (const Row& row : table) {
    const std::string folder = test::TempFolder();
    WriteWholeFile(folder + "/p.kyx",
                   DataFile({std::to_string(row.caseNumber), "1", "2", "3", "4", "5", "6", "7", "8",
                             "9", "11", "12", "13", "14", "2", "3", "17", "18"}));
    bool loaded = false;
    test::RunOptions o =
        define_test::StepOnly([](Context& ctx) { ctx.st.currentFileName = "p.kyx"; },
                              [&loaded](Context& ctx) { loaded = define::LoadProblemFile(ctx); });
    o.folder = folder;
    const test::ScriptRun run = test::RunScript("", o);
    ASSERT_TRUE(loaded) << row.caseNumber << run.error;
    EXPECT_EQ(run.st.caseNumber, row.caseNumber);
    EXPECT_EQ(run.st.bodyText[1][kX], "1      ");  // short items fill their field
    for (auto text : row.reset) EXPECT_EQ(run.st.*text, "?       ") << row.caseNumber;
    for (auto text : row.kept) EXPECT_NE(run.st.*text, "?       ") << row.caseNumber;
    EXPECT_EQ(run.st.leftSliderTypeText, row.caseNumber == 3 || row.caseNumber == 4 ? "3" : "1");
    EXPECT_EQ(run.st.rightSliderTypeText, row.caseNumber == 2 || row.caseNumber == 4 ? "2" : "1");
  }
}

TEST(ProblemFiles, FilesWithLfLineEndsAndUpperCaseNamesAreFound) {
  test::RunOptions o = DefineOnly();
  o.folder = test::TempFolder();
  std::string lf = ReadWholeFile(kSourceDir + "/examples/HOOD.kyx");
  std::erase(lf, '\r');
  WriteWholeFile(o.folder + "/OLD.KYX", lf);
  WriteWholeFile(o.folder + "/latest", "\"OLD.KYX\"\n");
  const test::ScriptRun run =
      test::RunScript(std::string(kOpenExisting) + "shot list\ntype old\nkey Enter\nkey F10\n", o);
  EXPECT_TRUE(ScreenHas(ShotOf(run, "list"), "OLD.KYX"));
  EXPECT_EQ(run.st.currentFileName, "OLD.KYX");  // saving replaces the file that was read
  EXPECT_EQ(run.st.caseNumber, 1);
  EXPECT_EQ(run.st.rightPivotXText, "3      ");
}

TEST(ProblemFiles, AReopenedProblemAsksForANewNameFirst) {
  struct Row {
    const char* answer;
    bool renamed;
  };
  for (const Row& row : {Row{"", false}, Row{"n", false}, Row{"yep", false}, Row{"y", true},
                         Row{"yes", true}, Row{"YES", true}}) {
    test::RunOptions o = DefineOnly();
    o.folder = FolderWithHood();
    const std::string original = ReadWholeFile(o.folder + "/HOOD.kyx");
    std::string script = std::string(kOpenExisting) + "key Enter\nkey F1\nshot rename\n";
    if (*row.answer) script += std::string("type ") + row.answer + "\n";
    script += "key Enter\n";
    if (row.renamed) script += "shot newname\ntype hood2.dat\nkey Enter\n";
    script += "key n\n";
    const test::ScriptRun run = test::RunScript(script, o);
    ASSERT_TRUE(Reached(run, kStageSolve)) << row.answer << run.error;

    // In place of the form's key lines, above the added keys.
    const test::Shot& rename = ShotOf(run, "rename");
    EXPECT_TRUE(ScreenShows(rename.rows, 21, 1, 80, R"(
Save file under new name? [Default = n] <enter>  Current file=HOOD.kyx


     F2 map of a pivot or slider value    F3 positions 4 and 5    F4 search)"));
    EXPECT_TRUE(test::ColoursShow(rename, 21, 1, R"(
CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCC  LLLLLLLLLLLLLLLLLLLLL)",
                                  {{'C', {11, 0}}, {'L', {10, 0}}}));

    const std::string saved = row.renamed ? "hood2.kyx" : "HOOD.kyx";
    EXPECT_EQ(run.st.currentFileName, saved) << row.answer;
    EXPECT_EQ(ReadWholeFile(o.folder + "/latest"), "\"" + saved + "\"\r\n");
    EXPECT_EQ(ReadWholeFile(o.folder + "/" + saved), original);
    EXPECT_EQ(ReadWholeFile(o.folder + "/HOOD.kyx"), original);
    if (row.renamed) {
      EXPECT_TRUE(ScreenShows(ShotOf(run, "newname").rows, 21, 1, 80, R"(
Save file under new name? [Default = n] <enter>  Current file=HOOD.kyx
Enter name of the New Data File [ hit <enter>]
)"));
    }
  }
}

TEST(ProblemFiles, AnEmptyNewNameInTheRenameDialogIsAskedForAgain) {
  test::RunOptions o = DefineOnly();
  o.folder = FolderWithHood();
  const test::ScriptRun run = test::RunScript(
      std::string(kOpenExisting) +
          "key Enter\nkey F1\ntype y\nkey Enter\nkey Enter\nshot again\ntype other\nkey Enter\n"
          "shot saved\nkey n\n",
      o);
  // The prompt and the empty answer give way to the request.
  EXPECT_TRUE(ScreenShows(ShotOf(run, "again").rows, 21, 1, 80, R"(
Save file under new name? [Default = n] <enter>  Current file=HOOD.kyx
 Type a Data File Name Please
)"));
  EXPECT_TRUE(fs::exists(o.folder + "/other.kyx"));
  EXPECT_EQ(run.st.currentFileName, "other.kyx");
}

// A name the folder, `latest` and the list would not give back (the window
// types an e acute as the code page byte 0x82) is refused before anything is
// written; the next name is saved, and `latest` finds it again.
TEST(ProblemFiles, ANameThatCanNotBeFoundAgainIsRefusedBeforeSaving) {
  const std::string refused =
      " Use plain letters, digits and signs only: no accents and no \" in a name";
  for (const std::string bad : {"caf\x82", "a\"b", "\xff", "h\x82.dat"}) {
    SCOPED_TRACE(bad);
    // The rename dialog of a reopened problem.
    test::RunOptions o = DefineOnly();
    o.folder = FolderWithHood();
    test::ScriptRun run =
        test::RunScript(std::string(kOpenExisting) + "key Enter\nkey F1\ntype y\nkey Enter\ntype " +
                            bad + "\nkey Enter\nshot refused\ntype other\nkey Enter\nkey n\n",
                        o);
    ASSERT_TRUE(Reached(run, kStageSolve)) << run.error;
    EXPECT_TRUE(ScreenShows(ShotOf(run, "refused").rows, 21, 1, 80,
                            "Save file under new name? [Default = n] <enter>  Current "
                            "file=HOOD.kyx\n" +
                                refused + "\n"));
    EXPECT_EQ(run.beeps, 1);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(o.folder))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"HOOD.kyx", "latest", "other.kyx"}));
    EXPECT_EQ(ReadWholeFile(o.folder + "/latest"), "\"other.kyx\"\r\n");

    // A new problem's name.
    test::RunOptions n = DefineOnly();
    run = test::RunScript("key x\nkey y\ntype " + bad +
                              "\nkey Enter\nshot refused\ntype plain\n"
                              "key Enter\nshot named\nkey x\nkey 1\nkey F10\n",
                          n);
    // Beside the case figures the refusal takes two rows, each clear of the
    // figures' box.
    EXPECT_TRUE(ScreenShows(ShotOf(run, "refused").rows, 17, 1, 80, R"(
 Use plain letters, digits and signs only:                           on Left
 no accents and no " in a name
)"));
    // The name typed again in place of the refused one: the screen is the
    // one a name accepted at once gives, the case labels still beside their
    // figures.
    const test::ScriptRun first = test::RunScript(
        "key x\nkey y\ntype plain\nkey Enter\nshot named\nkey x\nkey 1\nkey F10\n", DefineOnly());
    EXPECT_TRUE(test::SameCells(ShotOf(run, "named"), ShotOf(first, "named")));
    EXPECT_EQ(run.st.currentFileName, "plain.kyx");
    EXPECT_EQ(run.beeps, 1);
  }
  // What is saved is found again: the most recent file opens with Enter.
  test::RunOptions o = DefineOnly();
  o.folder = FolderWithHood();
  test::RunScript(std::string(kOpenExisting) +
                      "key Enter\nkey F1\ntype y\nkey Enter\ntype caf\x82\nkey Enter\n"
                      "type Cafe, au lait!\nkey Enter\nkey n\n",
                  o);
  const test::ScriptRun again =
      test::RunScript(std::string(kOpenExisting) + "shot list\nkey Enter\nkey F10\n", o);
  EXPECT_TRUE(ScreenHas(ShotOf(again, "list"), "Cafe, au lait!.kyx"));
  EXPECT_EQ(again.st.currentFileName, "Cafe, au lait!.kyx");
  EXPECT_EQ(again.st.caseNumber, 1);
  EXPECT_EQ(again.st.openedExisting, "1");
}

TEST(ProblemFiles, EscInTheRenameDialogGoesBackToTheFormAndWritesNothing) {
  test::RunOptions o = DefineOnly();
  o.folder = FolderWithHood();
  const test::ScriptRun run =
      test::RunScript(std::string(kOpenExisting) +
                          "key Enter\nkey F1\nkey Esc\ntype yes\nkey Enter\nshot form\n"
                          // Esc is noticed when the line ends; the form is back, and the
                          // next F1 asks again (an Esc pressed after the dialog is just a key).
                          "key F1\nshot again\nkey Enter\nkey Esc\n",
                      o);
  // The form's key lines back under the question that was left.
  EXPECT_TRUE(ScreenShows(ShotOf(run, "form").rows, 21, 1, 80, R"(
Save file under new name? [Default = n] <enter>  Current file=HOOD.kyx
                         Hit ESC to abort
     Hit the F1 key to save when finished with changes.
     F2 map of a pivot or slider value    F3 positions 4 and 5    F4 search)"));
  EXPECT_EQ(run.st.currentFileName, "HOOD.kyx");
  EXPECT_EQ(ShotOf(run, "again").text(21, 1, 25), "Save file under new name?");
  // The Esc on the sketch answered its question; the stage went on to the solver.
  EXPECT_TRUE(Reached(run, kStageSolve)) << run.error;
}

TEST(ProblemFiles, ARefusedFieldWritesNothingAndLeavesTheCursorOnIt) {
  test::RunOptions o = DefineOnly();
  o.folder = test::TempFolder();
  const test::ScriptRun run = test::RunScript(
      "key x\nkey y\ntype p\nkey Enter\nkey x\nkey 4\ntype 1\nkey Right\n"
      "type 1-2\nkey F1\nshot refused\nkey F10\n",
      o);
  EXPECT_FALSE(fs::exists(o.folder + "/p.kyx"));
  EXPECT_FALSE(fs::exists(o.folder + "/latest"));
  EXPECT_TRUE(ScreenShows(ShotOf(run, "refused").rows, 21, 1, 80, R"(
         This entry has a minus sign in the wrong place.
                         Hit ESC to abort
     Hit the F1 key to save when finished with changes.)"));
  EXPECT_EQ(run.st.cursorRow, 6);
  EXPECT_EQ(run.st.cursorCol, 35);
  EXPECT_EQ(run.st.bodyText[1][kX], "1      ");  // read before the refusal
}

// A field of the case that shows only blanks is refused as blank, as a "?"
// is: it would be saved as a number the form does not show (and make a file
// that does not load). The blanks of the fields the case does not show stay.
TEST(ProblemFiles, AnAllBlankFieldOfTheCaseIsRefusedAsBlank) {
  struct Row {
    int caseNumber;
    int row, col;  // the blank field
    bool refused;
  };
  const Row table[] = {{3, 13, 35, true},  {3, 18, 20, true}, {1, 13, 50, true},
                       {2, 13, 35, false}, {4, 13, 5, false}, {2, 6, 50, true}};
  for (const Row& row : table) {
    SCOPED_TRACE(std::to_string(row.caseNumber) + " at " + std::to_string(row.row) + "," +
                 std::to_string(row.col));
    test::RunOptions o = define_test::StepOnly(
        [row](Context& ctx) {
          SharedState& st = ctx.st;
          Console& con = ctx.con;
          st.currentFileName = "p.kyx";
          st.openedExisting = "0";
          st.caseNumber = static_cast<int16>(row.caseNumber);
          auto put = [&con](int r, int c, const std::string& text) {
            con.Locate(r, c);
            con.PrintText(text, false);
          };
          put(2, 20, std::to_string(row.caseNumber));
          for (int r : {6, 7, 8})
            for (int c : {20, 35, 50}) put(r, c, "1      ");
          for (int c : {5, 20, 35, 50}) put(13, c, "2      ");
          for (int c : {20, 50}) put(16, c, "2");
          for (int c : {20, 50}) put(18, c, "3      ");
          put(row.row, row.col, "       ");
        },
        [](Context& ctx) { define::SaveProblem(ctx); });
    o.folder = test::TempFolder();
    const test::ScriptRun run = test::RunScript("", o);
    EXPECT_EQ(run.st.redoForm, row.refused ? 1 : 0) << run.error;
    EXPECT_EQ(fs::exists(o.folder + "/p.kyx"), !row.refused);
    if (row.refused) {
      EXPECT_EQ(run.last.text(21, 10, 20), "This entry is blank.");
      EXPECT_EQ(run.st.cursorRow, row.row);
      EXPECT_EQ(run.st.cursorCol, row.col);
    }
  }
}

// A file that can not be used is reported, a key goes back to the question,
// and nothing of the problem changes.
TEST(ProblemFiles, UnusableFilesAreReportedAndLoadNothing) {
  const std::string hood = ReadWholeFile(kSourceDir + "/examples/HOOD.kyx");
  std::string seventeen = hood.substr(0, hood.rfind("\"       \""));
  std::string wideItem = hood;
  wideItem.replace(wideItem.find("\"0      \""), 9, "\"0       \"");
  // Hood with one line's item replaced (line 1 is the case).
  auto hoodWith = [&hood](int line, const std::string& item) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = hood.find("\r\n", start)) != std::string::npos; start = end + 2)
      lines.push_back(hood.substr(start, end - start));
    lines[line - 1] = "\"" + item + "\"";
    std::string out;
    for (const std::string& l : lines) out += l + "\r\n";
    return out;
  };
  // A whole case-4 problem, as the program writes it.
  const std::vector<std::string> case4 = {"4",       "0      ", "0      ", "0      ", "1      ",
                                          "1      ", "30     ", "2      ", "1      ", "60     ",
                                          "       ", "       ", "       ", "       ", "2",
                                          "3",       "1.5    ", "-2     "};
  auto lines = [](const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& item : items) out += "\"" + item + "\"\r\n";
    return out;
  };
  // An empty line after the slider types, and the last line lost: every
  // later item would move to the next field (the left slider value would
  // take the right one's).
  std::vector<std::string> case4Short = case4;
  case4Short.pop_back();
  std::string case4Shifted = lines(case4Short);
  case4Shifted.insert(case4Shifted.find("\"1.5"), "\r\n");
  const std::string notData = "This file is not a problem data file; nothing was loaded:";
  struct Row {
    std::string what;
    std::string contents;  // empty: no file
    std::string message;
  };
  std::vector<Row> table = {
      {"missing", "", "This data file can not be opened:"},
      {"empty", "\r\n", "This file is not a problem data file; nothing was loaded:"},
      {"seventeen items", seventeen, "This file is not a problem data file; nothing was loaded:"},
      {"unterminated quote", "\"1\r\n\"2",
       "This file is not a problem data file; nothing was loaded:"},
      {"case 5", "\"5\"" + hood.substr(3),
       "This file is not a problem data file; nothing was loaded:"},
      {"case x", "\"x\"" + hood.substr(3),
       "This file is not a problem data file; nothing was loaded:"},
      {"binary", std::string("\"1\"\r\n\"\x01\x02\xff\"\r\n") + hood.substr(5),
       "This file is not a problem data file; nothing was loaded:"},
      {"huge line", "\"1\"\r\n\"" + std::string(100000, '7') + "\"\r\n" + hood.substr(5),
       "This file is not a problem data file; nothing was loaded:"},
      {"item wider than its field", wideItem,
       "This file is not a problem data file; nothing was loaded:"},
      {"over a megabyte", hood + std::string(1 << 20, ' '), notData},
      // Items that do not lie where the program writes them.
      {"an empty line moving the last items", case4Shifted, notData},
      {"a line too many", hood + "\"9      \"\r\n", notData},
      {"an empty line at the end", hood + "\r\n", notData},
      {"two items on a line", lines(case4).replace(0, 5, "\"4\",\"0\"\r\n"), notData},
      {"an item without quotes", lines(case4).replace(0, 3, "4"), notData},
      {"the last line cut off", lines(case4Short), notData},
  };
  // Texts the form could never have saved in a field the case shows: each
  // would show one number and give the solver another.
  for (const char* text : {"1e5", "1D+400", "1,5", "1 5", "NaN", "Inf", "0x10", "+5", "       ",
                           "?", "1-2", "1.2.3", "5\t"}) {
    table.push_back({std::string("body text ") + text, hoodWith(2, text), notData});
    std::vector<std::string> slider = case4;
    slider[17] = text;
    table.push_back({std::string("left slider value ") + text, lines(slider), notData});
  }
  for (const char* type : {"x", "?"}) {
    std::vector<std::string> slider = case4;
    slider[15] = type;
    table.push_back({std::string("left slider type ") + type, lines(slider), notData});
  }
  for (const Row& row : table) {
    test::RunOptions o = DefineOnly();
    o.folder = test::TempFolder();
    if (!row.contents.empty()) WriteWholeFile(o.folder + "/bad.kyx", row.contents);
    const test::ScriptRun run =
        test::RunScript(std::string(kOpenExisting) +
                            "type bad\nkey Enter\nshot trouble\nkey x\nshot question\n"
                            "key F10\n",
                        o);
    EXPECT_EQ(run.exitCode, 0) << row.what << run.error;
    // A screen of its own: what is wrong, the file, the key to go on.
    EXPECT_TRUE(ScreenShows(ShotOf(run, "trouble").rows, 1, 1, 80,
                            std::string(10, '\n') + "    " + row.message +
                                "\n\n    bad.kyx\n\n\n\n\n\n    Hit any key to continue\n"))
        << row.what;
    const test::Shot& question = ShotOf(run, "question");
    // Under the title's name and rules, as after the title.
    EXPECT_TRUE(ScreenShows(question.rows, 1, 1, 60,
                            QuestionScreen("Is this a NEW problem? [Default=N0]  y/n?")))
        << row.what;
    EXPECT_EQ(question.cell(1, 4).fg, 13) << row.what;
    EXPECT_EQ(run.beeps, 1) << row.what;
    EXPECT_EQ(run.st.caseNumber, 0) << row.what;
    EXPECT_EQ(run.st.bodyText[1][kX], "?      ") << row.what;
    EXPECT_EQ(run.st.openedExisting, "0") << row.what;
    EXPECT_EQ(run.st.currentFileName, "") << row.what;
  }
}

// What the form shows is what the solver gets, for the texts at the edge of
// what a field may hold.
TEST(ProblemFiles, LoadedTextsGiveTheNumbersTheirFieldsShow) {
  struct Row {
    const char* text;
    double number;
  };
  const Row table[] = {{"-.5    ", -0.5}, {"007    ", 7},      {"-      ", 0}, {".      ", 0},
                       {"1.     ", 1},    {"-12.25 ", -12.25}, {"3", 3},       {"  4    ", 4}};
  for (const Row& row : table) {
    test::RunOptions o = DefineOnly();
    o.folder = FolderWithHood();
    std::string hood = ReadWholeFile(o.folder + "/HOOD.kyx");
    hood.replace(hood.find("\r\n") + 2, 9, std::string("\"") + row.text + "\"");
    WriteWholeFile(o.folder + "/HOOD.kyx", hood);
    const test::ScriptRun run =
        test::RunScript(std::string(kOpenExisting) + "key Enter\nkey F1\nkey Enter\nkey n\n", o);
    ASSERT_TRUE(Reached(run, kStageSolve)) << row.text << run.error;
    EXPECT_EQ(run.st.bodyX(1), row.number) << row.text;
  }
}

// However many files there are, the heading, the list and the prompt each
// keep their rows: narrower columns first, then pages with a key between.
TEST(ProblemFiles, AListOfManyFilesFitsAboveThePrompt) {
  struct Row {
    int files;
    int nameLength;  // without the extension
    int pages;
  };
  for (const Row& row : {Row{100, 4, 1}, Row{120, 30, 4}}) {
    SCOPED_TRACE(std::to_string(row.files) + " files");
    test::RunOptions o = DefineOnly();
    o.folder = FolderWithHood();
    std::vector<std::string> names = {"HOOD.kyx"};
    for (int i = 0; i < row.files; ++i) {
      std::string name = std::to_string(1000 + i);  // four digits, then x up to the length
      name += std::string(std::max(0, row.nameLength - 4), 'x') + ".kyx";
      fs::copy_file(o.folder + "/HOOD.kyx", o.folder + "/" + name);
      names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    std::string script = kOpenExisting;
    for (int page = 1; page < row.pages; ++page)
      script += "shot page" + std::to_string(page) + "\nkey x\n";
    script +=
        "shot last\ntype " + names[5].substr(0, names[5].size() - 4) + "\nkey Enter\nkey F10\n";
    const test::ScriptRun run = test::RunScript(script, o);
    EXPECT_EQ(run.st.currentFileName, names[5]) << run.error;

    std::vector<std::string> seen;
    for (int page = 1; page <= row.pages; ++page) {
      const test::Shot& shot =
          ShotOf(run, page == row.pages ? "last" : "page" + std::to_string(page));
      EXPECT_TRUE(ScreenShows(shot.rows, 1, 1, 80, R"(

                    This is a list of available data files
)"));
      if (page == row.pages) {  // the prompt follows the last page
        EXPECT_TRUE(ScreenShows(shot.rows, 23, 1, 80,
                                "    Enter Data File Name  [ default: most recent file ]"
                                "    HOOD.kyx"));
      } else {  // the next page is a key away, below the names
        EXPECT_TRUE(ScreenShows(shot.rows, 22, 1, 80,
                                "More files: hit any key for the next page (page " +
                                    std::to_string(page) + " of " + std::to_string(row.pages) +
                                    ")\n"));
      }
      for (int r = 5; r <= 22; ++r) {
        std::istringstream words(shot.rows[r - 1]);
        for (std::string word; words >> word;)
          if (word.find(".kyx") != std::string::npos) seen.push_back(word);
      }
    }
    EXPECT_EQ(seen, names);  // each once, in order
  }
}

TEST(ProblemFiles, WithoutLatestANameFromTheListStillOpens) {
  test::RunOptions o = DefineOnly();
  o.folder = FolderWithHood();
  fs::remove(o.folder + "/latest");
  const test::ScriptRun run = test::RunScript(
      std::string(kOpenExisting) +
          "shot list\nkey Enter\nshot trouble\nkey x\nkey n\ntype hood\nkey Enter\nkey F10\n",
      o);
  // No most recent file after the prompt, then a screen that says why Enter
  // opened nothing.
  EXPECT_TRUE(ScreenShows(ShotOf(run, "list").rows, 23, 1, 80,
                          "    Enter Data File Name  [ default: most recent file ]"));
  EXPECT_TRUE(ScreenShows(ShotOf(run, "trouble").rows, 1, 1, 80, std::string(9, '\n') + R"(
    The most recent data file is not known: the file latest can not be read.

    Please type the name of a data file from the list.





    Hit any key to continue
)"));
  EXPECT_EQ(run.st.currentFileName, "HOOD.kyx");
  EXPECT_EQ(run.st.caseNumber, 1);
}

TEST(ProblemFiles, AReturnWhoseFileIsGoneAsksForAProblem) {
  test::RunOptions o = DefineOnly();
  o.setup = [](SharedState& st) {
    st.goBack = 1;
    st.currentFileName = "gone.kyx";
    st.caseNumber = 3;
  };
  const test::ScriptRun run = test::RunScript("shot trouble\nkey x\nshot question\nkey F10\n", o);
  EXPECT_TRUE(ScreenShows(ShotOf(run, "trouble").rows, 1, 1, 80, std::string(9, '\n') + R"(
    This data file can not be opened:

    gone.kyx





    Hit any key to continue
)"));
  EXPECT_TRUE(ScreenShows(ShotOf(run, "question").rows, 1, 1, 60,
                          QuestionScreen("Is this a NEW problem? [Default=N0]  y/n?")));
  EXPECT_EQ(run.st.caseNumber, 3);
}

// The form comes back with every value kept and the old file untouched.
TEST(ProblemFiles, AFailedSaveSaysSoAndReturnsToTheForm) {
  struct Row {
    const char* what;
    long failAfter;        // bytes before writing fails; negative: never
    bool latestIsAFolder;  // latest can not be replaced
    const char* message;
  };
  for (const Row& row :
       {Row{"disk full", 40, false, "Saving failed: the data file could not be written."},
        Row{"latest blocked", -1, true, "Saving failed: the file latest could not be written."}}) {
    test::RunOptions o = DefineOnly();
    o.folder = FolderWithHood();
    const std::string original = ReadWholeFile(o.folder + "/HOOD.kyx");
    o.stages[kStageDefine] = [failAfter = row.failAfter](Context& ctx) {
      ctx.con.SetWriteFailureAfter(failAfter);
      define::Main(ctx);
    };
    std::string script = std::string(kOpenExisting) + "key Enter\n";
    if (row.latestIsAFolder) {
      // Opened from the file by name: latest is about to become a folder.
      script = std::string(kOpenExisting) + "type hood\nkey Enter\n";
      fs::remove(o.folder + "/latest");
      fs::create_directory(o.folder + "/latest");
    }
    script += "key Down\nkey Right\ntype 9\nkey F1\nkey Enter\nshot failed\nkey F10\n";
    const test::ScriptRun run = test::RunScript(script, o);
    EXPECT_EQ(run.exitCode, 0) << row.what << run.error;
    // Said in yellow where a refused field is, over the form's key lines.
    const test::Shot& failed = ShotOf(run, "failed");
    EXPECT_TRUE(ScreenShows(failed.rows, 21, 1, 80, std::string(9, ' ') + row.message + R"(
                         Hit ESC to abort
     Hit the F1 key to save when finished with changes.)"))
        << row.what;
    EXPECT_TRUE(test::ShowsInColours(failed, 21, 10, row.message, 14, 0));
    EXPECT_EQ(failed.text(7, 35, 7), "925    ") << row.what;  // the typed 9 is still there
    EXPECT_EQ(run.st.cursorRow, 7);
    EXPECT_EQ(run.st.cursorCol, 35);
    EXPECT_FALSE(Reached(run, kStageSolve));
    if (!row.latestIsAFolder) {
      EXPECT_EQ(ReadWholeFile(o.folder + "/HOOD.kyx"), original);
    }
    for (const auto& entry : fs::directory_iterator(o.folder))
      EXPECT_EQ(entry.path().filename().string().rfind(".kynex-", 0), std::string::npos)
          << "left behind: " << entry.path();
  }
}

}  // namespace
}  // namespace kynex
