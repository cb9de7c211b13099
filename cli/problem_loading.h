// A problem file read for the sub-commands exactly as the screens read it:
// the same loader, the same checks of the fields when the form is saved,
// the same refusal of the problems the solver can not handle, and the same
// conversion of the field texts to numbers.
#pragma once

#include <optional>
#include <string>

#include "common/shared_state.h"

namespace kynex::cli {

struct LoadedProblem {
  SharedState record;  // as the definition stage hands it to the solver
  std::string file;    // the path it was read from
};

// The problem in `path`, or nothing with a one-line reason in `why`.
std::optional<LoadedProblem> LoadProblem(const std::string& path, std::string& why);

}  // namespace kynex::cli
