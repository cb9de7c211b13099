// Moving between the stages of the program, and ending it.
#pragma once

#include <string_view>
#include <string>

namespace kynex {

// The stages, by the names TransferTo takes.
constexpr const char* kStageDefine = "kynex";     // the problem and its form
constexpr const char* kStageSolve = "kynex2";     // the synthesis
constexpr const char* kStageAnimate12 = "kynex3"; // the animation of cases 1 and 2
constexpr const char* kStageAnimate34 = "kynex4"; // the animation of cases 3 and 4

// Thrown by TransferTo: the stage runner ends the running stage and starts
// the named one with the shared record untouched.
struct StageTransfer {
  std::string stage;
};
// Thrown when the program ends (F10, the display check, a finished script).
struct ProgramEnd {
  int exitCode = 0;
};

[[noreturn]] void TransferTo(std::string_view stage);
[[noreturn]] void EndProgram(int exitCode = 0);

}  // namespace kynex
