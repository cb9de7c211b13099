// A problem file read for the sub-commands exactly as the screens read it:
// the same reader, the same checks of the fields when the form is saved,
// the same refusal of the problems the solver can not handle, and the same
// conversion of the field texts to numbers; or a JSON problem, read in
// full precision (cli/problem_json.h).
#pragma once

#include <optional>
#include <string>

#include "common/shared_state.h"
#include "define/data_file.h"
#include "kinematics/types.h"

namespace kynex::cli {

struct LoadedProblem {
  SharedState record;  // as the definition stage hands it to the solver
  // The problem in the core's terms, positions beyond three in `extra`;
  // meaningful when sidesKnown.
  kinematics::Problem problem;
  // False when a slider type of a data file selects no equation.
  bool sidesKnown = false;
  std::string unit;  // the problem's unit of length; empty when none is given
  std::string file;  // the path it was read from
};

// The problem in `path`, or nothing with a one-line reason in `why`: a
// JSON problem or a data file, told apart by LooksLikeJson, whatever the
// file's name.
std::optional<LoadedProblem> LoadProblem(const std::string& path, std::string& why);

// Whether a file's bytes are a JSON problem rather than a data file: its
// first character other than white space opens an object or a list (a data
// file's opens a quoted item).
bool LooksLikeJson(const std::string& data);

// The loaded problem of a data file's texts: the record as the form leaves
// it, the problem, and the solver's refusals; nothing, with `why`, for a
// problem the solver refuses.
std::optional<LoadedProblem> FromDataFile(const std::string& path,
                                          const define::DataFileProblem& texts, std::string& why);

}  // namespace kynex::cli
