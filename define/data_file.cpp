#include "define/data_file.h"

#include "common/field_editor.h"

namespace kynex::define {

namespace {

constexpr const char* kCannotOpen = "This data file can not be opened:";
constexpr const char* kNotInFormat = "This file is not a problem data file; nothing was loaded:";

constexpr const char* kUnusedText = "?       ";  // one blank more than an empty field
constexpr const char* kFirstSliderType = "1";

// A data file holds one line for each field of the form: the case, then
// the texts; then the tagged lines of the positions beyond three.
constexpr int kDataLines = kFormFieldCount;
constexpr const char* kColumnWords[3] = {"x", "y", "angle"};

std::string PositionTag(int p) { return "position " + std::to_string(p); }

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
std::string AsFieldText(std::string item, int width) {
  item.resize(static_cast<std::size_t>(width), ' ');
  return item;
}

// `named` when the text after the line number names the item already.
DataFileReading Refused(int line, const std::string& why, bool named = false) {
  DataFileReading r;
  r.trouble = DataFileTrouble::NotInFormat;
  r.why = "line " + std::to_string(line) + (named ? " " : ": ") + why;
  return r;
}

DataFileReading RefusedItem(int line, const std::string& what, const std::string& why) {
  return Refused(line, "(" + what + "): " + why, true);
}

DataFileReading Refused(const FormFieldSpec& field, const std::string& why) {
  // A data file's lines are the form's fields in the table's order.
  return RefusedItem(static_cast<int>(field.id) + 1, field.what, why);
}

// The first 18 items: the case and the texts of the fields its case shows,
// each as the form could have typed it.
DataFileReading ContentsOfItems(const std::array<std::string, kDataLines>& items,
                                DataFileProblem& problem) {
  const FormFieldSpec& caseField = FieldSpec(FormField::kCase);
  constexpr const char* kNoCase = "The case is not 1, 2, 3 or 4.";
  if (items[0].size() != 1) return Refused(caseField, kNoCase);
  const std::span<const FormFieldSpec> fields = TextFields();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (static_cast<int>(items[i + 1].size()) > fields[i].width)
      return Refused(fields[i], "This entry is longer than its field.");
    if (!IsPrintableText(items[i + 1]))
      return Refused(fields[i], "This entry holds a character that is not plain text.");
  }
  const char c = items[0][0];
  if (c < '1' || c > '4') return Refused(caseField, kNoCase);
  problem.caseNumber = c - '0';
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const FormFieldSpec& field = fields[i];
    problem.texts[i] = AsFieldText(items[i + 1], field.width);
    if (!CaseShows(field, problem.caseNumber)) continue;
    const std::string trouble = FieldTextTrouble(problem.texts[i], field.width);
    if (!trouble.empty()) return Refused(field, trouble);
  }
  return {};
}

// A tagged line of a position beyond three: its tag, then X, Y and angle,
// each as a value field of the form would hold it.
DataFileReading MorePosition(const std::vector<RecordText>& record, int line, int p,
                             std::array<std::string, 3>& texts) {
  const std::string tag = PositionTag(p);
  if (record.size() != 4)
    return RefusedItem(line, tag, "This line is not the tag and three items in double quotes.");
  for (int c = 0; c < 3; ++c) {
    const RecordText& item = record[static_cast<std::size_t>(c + 1)];
    const std::string what = tag + " " + kColumnWords[c];
    if (!item.quoted) return RefusedItem(line, what, "This item is not in double quotes.");
    if (static_cast<int>(item.text.size()) > kValueFieldWidth)
      return RefusedItem(line, what, "This entry is longer than its field.");
    if (!IsPrintableText(item.text))
      return RefusedItem(line, what, "This entry holds a character that is not plain text.");
    texts[static_cast<std::size_t>(c)] = AsFieldText(item.text, kValueFieldWidth);
    const std::string trouble =
        FieldTextTrouble(texts[static_cast<std::size_t>(c)], kValueFieldWidth);
    if (!trouble.empty()) return RefusedItem(line, what, trouble);
  }
  return {};
}

bool IsTagOfPosition(const std::vector<RecordText>& record) {
  if (record.empty() || !record[0].quoted) return false;
  for (int p = kFirstMorePosition; p <= kLastMorePosition; ++p)
    if (record[0].text == PositionTag(p)) return true;
  return false;
}

bool Blank(const std::string& text) { return text.find_first_not_of(" ?") == std::string::npos; }

}  // namespace

const char* DataFileTroubleText(DataFileTrouble trouble) {
  switch (trouble) {
    case DataFileTrouble::CannotOpen:
      return kCannotOpen;
    case DataFileTrouble::NotInFormat:
      return kNotInFormat;
    case DataFileTrouble::None:
      break;
  }
  return "";
}

std::string DataFileTroubleLine(const DataFileReading& reading, const std::string& name) {
  std::string line = std::string(DataFileTroubleText(reading.trouble)) + " " + name;
  if (!reading.why.empty()) line += ": " + reading.why;
  return line;
}

bool IsPrintableText(const std::string& text) {
  for (unsigned char c : text)
    if (c < 32 || c > 126) return false;
  return true;
}

std::string WithoutFolder(const std::string& name) {
  const std::size_t slash = name.find_last_of("/\\");
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

DataFileReading ReadDataFile(const std::string& name) {
  const std::optional<TextFileData> file = ReadTextFile(name);
  if (!file) {
    DataFileReading r;
    r.trouble = DataFileTrouble::CannotOpen;
    return r;
  }
  return ParseDataFile(*file);
}

DataFileReading ParseDataFile(const TextFileData& file) {
  if (file.tooLarge) {
    DataFileReading r;
    r.trouble = DataFileTrouble::NotInFormat;
    r.why = "The file is too large for a problem data file: " + std::to_string(file.size) +
            " bytes (at most " + std::to_string(kMaxTextFileBytes) + ").";
    return r;
  }
  // Exactly the layout the program writes: 18 lines of one quoted item each,
  // then only the tagged lines of positions 4 and 5 in their order. Anything
  // else (an empty line, a second item, a line too many) would shift the
  // items onto the wrong fields.
  const std::string& data = file.data;
  std::size_t pos = 0;
  std::array<std::string, kDataLines> items;
  for (int line = 1; line <= kDataLines; ++line) {
    const std::optional<std::vector<RecordText>> record = ParseRecord(data, pos);
    if (!record)
      return Refused(line, "The file ends before this line; a problem has " +
                               std::to_string(kDataLines) + " lines.");
    if (record->size() != 1 || !record->front().quoted)
      return Refused(line, "This line is not one item in double quotes.");
    items[static_cast<std::size_t>(line - 1)] = record->front().text;
  }
  DataFileProblem problem;
  // The tagged lines are read before the fields are judged, so that a line
  // that is neither is refused as it always was.
  std::vector<std::vector<RecordText>> tagged;
  for (int line = kDataLines + 1; pos < data.size(); ++line) {
    const std::optional<std::vector<RecordText>> record = ParseRecord(data, pos);
    if (!record || !IsTagOfPosition(*record))
      return Refused(line,
                     "A problem has " + std::to_string(kDataLines) + " lines; this file goes on.");
    const int p = kFirstMorePosition + static_cast<int>(tagged.size());
    const std::string& tag = record->front().text;
    if (p > kLastMorePosition || tag != PositionTag(p))
      return Refused(line, "This line is tagged " + tag +
                               (p > kLastMorePosition ? " after position 5"
                                                      : " where " + PositionTag(p) + " belongs") +
                               "; positions 4 and 5 come once each, in order.");
    tagged.push_back(*record);
  }
  DataFileReading reading = ContentsOfItems(items, problem);
  if (reading.trouble != DataFileTrouble::None) return reading;
  for (std::size_t k = 0; k < tagged.size(); ++k) {
    std::array<std::string, 3> texts;
    reading = MorePosition(tagged[k], kDataLines + 1 + static_cast<int>(k),
                           kFirstMorePosition + static_cast<int>(k), texts);
    if (reading.trouble != DataFileTrouble::None) return reading;
    problem.morePositions.push_back(texts);
  }
  reading.problem = std::move(problem);
  return reading;
}

void PutIntoRecord(const DataFileProblem& problem, SharedState& st) {
  st.caseNumber = static_cast<int16>(problem.caseNumber);
  st.previousCase = st.caseNumber;
  const std::span<const FormFieldSpec> fields = TextFields();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const FormFieldSpec& field = fields[i];
    field.text(st) = CaseShows(field, problem.caseNumber)
                         ? problem.texts[i]
                         : (IsSelector(field) ? kFirstSliderType : kUnusedText);
  }
  for (int p = kFirstMorePosition; p <= kLastMorePosition; ++p) {
    const std::size_t k = static_cast<std::size_t>(p - kFirstMorePosition);
    for (int c = kX; c <= kAngle; ++c)
      st.morePositionText[p][c] =
          k < problem.morePositions.size() ? problem.morePositions[k][c - kX] : "";
  }
}

std::vector<std::vector<std::string>> DataFileLines(const DataFileProblem& problem) {
  std::vector<std::vector<std::string>> lines;
  lines.push_back({std::to_string(problem.caseNumber)});
  for (const std::string& text : problem.texts) lines.push_back({text});
  for (std::size_t k = 0; k < problem.morePositions.size(); ++k) {
    const auto& p = problem.morePositions[k];
    lines.push_back({PositionTag(kFirstMorePosition + static_cast<int>(k)), p[0], p[1], p[2]});
  }
  return lines;
}

std::string DataFileText(const DataFileProblem& problem) {
  std::string text;
  for (const std::vector<std::string>& line : DataFileLines(problem)) {
    for (std::size_t i = 0; i < line.size(); ++i) text += (i ? ",\"" : "\"") + line[i] + "\"";
    text += "\r\n";
  }
  return text;
}

std::vector<std::array<std::string, 3>> MorePositionsOf(const SharedState& st) {
  std::vector<std::array<std::string, 3>> out;
  for (int p = kFirstMorePosition; p <= kLastMorePosition && MorePositionGiven(st, p); ++p)
    out.push_back(
        {st.morePositionText[p][kX], st.morePositionText[p][kY], st.morePositionText[p][kAngle]});
  return out;
}

bool MorePositionGiven(const SharedState& st, int p) {
  if (p < kFirstMorePosition || p > kLastMorePosition) return false;
  for (int c = kX; c <= kAngle; ++c)
    if (!Blank(st.morePositionText[p][c])) return true;
  return false;
}

std::optional<std::string> ParseLatest(const TextFileData& file) {
  if (file.tooLarge) return std::nullopt;
  std::size_t pos = 0;
  std::optional<std::string> name = ParseOneItem(file.data, pos);
  if (!name || name->empty() || !IsPrintableText(*name)) return std::nullopt;
  // Data files live in the working folder, whatever the record says.
  const std::string plain = WithoutFolder(*name);
  if (plain.empty()) return std::nullopt;
  return plain;
}

std::optional<std::string> ReadLatest(const std::string& name) {
  const std::optional<TextFileData> file = ReadTextFile(name);
  if (!file) return std::nullopt;
  return ParseLatest(*file);
}

}  // namespace kynex::define
