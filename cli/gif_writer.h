// Animated GIF files of 640x350 16-colour frames (giflib), shown at the
// screen's 4:3 shape: 640x480.
#pragma once

#include <string>
#include <vector>

#include "cli/unattended_display.h"

namespace kynex::cli {

// Writes the frames as a GIF that loops for ever, `delayCentiseconds`
// apart, in the 16 standard colours, through a temporary beside the target
// (common/atomic_file.h). False when it fails, with a one-line reason in
// `why` when given; the target is then as it was.
bool WriteAnimatedGif(const std::vector<Frame>& frames, int delayCentiseconds,
                      const std::string& path, std::string* why = nullptr);

}  // namespace kynex::cli
