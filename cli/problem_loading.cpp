/*
 * Loads a problem file of either format into a LoadedProblem. LoadProblem chooses the reader by
 * the content: JSON goes to ProblemFromJsonText, the rest through the data file parser and on to
 * FromDataFile. On a refusal nothing is returned and `why` holds the reason.
 */
#include "cli/problem_loading.h"

#include "cli/problem_json.h"
#include "common/numeric_value.h"
#include "common/text_files.h"
#include "define/special_cases.h"

namespace kynex::cli {

bool LooksLikeJson(const std::string& data) {
  const std::size_t first = data.find_first_not_of(" \t\r\n");
  return first != std::string::npos && (data[first] == '{' || data[first] == '[');
}

std::optional<LoadedProblem> FromDataFile(const std::string& path,
                                          const define::DataFileProblem& texts, std::string& why) {
  LoadedProblem loaded;
  loaded.file = path;
  SharedState& st = loaded.record;
  // The record as the definition stage leaves it for the solver, on the
  // 640x350 display.
  st.displayKind = kDisplayEga;
  st.modeAccepted = 1;
  st.currentFileName = ResolveExisting(path);
  define::PutIntoRecord(texts, st);
  // Tested on the filled record before the conversion, so a refused problem ends here.
  const define::SpecialCases special = define::FindSpecialCases(st);
  if (special.any()) {
    why = path + ": " + define::SpecialCaseSentence(special);
    return std::nullopt;
  }
  // With the positions beyond three, which the record holds too.
  const std::optional<kinematics::Problem> problem = define::ConvertFields(st);
  // Without a converted problem the record is still returned and `problem` keeps its default, so
  // test sidesKnown before using it.
  loaded.sidesKnown = problem.has_value();
  if (problem) loaded.problem = *problem;
  return loaded;
}

std::optional<LoadedProblem> LoadProblem(const std::string& path, std::string& why) {
  define::DataFileReading reading;
  const std::optional<TextFileData> file = ReadTextFile(path);
  if (!file) {
    reading.trouble = define::DataFileTrouble::CannotOpen;
  } else if (!file->tooLarge && LooksLikeJson(file->data)) {
    return ProblemFromJsonText(path, file->data, why);
  } else {
    // A file marked too large comes here without being tested for JSON.
    reading = define::ParseDataFile(*file);
  }
  if (!reading.problem) {
    why = define::DataFileTroubleLine(reading, path);
    return std::nullopt;
  }
  return FromDataFile(path, *reading.problem, why);
}

}  // namespace kynex::cli
