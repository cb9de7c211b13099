#include "common/stage_control.h"

namespace kynex {

void TransferTo(std::string_view stage) { throw StageTransfer{std::string(stage)}; }

void EndProgram(int exitCode) { throw ProgramEnd{exitCode}; }

}  // namespace kynex
