/*
 * Moves between stages by throwing: TransferTo and EndProgram unwind the running stage,
 * destructors included, up to the handlers in RunStages, so a catch-all in between must rethrow.
 */
#include "common/stage_control.h"

#include <ostream>

namespace kynex {

std::string_view StageName(Stage stage) {
  switch (stage) {
    case Stage::Define:
      return "kynex";
    case Stage::Solve:
      return "kynex2";
    case Stage::Animate12:
      return "kynex3";
    case Stage::Animate34:
      return "kynex4";
  }
  return "?";
}

std::ostream& operator<<(std::ostream& out, Stage stage) { return out << StageName(stage); }

void TransferTo(Stage stage) { throw StageTransfer{stage}; }

void EndProgram(int exitCode) { throw ProgramEnd{exitCode}; }

}  // namespace kynex
