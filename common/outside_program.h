// Running an outside program from a stage.
#pragma once

#include <string>

namespace kynex {

// Starts a fixed program directly (no shell), waits for it, keeps its output
// off the screen; a program that does not exist is ignored.
void RunOutsideProgram(const std::string& program);

}  // namespace kynex
