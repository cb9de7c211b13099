// Moving between the stages of the program, and ending it.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string_view>

#include "kinematics/linkage_case.h"

namespace kynex {

// The stages of the program. Each keeps the name it goes by in messages.
enum class Stage : std::uint8_t {
  Define,     // "kynex": the problem and its form
  Solve,      // "kynex2": the synthesis
  Animate12,  // "kynex3": the animation of the cases whose left side is a crank
  Animate34,  // "kynex4": the animation of the cases whose left side slides
};
constexpr Stage kStageDefine = Stage::Define;
constexpr Stage kStageSolve = Stage::Solve;
constexpr Stage kStageAnimate12 = Stage::Animate12;
constexpr Stage kStageAnimate34 = Stage::Animate34;

std::string_view StageName(Stage stage);
std::ostream& operator<<(std::ostream& out, Stage stage);

// The stage that shows a case's animation.
constexpr Stage AnimationStageOf(kinematics::AnimationStage a) {
  return a == kinematics::AnimationStage::LeftCrank ? Stage::Animate12 : Stage::Animate34;
}

// Thrown by TransferTo: the stage runner ends the running stage and starts
// the named one with the shared record untouched.
struct StageTransfer {
  Stage stage;
};
// Thrown when the program ends (F10, the display check, a finished script).
struct ProgramEnd {
  int exitCode = 0;
};

[[noreturn]] void TransferTo(Stage stage);
[[noreturn]] void EndProgram(int exitCode = 0);

}  // namespace kynex
