// The frames of a solved linkage's animation, as the animation stages show
// them: each display pass once through its travel, forwards and back.
#pragma once

#include <string>
#include <vector>

#include "cli/unattended_display.h"
#include "common/shared_state.h"

namespace kynex::cli {

struct AnimationFrames {
  std::vector<Frame> frames;
  std::vector<std::size_t> passStarts;  // index of the first frame of each pass
  std::string failure;                  // one line, when nothing could be shown
};

// Runs the animation stages on `solved` (a record as the solver stage hands
// it over) with nobody at the keyboard, recording every page shown.
AnimationFrames CaptureAnimation(const SharedState& solved);

}  // namespace kynex::cli
