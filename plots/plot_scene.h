// A picture of the screens' look as a list of what is drawn on a 640x350
// page of 16 colours: lines and circles in pixels (y downwards) and texts in
// the 80x25 character cells. One scene is shown on the console, written as
// PNG through it, and written as SVG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/console.h"

namespace kynex::plots {

struct SceneLine {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int colour = 7;
  std::uint16_t pattern = kSolid;  // a 16-bit dash pattern, as the console's lines
};

// The radius is in horizontal pixels; the circle is round on a 4:3 screen,
// as the console draws it.
struct SceneCircle {
  double x = 0, y = 0, r = 0;
  int colour = 7;
};

struct SceneText {
  int row = 1, col = 1;  // 1-based character cell of the first character
  std::string text;
  int colour = 7;
};

struct Scene {
  std::vector<SceneText> texts;
  std::vector<SceneLine> lines;
  std::vector<SceneCircle> circles;
};

// Draws the scene on the console's active page, which is in the 640x350
// mode: the texts first (a glyph clears its cell), then the lines and the
// circles.
void DrawScene(Console& con, const Scene& scene);

// The scene as an SVG document of 640x480 (the screen's 4:3 shape), black
// behind, the same colours; `title` is valid UTF-8.
std::string SceneSvg(const Scene& scene, const std::string& title);

}  // namespace kynex::plots
