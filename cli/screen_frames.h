// Pictures of the 640x350 screen as exports show them: at the screen's 4:3
// shape (rows scaled to 480, each shown row a copy of one screen row, so
// the picture stays crisp), from a console page or from a scene.
#pragma once

#include "cli/unattended_display.h"
#include "common/console.h"
#include "plots/plot_scene.h"

namespace kynex::cli {

inline constexpr int kShownHeight = 480;

// A 640x350 frame of colour numbers at 640x480.
Frame FourByThree(const Frame& screen);

// The shown page of a console in the 640x350 mode as a frame (colour 0 in
// the colour that replaced it), without the prompts for a key: what a
// picture that waits for nobody must not say.
Frame ShownFrame(const Console& con);

// A scene drawn on a fresh 640x350 page.
Frame SceneFrame(const plots::Scene& scene);

// A frame of colour numbers in the 16 colours.
Picture FramePicture(const Frame& frame, int width, int height);

}  // namespace kynex::cli
