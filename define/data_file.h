// Reading a problem data file (*.kyx) without a screen: the case and the
// texts of the form's fields, or the trouble with the file, which line and
// why. The definition stage, the command line and the fuzzer all read data
// files through here; the screens only show what it finds.
//
// A data file is 18 lines of one quoted item each: the case, then the
// seventeen field texts in the form's order. Positions 4 and 5 follow on
// tagged lines of their own, "position 4","X","Y","ANGLE", so that the
// first 18 lines stay what a three-position reader reads.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "common/shared_state.h"
#include "common/text_files.h"
#include "define/form_fields.h"

namespace kynex::define {

// The positions a data file can hold beyond the form's three.
inline constexpr int kFirstMorePosition = 4;
inline constexpr int kLastMorePosition = 5;

struct DataFileProblem {
  int caseNumber = 0;
  // The seventeen texts in the order of TextFields(), each as its field
  // shows it (a short item filled with blanks).
  std::array<std::string, kFormFieldCount - 1> texts;
  // Positions 4, 5, ... given on tagged lines: X, Y and angle as their
  // fields show them.
  std::vector<std::array<std::string, 3>> morePositions;
};

enum class DataFileTrouble {
  None,
  CannotOpen,   // missing, not a regular file, or unreadable
  NotInFormat,  // not exactly what Kynex writes; `why` says where
};

struct DataFileReading {
  std::optional<DataFileProblem> problem;
  DataFileTrouble trouble = DataFileTrouble::None;
  // For a file not in the format: the line that is not and why, as in
  // "line 6 (position 2 y): This entry is blank."
  std::string why;
};

// What the screens say of a trouble, followed there by the file's name.
const char* DataFileTroubleText(DataFileTrouble trouble);
// The same on one line, for a reader of the command line:
// "This data file can not be opened: NAME" or, for a file not in the
// format, that and ": " with the line and why.
std::string DataFileTroubleLine(const DataFileReading& reading, const std::string& name);

DataFileReading ReadDataFile(const std::string& name);
// The same for a file's bytes already read.
DataFileReading ParseDataFile(const TextFileData& file);

// The problem into the record as the form will show it: the case, the
// texts, and the texts of the fields the case does not show reset (a slider
// type on its first choice, a value marked unused).
void PutIntoRecord(const DataFileProblem& problem, SharedState& st);

// The lines a data file holds for a problem, each as its items, without
// quotes or line ends: the case, the seventeen texts, then a tagged line
// for each of positions 4 and 5.
std::vector<std::vector<std::string>> DataFileLines(const DataFileProblem& problem);
// The whole file as Kynex writes it: each item quoted, lines ending CR LF.
std::string DataFileText(const DataFileProblem& problem);

// The texts of positions 4 and 5 that the record gives (see
// MorePositionGiven), in order; position 5 counts only after position 4.
std::vector<std::array<std::string, 3>> MorePositionsOf(const SharedState& st);

// The name kept in the file `latest`, without any folder part; nothing when
// it can not be read or names nothing usable.
std::optional<std::string> ParseLatest(const TextFileData& file);
std::optional<std::string> ReadLatest(const std::string& name);

// Whether a text is printable ASCII (what a data file and `latest` hold).
bool IsPrintableText(const std::string& text);
// A name without any folder part.
std::string WithoutFolder(const std::string& name);

// Whether the texts of position p (4 or 5) are given: any of them holds
// something other than blanks and the "?" of an empty field.
bool MorePositionGiven(const SharedState& st, int p);

}  // namespace kynex::define
