// The program as a whole: the stage table and the command line.
#pragma once

#include <string>
#include <vector>

#include "common/stage.h"

namespace kynex {

// The four stages, by their names (common/stage_control.h).
StageTable AllStages();

// Runs the program with these arguments (without the program name) and
// returns its exit code.
int RunProgram(const std::vector<std::string>& args);

}  // namespace kynex
