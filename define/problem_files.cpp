// Choosing, loading and saving a problem: the data files (*.kyx, one quoted
// item per line) and the file `latest` that names the one saved last.
#include "define/problem_files.h"

#include <array>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <optional>
#include <strings.h>

#include "common/console.h"
#include "common/field_editor.h"
#include "common/numeric_value.h"
#include "define/case_figures.h"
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

// Troubles with files, each followed by the name concerned where there is one.
constexpr const char* kCannotOpen = "This data file can not be opened:";
constexpr const char* kNotInFormat = "This file is not a problem data file; nothing was loaded:";
constexpr const char* kNoLatest =
    "The most recent data file is not known: the file latest can not be read.";
constexpr const char* kTypeAName = "Please type the name of a data file from the list.";
constexpr const char* kSaveFailed = "Saving failed: the data file could not be written.";
constexpr const char* kLatestFailed = "Saving failed: the file latest could not be written.";

constexpr const char* kUnusedText = "?       ";  // one blank more than an empty field
constexpr const char* kFirstSliderType = "1";

// A data file holds one line for each field of the form: the case, then
// the texts.
constexpr int kDataLines = kFormFieldCount;
// The list of files ends above the name prompt on row 23.
constexpr int kListLastRow = 22;

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// A name without any folder part.
std::string WithoutFolder(const std::string& name) {
  const std::size_t slash = name.find_last_of("/\\");
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

bool Printable(const std::string& text) {
  for (unsigned char c : text)
    if (c < 32 || c > 126) return false;
  return true;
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
  return Printable(typed) && typed.find('"') == std::string::npos;
}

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
  std::string typed = con.ReadLine("");
  while (typed.empty() || !UsableName(typed)) {
    con.Beep();
    if (!typed.empty()) con.PrintText(kNameRefused, true);
    typed = con.ReadLine("");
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

// The name kept in `latest`, when it can be read.
std::optional<std::string> ReadLatest(Console& con) {
  if (!con.OpenInput(1, kLatestFile)) return std::nullopt;
  std::optional<std::string> name = con.ReadItem(1);
  con.Close(1);
  if (!name || name->empty() || !Printable(*name)) return std::nullopt;
  // Data files live in the working folder, whatever the record says.
  const std::string plain = WithoutFolder(*name);
  if (plain.empty()) return std::nullopt;
  return plain;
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

  const std::optional<std::string> recent = ReadLatest(con);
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

// Why a file's text is not one the form could have saved into a field it
// shows, or nothing when it is: only what the editor types (the characters
// of a plain decimal number, "?" standing for an empty field), passing the
// read-back, and not empty, so that the number used later is the one the
// field shows. A selector may be blank.
std::string FieldTextTrouble(const std::string& text, int width) {
  if (text.find_first_not_of("0123456789.- ?") != std::string::npos)
    return "This entry holds a character the form does not take.";
  if (text.find('?') != std::string::npos) return std::string(FieldVerdictMessage(kFieldBlank));
  if (width == kSelectorFieldWidth) return "";
  if (text.find_first_not_of(' ') == std::string::npos)
    return std::string(FieldVerdictMessage(kFieldBlank));
  return std::string(FieldVerdictMessage(FieldTextVerdict(text)));
}

// An item of a file as the text of its field: a short item fills its
// field with blanks.
std::string AsFieldText(std::string item, const FormFieldSpec& field) {
  item.resize(field.width, ' ');
  return item;
}

// What a data file holds: the case its items describe, or 0 with the line
// that is not part of a problem and why.
struct FileContents {
  int caseNumber = 0;
  std::string trouble;
};

FileContents Refused(int line, const std::string& why) {
  return {0, "line " + std::to_string(line) + ": " + why};
}

FileContents Refused(const FormFieldSpec& field, const std::string& why) {
  // A data file's lines are the form's fields in the table's order.
  const int line = static_cast<int>(field.id) + 1;
  return {0, "line " + std::to_string(line) + " (" + field.what + "): " + why};
}

FileContents ContentsOfItems(const std::array<std::string, kDataLines>& items) {
  const FormFieldSpec& caseField = FieldSpec(FormField::kCase);
  constexpr const char* kNoCase = "The case is not 1, 2, 3 or 4.";
  if (items[0].size() != 1) return Refused(caseField, kNoCase);
  const std::span<const FormFieldSpec> fields = TextFields();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (static_cast<int>(items[i + 1].size()) > fields[i].width)
      return Refused(fields[i], "This entry is longer than its field.");
    if (!Printable(items[i + 1]))
      return Refused(fields[i], "This entry holds a character that is not plain text.");
  }
  const char c = items[0][0];
  if (c < '1' || c > '4') return Refused(caseField, kNoCase);
  const int caseNumber = c - '0';
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const FormFieldSpec& field = fields[i];
    if (!CaseShows(field, caseNumber)) continue;
    const std::string trouble = FieldTextTrouble(AsFieldText(items[i + 1], field), field.width);
    if (!trouble.empty()) return Refused(field, trouble);
  }
  return {caseNumber, ""};
}

// The texts of the fields a case does not show: a slider type on its first
// choice, a value marked unused.
void ResetUnusedTexts(SharedState& st, int caseNumber) {
  for (const FormFieldSpec& field : TextFields())
    if (!CaseShows(field, caseNumber))
      field.text(st) = IsSelector(field) ? kFirstSliderType : kUnusedText;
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

  con.SetColor(11, 0);
  con.Locate(21, 1);
  con.PrintText(kRenameQuestion, false);
  con.Locate(21, 50);
  con.SetColor(10, 0);
  con.PrintText(kCurrentFile + st.currentFileName, true);
  con.SetColor(11, 0);

  const std::string answer = Upper(con.ReadLine(""));
  if (st.redoForm == 1) return false;
  if (answer == "Y" || answer == "YES") {
    con.Locate(22, 1);
    con.SetColor(11, 0);
    con.PrintText(kRenamePrompt, true);
    std::string typed = con.ReadLine("");
    if (st.redoForm == 1) return false;
    while (typed.empty() || !UsableName(typed)) {
      if (!typed.empty()) con.Beep();
      BlankRows(con, {22, 23});
      con.SetColor(11, 0);
      con.Locate(22, 1);
      con.PrintText(typed.empty() ? kNameMissing : kNameRefused, true);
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
                const std::vector<std::string>& lines) {
  if (!con.OpenOutput(channel, name)) return false;
  bool ok = true;
  for (const std::string& line : lines)
    if (ok) ok = con.WriteRecord(channel, {RecordItem{line}});
  // Close publishes the file only when everything was written.
  return con.Close(channel) && ok;
}

}  // namespace

std::string DataFileName(const std::string& typed) {
  const std::string name = WithoutFolder(typed);
  return name.substr(0, name.find('.')) + kExtension;
}

bool LoadProblemFile(Context& ctx, std::string* trouble) {
  SharedState& st = ctx.st;
  Console& con = ctx.con;
  const std::string name = st.currentFileName;
  if (!con.OpenInput(2, name)) {
    ReportFileTrouble(ctx, kCannotOpen, name);
    return false;
  }
  // Exactly the layout the program writes: 18 lines of one quoted item each
  // and nothing after them. Anything else (an empty line, a second item, a
  // line too many) would shift the items onto the wrong fields.
  std::array<std::string, kDataLines> items;
  FileContents contents;
  int line = 0;
  for (std::string& item : items) {
    ++line;
    const std::optional<std::vector<RecordText>> record = con.ReadRecord(2);
    if (!record) {
      contents = Refused(line, "The file ends before this line; a problem has " +
                                   std::to_string(kDataLines) + " lines.");
      break;
    }
    if (record->size() != 1 || !record->front().quoted) {
      contents = Refused(line, "This line is not one item in double quotes.");
      break;
    }
    item = record->front().text;
  }
  if (contents.trouble.empty() && !con.AtEndOfFile(2))
    contents = Refused(kDataLines + 1, "A problem has " + std::to_string(kDataLines) +
                                           " lines; this file goes on.");
  con.Close(2);
  if (contents.trouble.empty()) contents = ContentsOfItems(items);
  const int caseNumber = contents.caseNumber;
  if (caseNumber == 0) {
    if (trouble != nullptr) *trouble = contents.trouble;
    ReportFileTrouble(ctx, kNotInFormat, name);
    return false;
  }

  st.currentFileName = NameInFolder(name);
  st.caseNumber = static_cast<int16>(caseNumber);
  st.previousCase = st.caseNumber;
  const std::span<const FormFieldSpec> fields = TextFields();
  for (std::size_t i = 0; i < fields.size(); ++i)
    fields[i].text(st) = AsFieldText(items[i + 1], fields[i]);
  ResetUnusedTexts(st, caseNumber);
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
  std::vector<std::string> lines;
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
  lines.emplace_back(1, static_cast<char>(caseCell));
  const int shownCase = caseCell - '0';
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
    lines.push_back(reading.text);
  }

  const char* failure = nullptr;
  if (!WriteLines(con, 2, st.currentFileName, lines))
    failure = kSaveFailed;
  else if (!WriteLines(con, 1, kLatestFile, {st.currentFileName}))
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
