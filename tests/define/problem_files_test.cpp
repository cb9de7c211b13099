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
using test::DataFile;
using define_test::DefineOnly;
using test::ReadWholeFile;
using define_test::QuestionScreen;
using test::ScreenHas;
using test::ScreenShows;
using test::Reached;
using test::ShotOf;
using test::WriteWholeFile;

const std::string kSourceDir = KYNEX_SOURCE_DIR;

// Title passed, then "existing problem".
constexpr const char* kOpenExisting = "key x\nkey n\n";

// Types nine body values, moving from position #1 X to #3 angle.
std::string FillBody(const std::array<const char*, 9>& v) {
  auto t = [](const char* s) { return std::string("type ") + s + "\n"; };
  return t(v[0]) + "key Right\n" + t(v[1]) + "key Right\n" + t(v[2]) + "key Down\n" + t(v[5]) +
         "key Left\n" + t(v[4]) + "key Left\n" + t(v[3]) + "key Down\n" + t(v[6]) +
         "key Right\n" + t(v[7]) + "key Right\n" + t(v[8]) + "\n";
}

std::string FolderWithHood() {
  const std::string folder = test::TempFolder();
  fs::copy_file(kSourceDir + "/examples/HOOD.kyx", folder + "/HOOD.kyx");
  fs::copy_file(kSourceDir + "/examples/latest", folder + "/latest");
  return folder;
}

TEST(DataFileName, CutBeforeTheFirstPointAndGivenTheExtension) {
  const std::pair<const char*, const char*> table[] = {
      {"hood.dat", "hood.kyx"}, {"A.B.C", "A.kyx"},     {".X", ".kyx"},
      {"HOOD", "HOOD.kyx"},     {"hood.kyx", "hood.kyx"}, {"my hood", "my hood.kyx"},
      // A typed folder never takes the file out of the working folder.
      {"sub/x.dat", "x.kyx"},   {"../up", "up.kyx"},     {"/etc/passwd", "passwd.kyx"},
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

  const test::Shot& named = ShotOf(run, "named");
  EXPECT_EQ(named.text(17, 1, 27), "File name saved is hood.kyx");
  EXPECT_EQ(named.text(22, 1, 23), "Hit any key to continue");
  EXPECT_EQ(named.text(8, 70, 7), "Case #2");  // nothing scrolled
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
  const test::Shot& list = ShotOf(run, "list");
  EXPECT_EQ(list.text(2, 20, 39), " This is a list of available data files");
  EXPECT_EQ(list.cell(2, 21).fg, 2);
  EXPECT_TRUE(ScreenHas(list, "HOOD.kyx"));
  EXPECT_EQ(list.text(23, 5, 51), "Enter Data File Name  [ default: most recent file ]");
  EXPECT_EQ(list.text(23, 60, 8), "HOOD.kyx");
  EXPECT_EQ(list.cell(23, 60).fg, 2);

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
      {1, {&S::leftSliderValueText, &S::rightSliderValueText},
       {&S::leftPivotXText, &S::rightPivotYText}},
      {2, {&S::leftSliderValueText, &S::rightPivotXText, &S::rightPivotYText},
       {&S::leftPivotXText, &S::rightSliderValueText}},
      {3, {&S::rightSliderValueText, &S::leftPivotXText, &S::leftPivotYText},
       {&S::rightPivotXText, &S::leftSliderValueText}},
      {4, {&S::leftPivotXText, &S::leftPivotYText, &S::rightPivotXText, &S::rightPivotYText},
       {&S::leftSliderValueText, &S::rightSliderValueText}},
  };
  for (const Row& row : table) {
    const std::string folder = test::TempFolder();
    WriteWholeFile(folder + "/p.kyx",
                   DataFile({std::to_string(row.caseNumber), "1", "2", "3", "4", "5", "6", "7",
                             "8", "9", "11", "12", "13", "14", "2", "3", "17", "18"}));
    bool loaded = false;
    test::RunOptions o = define_test::StepOnly(
        [](Context& ctx) { ctx.st.currentFileName = "p.kyx"; },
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

    const test::Shot& rename = ShotOf(run, "rename");
    EXPECT_EQ(rename.text(21, 1, 47), "Save file under new name? [Default = n] <enter>");
    EXPECT_EQ(rename.cell(21, 1).fg, 11);
    EXPECT_EQ(rename.text(21, 50, 21), "Current file=HOOD.kyx");
    EXPECT_EQ(rename.cell(21, 50).fg, 10);
    EXPECT_EQ(rename.text(22, 1, 30), std::string(30, ' '));

    const std::string saved = row.renamed ? "hood2.kyx" : "HOOD.kyx";
    EXPECT_EQ(run.st.currentFileName, saved) << row.answer;
    EXPECT_EQ(ReadWholeFile(o.folder + "/latest"), "\"" + saved + "\"\r\n");
    EXPECT_EQ(ReadWholeFile(o.folder + "/" + saved), original);
    EXPECT_EQ(ReadWholeFile(o.folder + "/HOOD.kyx"), original);
    if (row.renamed) {
      EXPECT_EQ(ShotOf(run, "newname").text(22, 1, 46),
                "Enter name of the New Data File [ hit <enter>]");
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
  EXPECT_EQ(ShotOf(run, "again").text(22, 1, 29), " Type a Data File Name Please");
  EXPECT_EQ(ShotOf(run, "again").text(22, 30, 20), std::string(20, ' '));
  EXPECT_TRUE(fs::exists(o.folder + "/other.kyx"));
  EXPECT_EQ(run.st.currentFileName, "other.kyx");
}

// A name the folder, `latest` and the list would not give back (the window
// types an e acute as the code page byte 0x82) is refused before anything is
// written; the next name is saved, and `latest` finds it again.
TEST(ProblemFiles, ANameThatCanNotBeFoundAgainIsRefusedBeforeSaving) {
  const std::string refused = " Use plain letters, digits and signs only: no accents and no \"";
  for (const std::string bad : {"caf\x82", "a\"b", "\xff", "h\x82.dat"}) {
    SCOPED_TRACE(bad);
    // The rename dialog of a reopened problem.
    test::RunOptions o = DefineOnly();
    o.folder = FolderWithHood();
    test::ScriptRun run = test::RunScript(
        std::string(kOpenExisting) + "key Enter\nkey F1\ntype y\nkey Enter\ntype " + bad +
            "\nkey Enter\nshot refused\ntype other\nkey Enter\nkey n\n",
        o);
    ASSERT_TRUE(Reached(run, kStageSolve)) << run.error;
    const test::Shot& dialog = ShotOf(run, "refused");
    EXPECT_EQ(dialog.text(22, 1, static_cast<int>(refused.size())), refused);
    EXPECT_EQ(dialog.text(23, 1, 10), std::string(10, ' '));
    EXPECT_EQ(run.beeps, 1);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(o.folder))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"HOOD.kyx", "latest", "other.kyx"}));
    EXPECT_EQ(ReadWholeFile(o.folder + "/latest"), "\"other.kyx\"\r\n");

    // A new problem's name.
    test::RunOptions n = DefineOnly();
    run = test::RunScript("key x\nkey y\ntype " + bad + "\nkey Enter\nshot refused\ntype plain\n"
                          "key Enter\nshot named\nkey x\nkey 1\nkey F10\n",
                          n);
    // Beside the case figures the refusal takes two rows, each clear of the
    // figures' box.
    std::string second = " no accents and no \" in a name";
    second.resize(42, ' ');
    EXPECT_EQ(ShotOf(run, "refused").text(17, 1, 42), " Use plain letters, digits and signs only:");
    EXPECT_EQ(ShotOf(run, "refused").text(18, 1, 42), second);
    EXPECT_EQ(ShotOf(run, "refused").text(17, 43, 18).find("no accents"), std::string::npos);
    // Three rows more than a first name takes: the text area scrolls up by three.
    EXPECT_EQ(ShotOf(run, "named").text(17, 1, 28), "File name saved is plain.kyx");
    EXPECT_EQ(ShotOf(run, "named").text(22, 1, 23), "Hit any key to continue");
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
  const test::ScriptRun run = test::RunScript(
      std::string(kOpenExisting) +
          "key Enter\nkey F1\nkey Esc\ntype yes\nkey Enter\nshot form\n"
          // Esc is noticed when the line ends; the form is back, and the
          // next F1 asks again (an Esc pressed after the dialog is just a key).
          "key F1\nshot again\nkey Enter\nkey Esc\n",
      o);
  const test::Shot& form = ShotOf(run, "form");
  EXPECT_EQ(form.text(21, 1, 25), "Save file under new name?");
  EXPECT_EQ(form.text(23, 6, 50), "Hit the F1 key to save when finished with changes.");
  EXPECT_EQ(form.text(22, 26, 16), "Hit ESC to abort");
  EXPECT_EQ(run.st.currentFileName, "HOOD.kyx");
  EXPECT_EQ(ShotOf(run, "again").text(21, 1, 25), "Save file under new name?");
  // The Esc on the sketch answered its question; the stage went on to the solver.
  EXPECT_TRUE(Reached(run, kStageSolve)) << run.error;
}

TEST(ProblemFiles, ARefusedFieldWritesNothingAndLeavesTheCursorOnIt) {
  test::RunOptions o = DefineOnly();
  o.folder = test::TempFolder();
  const test::ScriptRun run =
      test::RunScript("key x\nkey y\ntype p\nkey Enter\nkey x\nkey 4\ntype 1\nkey Right\n"
                      "type 1-2\nkey F1\nshot refused\nkey F10\n",
                      o);
  EXPECT_FALSE(fs::exists(o.folder + "/p.kyx"));
  EXPECT_FALSE(fs::exists(o.folder + "/latest"));
  EXPECT_EQ(ShotOf(run, "refused").text(21, 10, 47),
            "This entry has a minus sign in the wrong place.");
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
  const Row table[] = {{3, 13, 35, true}, {3, 18, 20, true}, {1, 13, 50, true},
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
  const std::string notData = "This file is not a problem data file";
  struct Row {
    std::string what;
    std::string contents;  // empty: no file
    std::string message;
  };
  std::vector<Row> table = {
      {"missing", "", "This data file can not be opened:"},
      {"empty", "\r\n", "This file is not a problem data file"},
      {"seventeen items", seventeen, "This file is not a problem data file"},
      {"unterminated quote", "\"1\r\n\"2", "This file is not a problem data file"},
      {"case 5", "\"5\"" + hood.substr(3), "This file is not a problem data file"},
      {"case x", "\"x\"" + hood.substr(3), "This file is not a problem data file"},
      {"binary", std::string("\"1\"\r\n\"\x01\x02\xff\"\r\n") + hood.substr(5),
       "This file is not a problem data file"},
      {"huge line", "\"1\"\r\n\"" + std::string(100000, '7') + "\"\r\n" + hood.substr(5),
       "This file is not a problem data file"},
      {"item wider than its field", wideItem, "This file is not a problem data file"},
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
    const test::ScriptRun run = test::RunScript(
        std::string(kOpenExisting) + "type bad\nkey Enter\nshot trouble\nkey x\nshot question\n"
                                     "key F10\n",
        o);
    EXPECT_EQ(run.exitCode, 0) << row.what << run.error;
    const test::Shot& trouble = ShotOf(run, "trouble");
    EXPECT_TRUE(ScreenHas(trouble, row.message)) << row.what;
    EXPECT_TRUE(ScreenHas(trouble, "bad.kyx")) << row.what;
    EXPECT_TRUE(ScreenHas(trouble, "Hit any key to continue")) << row.what;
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
  const Row table[] = {{"-.5    ", -0.5}, {"007    ", 7},  {"-      ", 0}, {".      ", 0},
                       {"1.     ", 1},    {"-12.25 ", -12.25}, {"3", 3}, {"  4    ", 4}};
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
    script += "shot last\ntype " + names[5].substr(0, names[5].size() - 4) + "\nkey Enter\nkey F10\n";
    const test::ScriptRun run = test::RunScript(script, o);
    EXPECT_EQ(run.st.currentFileName, names[5]) << run.error;

    std::vector<std::string> seen;
    for (int page = 1; page <= row.pages; ++page) {
      const test::Shot& shot =
          ShotOf(run, page == row.pages ? "last" : "page" + std::to_string(page));
      EXPECT_EQ(shot.text(2, 20, 39), " This is a list of available data files");
      EXPECT_EQ(shot.text(3, 1, 80), std::string(80, ' '));
      if (page == row.pages) {  // the prompt follows the last page
        EXPECT_EQ(shot.text(23, 5, 51), "Enter Data File Name  [ default: most recent file ]");
        EXPECT_EQ(shot.text(23, 60, 8), "HOOD.kyx");
      } else {
        EXPECT_EQ(shot.text(23, 1, 80), std::string(80, ' '));
      }
      const std::string more = "More files: hit any key for the next page (page " +
                               std::to_string(page) + " of " + std::to_string(row.pages) + ")";
      if (page < row.pages) {
        EXPECT_EQ(shot.text(22, 1, static_cast<int>(more.size())), more);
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
  EXPECT_EQ(ShotOf(run, "list").text(23, 60, 10), std::string(10, ' '));
  EXPECT_TRUE(ScreenHas(ShotOf(run, "trouble"), "the file latest can not be read"));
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
  const test::ScriptRun run =
      test::RunScript("shot trouble\nkey x\nshot question\nkey F10\n", o);
  EXPECT_TRUE(ScreenHas(ShotOf(run, "trouble"), "gone.kyx"));
  EXPECT_TRUE(ScreenHas(ShotOf(run, "question"), "Is this a NEW problem?"));
  EXPECT_EQ(run.st.caseNumber, 3);
}

// The form comes back with every value kept and the old file untouched.
TEST(ProblemFiles, AFailedSaveSaysSoAndReturnsToTheForm) {
  struct Row {
    const char* what;
    long failAfter;          // bytes before writing fails; negative: never
    bool latestIsAFolder;    // latest can not be replaced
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
    const test::Shot& failed = ShotOf(run, "failed");
    EXPECT_EQ(failed.text(21, 10, static_cast<int>(std::string(row.message).size())),
              row.message)
        << row.what;
    EXPECT_EQ(failed.cell(21, 10).fg, 14);
    EXPECT_TRUE(ScreenHas(failed, "Hit the F1 key to save when finished with changes."));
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
