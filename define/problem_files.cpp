// Choosing, loading and saving a problem: the data files (*.kyx, one quoted
// item per line) and the file `latest` that names the one saved last.
#include "define/problem_files.h"

#include <strings.h>
#include <array>
#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <optional>

#include "common/console.h"
#include "common/field_editor.h"
#include "common/numeric_value.h"
#include "define/case_figures.h"
#include "define/data_file.h"
#include "define/form_fields.h"
#include "define/stage.h"

namespace kynex::define {

namespace {

constexpr const char* kExtension = ".kyx";
constexpr const char* kLatestFile = "latest";
constexpr const char* kFilePattern = "*.kyx";

constexpr const char* kNewQuestion = "Is this a NEW problem? [Default=N0]  y/n?";
constexpr const char* kNewNamePrompt = "Enter name of the New Data File";
constexpr const char* kNameSaved = "File name saved is ";
constexpr const char* kHitAnyKey = "Hit any key to continue";
constexpr const char* kCaseQuestion = "Which Mechanism (case 1, 2, 3, or 4)?";
constexpr const char* kListTitle = " This is a list of available data files";
constexpr const char* kExistingPrompt = "Enter Data File Name  [ default: most recent file ]";
constexpr const char* kRenameQuestion = "Save file under new name? [Default = n] <enter>";
constexpr const char* kCurrentFile = "Current file=";
constexpr const char* kRenamePrompt = "Enter name of the New Data File [ hit <enter>]";
constexpr const char* kNameMissing = " Type a Data File Name Please";
// A name whose bytes the folder, `latest` and the list would not give back
// as typed (an accented letter is a byte of the screen's character set, not
// of the file system's) is refused before anything is written.
constexpr const char* kNameRefused =
    " Use plain letters, digits and signs only: no accents and no \" in a name";
// A typed name with a folder in it: data files stay in the working folder,
// where the list and `latest` find them.
constexpr const char* kNameHasFolder =
    " Type the name alone, without a folder: data files are kept in this one";
// The same on two rows, for the question beside the case figures: each ends
// short of the figures' box (which begins in column 43).
constexpr const char* kNameRefusedBesideFigures[2] = {" Use plain letters, digits and signs only:",
                                                      " no accents and no \" in a name"};
constexpr int kBesideFiguresWidth = 42;
constexpr const char* kNameHasFolderBesideFigures[2] = {" Type the name alone, without a folder:",
                                                        " data files are kept in this one"};
// Said under the rename dialog of a problem opened from a folder that can
// not be written (an installed example): where its saves go instead.
constexpr const char* kSavedElsewhere = "Its folder can not be written; it is saved in ";

constexpr const char* kNoLatest =
    "The most recent data file is not known: the file latest can not be read.";
constexpr const char* kTypeAName = "Please type the name of a data file from the list.";
constexpr const char* kSaveFailed = "Saving failed: the data file could not be written.";
constexpr const char* kLatestFailed = "Saving failed: the file latest could not be written.";

// The list of files ends above the name prompt on row 23.
constexpr int kListLastRow = 22;

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The spelling a name has in the working folder: itself when it exists,
// otherwise the one file whose name differs only in letter case (files made
// on case-blind systems are often upper case). Saving then replaces that
// file instead of putting a second one beside it.
std::string NameInFolder(const std::string& name) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (fs::exists(name, ec)) return name;
  for (fs::directory_iterator it(".", ec), end; !ec && it != end; it.increment(ec)) {
    const std::string found = it->path().filename().string();
    if (::strcasecmp(found.c_str(), name.c_str()) == 0) return found;
  }
  return name;
}

// Whether a typed name can be saved under and found again: printable ASCII
// without the double quote that would end its item in `latest`.
bool UsableName(const std::string& typed) {
  return IsPrintableText(typed) && typed.find('"') == std::string::npos;
}

bool HasFolder(const std::string& typed) { return typed.find_first_of("/\\") != std::string::npos; }

void PrintEmptyLines(Console& con, int count) {
  for (int i = 0; i < count; ++i) con.PrintText("", true);
}

// 73 blanks in black from column 1 on each row.
void BlankRows(Console& con, std::initializer_list<int> rows) {
  con.SetColor(0, 0);
  for (int row : rows) {
    con.Locate(row, 1);
    con.PrintText(std::string(73, ' '), false);
  }
}

// The graphics mode of the display the start found.
int GraphicsMode(const SharedState& st) {
  return st.displayKind == kDisplayEga ? kModeEga : kModeCga;
}

// A screen of its own for a file that could not be used; a key goes on.
void ReportFileTrouble(Context& ctx, const char* what, const std::string& detail) {
  Console& con = ctx.con;
  con.Beep();
  // A fresh screen in the display's graphics mode: the sketch may have left
  // its background colour behind.
  con.SetScreenMode(kModeText);
  con.SetScreenMode(GraphicsMode(ctx.st));
  con.SetColor(14, 0);
  con.Locate(10, 5);
  con.PrintText(what, true);
  con.Locate(12, 5);
  con.PrintText(detail, true);
  con.SetColor(11, 0);
  con.Locate(18, 5);
  con.PrintText(kHitAnyKey, false);
  con.WaitKey();
  // The question that follows stands under the title's name, as it did
  // before this screen cleared it.
  con.SetScreenMode(kModeText);
  con.SetScreenMode(GraphicsMode(ctx.st));
  DrawTitleLettering(ctx);
  con.SetTextViewport(8, 22);
}

// The question screens beside the figures start with seven empty lines.
void ShowQuestion(Context& ctx, const char* question) {
  ShowFiguresScreen(ctx);
  PrintEmptyLines(ctx.con, 7);
  ctx.con.PrintText(question, true);
}

void BeginNewProblem(Context& ctx) {
  SharedState& st = ctx.st;
  Console& con = ctx.con;
  ShowQuestion(ctx, kNewNamePrompt);
  // A refused name is typed again on its own row, over the refusal's two
  // rows: the text area does not scroll, which would move the case labels
  // away from their figures. Blanks stop short of the figures' box.
  const std::string blank(kBesideFiguresWidth, ' ');
  int nameRow = 0;
  int readRow = con.cursorRow();
  std::string typed = con.ReadLine("");
  while (typed.empty() || !UsableName(typed) || HasFolder(typed)) {
    con.Beep();
    if (!typed.empty()) {
      if (nameRow == 0) nameRow = readRow;
      con.Locate(nameRow + 1, 1);
      for (const char* row :
           UsableName(typed) ? kNameHasFolderBesideFigures : kNameRefusedBesideFigures)
        con.PrintText(std::string(row) + blank.substr(std::strlen(row)), true);
    }
    if (nameRow != 0) {
      con.Locate(nameRow, 1);
      con.PrintText(blank, false);
      con.Locate(nameRow, 1);
    }
    readRow = con.cursorRow();
    typed = con.ReadLine("");
  }
  if (nameRow != 0) {
    for (int row : {nameRow + 1, nameRow + 2}) {
      con.Locate(row, 1);
      con.PrintText(blank, false);
    }
    con.Locate(nameRow + 1, 1);
  }
  st.currentFileName = DataFileName(typed);
  con.PrintText(kNameSaved + st.currentFileName, true);
  PrintEmptyLines(con, 4);
  con.PrintText(kHitAnyKey, false);  // the last row of the text area: no scrolling
  con.WaitKey();

  ShowQuestion(ctx, kCaseQuestion);
  for (;;) {
    const double value = NumericValue(con.WaitKey());
    if (value == 1 || value == 2 || value == 3 || value == 4) {
      st.caseNumber = static_cast<int16>(value);
      st.previousCase = st.caseNumber;
      break;
    }
  }
  // A new problem is named already: its first save asks nothing.
  st.openedExisting = "0";
}

bool OpenExistingProblem(Context& ctx) {
  SharedState& st = ctx.st;
  Console& con = ctx.con;
  const std::string wasOpened = st.openedExisting;
  const std::string wasName = st.currentFileName;
  st.openedExisting = "1";
  con.ResetTextViewport();
  con.ClearScreen(ClearRegion::GraphicsViewport);
  con.ClearScreen(ClearRegion::TextViewport);

  con.SetColor(2, 0);
  con.Locate(2, 20);
  con.PrintText(kListTitle, true);
  con.PrintText(" ", true);
  con.PrintText(" ", true);
  con.SetColor(11, 0);
  con.ListFiles(kFilePattern, kListLastRow);

  const std::optional<std::string> recent = ReadLatest(kLatestFile);
  if (st.displayKind == kDisplayEga) con.SetColor(11, 0);
  con.Locate(23, 5);
  con.PrintText(kExistingPrompt, false);
  con.Locate(23, 60);
  con.SetColor(2, 0);
  con.PrintText(recent.value_or(""), true);
  con.SetColor(11, 0);

  const std::string typed = con.ReadLine("");
  bool loaded = false;
  if (!typed.empty()) {
    st.currentFileName = DataFileName(typed);
    loaded = LoadProblemFile(ctx);
  } else if (recent) {
    st.currentFileName = *recent;
    loaded = LoadProblemFile(ctx);
  } else {
    ReportFileTrouble(ctx, kNoLatest, kTypeAName);
  }
  if (!loaded) {
    st.openedExisting = wasOpened;
    st.currentFileName = wasName;
  }
  return loaded;
}

// ------------------------------------------------------------ saving ----

// The rename question of a problem opened from a file. False when Esc ended
// the dialog (redoForm is then 1).
bool RenameDialog(Context& ctx) {
  SharedState& st = ctx.st;
  Console& con = ctx.con;
  con.DisarmKey(kUserKeyEsc);
  con.DisarmKey(kUserKeyBackspace);
  BlankRows(con, {21, 22, 23});
  con.DefineUserKey(kUserKeyEsc, kFlagPlain, scan::kEsc);
  con.TrapKey(kUserKeyEsc, [&st] { st.redoForm = 1; });
  con.ArmKey(kUserKeyEsc);

  // A problem opened by its whole path is saved under its bare name in the
  // working folder, which the start chose because the file's own folder can
  // not be written.
  const bool elsewhere = HasFolder(st.currentFileName);
  st.currentFileName = WithoutFolder(st.currentFileName);
  con.SetColor(11, 0);
  con.Locate(21, 1);
  con.PrintText(kRenameQuestion, false);
  con.Locate(21, 50);
  con.SetColor(10, 0);
  con.PrintText(kCurrentFile + st.currentFileName, true);
  if (elsewhere) {
    std::error_code ec;
    std::string where = std::filesystem::current_path(ec).string();
    const std::size_t room = kCols - 1 - std::string(kSavedElsewhere).size();
    if (where.size() > room) where = "..." + where.substr(where.size() - (room - 3));
    // On the screen's last row, which the form leaves blank; the answer is
    // still typed on row 22.
    con.SetColor(14, 0);
    con.Locate(25, 1);
    con.PrintText(kSavedElsewhere + where, false);
    con.Locate(22, 1);
  }
  con.SetColor(11, 0);

  const std::string answer = Upper(con.ReadLine(""));
  if (st.redoForm == 1) return false;
  if (answer == "Y" || answer == "YES") {
    con.Locate(22, 1);
    con.SetColor(11, 0);
    con.PrintText(kRenamePrompt, true);
    std::string typed = con.ReadLine("");
    if (st.redoForm == 1) return false;
    while (typed.empty() || !UsableName(typed) || HasFolder(typed)) {
      if (!typed.empty()) con.Beep();
      BlankRows(con, {22, 23});
      con.SetColor(11, 0);
      con.Locate(22, 1);
      con.PrintText(typed.empty()        ? kNameMissing
                    : !UsableName(typed) ? kNameRefused
                                         : kNameHasFolder,
                    true);
      typed = con.ReadLine("");
      if (st.redoForm == 1) return false;
    }
    st.currentFileName = DataFileName(typed);
    // The typed name may reach further than the confirmation.
    BlankRows(con, {23});
    con.SetColor(11, 0);
    con.Locate(23, 1);
    con.PrintText(kNameSaved + st.currentFileName, false);
  }
  // The dialog's Esc must not reach the screens that follow a save.
  con.DisarmKey(kUserKeyEsc);
  return true;
}

// Back to the form as it is, with the form's keys armed again.
void ReturnToForm(Context& ctx) {
  ctx.st.redoForm = 1;
  ctx.con.ArmKey(kUserKeyBackspace);
  ctx.con.ArmKey(kUserKeyEsc);
}

void ReportSaveFailure(Context& ctx, const char* message) {
  Console& con = ctx.con;
  con.Beep();
  BlankRows(con, {21, 22, 23});
  con.SetColor(14, 0);
  con.Locate(21, 10);
  con.PrintText(message, false);
}

bool WriteLines(Console& con, int channel, const std::string& name,
                const std::vector<std::vector<std::string>>& lines) {
  if (!con.OpenOutput(channel, name)) return false;
  bool ok = true;
  for (const std::vector<std::string>& line : lines)
    if (ok) ok = con.WriteRecord(channel, std::vector<RecordItem>(line.begin(), line.end()));
  // Close publishes the file only when everything was written.
  return con.Close(channel) && ok;
}

}  // namespace

std::string DataFileName(const std::string& typed) {
  const std::string name = WithoutFolder(typed);
  return name.substr(0, name.find('.')) + kExtension;
}

bool LoadProblemFile(Context& ctx) {
  SharedState& st = ctx.st;
  const std::string name = st.currentFileName;
  const DataFileReading reading = ReadDataFile(name);
  if (!reading.problem) {
    ReportFileTrouble(ctx, DataFileTroubleText(reading.trouble), name);
    return false;
  }
  st.currentFileName = NameInFolder(name);
  PutIntoRecord(*reading.problem, st);
  return true;
}

void ChooseProblem(Context& ctx) {
  SharedState& st = ctx.st;
  if ((st.goBack == 1 || st.backFromAnimation == 1) && LoadProblemFile(ctx)) return;
  for (;;) {
    ShowQuestion(ctx, kNewQuestion);
    if (Upper(ctx.con.WaitKey()) == "Y") {
      BeginNewProblem(ctx);
      return;
    }
    if (OpenExistingProblem(ctx)) return;
  }
}

void SaveProblem(Context& ctx) {
  SharedState& st = ctx.st;
  Console& con = ctx.con;
  st.f1Pressed = 0;
  if (st.openedExisting != "0" && !RenameDialog(ctx)) return;

  const int16 formRow = st.cursorRow, formCol = st.cursorCol;
  DataFileProblem saved;
  // The cursor follows the read-back, so that a refusal leaves it on the
  // refused field.
  const FormFieldSpec& caseField = FieldSpec(FormField::kCase);
  PlaceCursor(st, FormField::kCase);
  const std::uint8_t caseCell = con.ReadCell(caseField.row, caseField.col);
  if (caseCell == '?') {
    ReportFieldError(ctx, kFieldBlank);
    ReturnToForm(ctx);
    return;
  }
  saved.caseNumber = caseCell - '0';
  const int shownCase = caseCell - '0';
  std::size_t next = 0;
  for (const FormFieldSpec& field : TextFields()) {
    PlaceCursor(st, field.id);
    FieldReading reading = ReadBackField(ctx, field.row, field.col, field.width);
    // A value field of the case that shows nothing at all is as blank as one
    // showing "?" (the blanks of the fields a case does not show are kept).
    if (reading.verdict == kFieldAccepted && !IsSelector(field) && CaseShows(field, shownCase) &&
        reading.text.find_first_not_of(' ') == std::string::npos)
      reading.verdict = kFieldBlank;
    if (reading.verdict != kFieldAccepted) {
      ReportFieldError(ctx, reading.verdict);
      ReturnToForm(ctx);
      return;
    }
    field.text(st) = reading.text;
    saved.texts[next++] = reading.text;
  }
  // Positions 4 and 5, as their page took them, on tagged lines after the
  // eighteen.
  saved.morePositions = MorePositionsOf(st);
  std::vector<std::vector<std::string>> lines = DataFileLines(saved);
  // The case as its cell shows it.
  lines[0] = {std::string(1, static_cast<char>(caseCell))};

  const char* failure = nullptr;
  if (!WriteLines(con, 2, st.currentFileName, lines))
    failure = kSaveFailed;
  else if (!WriteLines(con, 1, kLatestFile, {{st.currentFileName}}))
    failure = kLatestFailed;
  if (failure) {
    // Nothing is lost: the form comes back with the cursor where it was.
    ReportSaveFailure(ctx, failure);
    st.cursorRow = formRow;
    st.cursorCol = formCol;
    ReturnToForm(ctx);
  }
}

}  // namespace kynex::define
