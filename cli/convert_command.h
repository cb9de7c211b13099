// kynex convert: a problem from a data file to JSON and back.
#pragma once

#include "cli/commands.h"

namespace kynex::cli {

int RunConvert(const ConvertOptions& choice);

}  // namespace kynex::cli
