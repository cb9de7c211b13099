// The JSON problem format: the `problem` object `kynex solve --json`
// prints (docs/problem.schema.json), in full double precision and with 3
// to 32 positions, so that a solve's output is also an input.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "cli/problem_loading.h"
#include "define/form_fields.h"
#include "kinematics/types.h"

namespace kynex::cli {

struct JsonProblem {
  kinematics::Problem problem;  // positions beyond three in `extra`
  std::string unit;             // empty when none is given
};

// The problem of a JSON text: a problem object, or an object holding one
// under "problem" (the whole output of solve --json). Nothing, with a
// one-line reason in `why`, for anything else; `path` names the file.
std::optional<JsonProblem> ParseJsonProblem(const std::string& path, const std::string& text,
                                            std::string& why);

// The problem object: case, positions, left, right, and unit when given.
nlohmann::json ProblemToJson(const kinematics::Problem& problem, const std::string& unit);

// The number a field of the form stands for in the problem, as the record
// keeps it (a slider type as 1, 2 or 3); nothing for a field the case does
// not show.
std::optional<double> FieldNumber(const kinematics::Problem& problem,
                                  const define::FormFieldSpec& field);

// A JSON problem loaded as a data file would be: the record as the form
// would leave it (the texts the shortest that read back as the numbers,
// the numbers exact), the solver's refusals.
std::optional<LoadedProblem> ProblemFromJsonText(const std::string& path, const std::string& text,
                                                 std::string& why);

}  // namespace kynex::cli
