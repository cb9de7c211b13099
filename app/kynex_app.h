// The program as a whole: the stage table and the command line.
#pragma once

#include <string>
#include <vector>

#include "common/stage.h"

namespace kynex {

// kynex, kynex2, kynex3 and kynex4.
StageTable AllStages();

// Runs the program with these arguments (without the program name) and
// returns its exit code.
int RunProgram(const std::vector<std::string>& args);

}  // namespace kynex
