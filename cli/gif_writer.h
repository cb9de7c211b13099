// Animated GIF files of 640x350 16-colour frames (giflib), shown at the
// screen's 4:3 shape: 640x480.
#pragma once

#include <string>
#include <vector>

#include "cli/unattended_display.h"

namespace kynex::cli {

// Writes the frames as a GIF that loops for ever, `delayCentiseconds`
// apart, in the 16 standard colours. False (and no file) when it fails.
bool WriteAnimatedGif(const std::vector<Frame>& frames, int delayCentiseconds,
                      const std::string& path);

}  // namespace kynex::cli
