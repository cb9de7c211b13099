/*
 * Replays a scene on the console, with viewport and world window reset first so that its
 * coordinates count as page pixels.
 */
#include "plots/plot_scene.h"

namespace kynex::plots {

void DrawScene(Console& con, const Scene& scene) {
  con.ResetGraphicsViewport();
  con.ResetWorldWindow();
  for (const SceneText& t : scene.texts) {
    con.SetColor(t.colour, 0);
    con.Locate(t.row, t.col);
    // Cuts the text at the row's end: of 80 columns, a text starting at 78 keeps 3 characters.
    con.PrintText(t.text.substr(0, static_cast<std::size_t>(kCols - t.col + 1)), false);
  }
  for (const SceneLine& l : scene.lines)
    con.DrawLine({l.x1, l.y1}, {l.x2, l.y2}, l.colour, LineShape::Line, l.pattern);
  for (const SceneCircle& c : scene.circles) con.DrawCircle({c.x, c.y}, c.r, c.colour);
}

}  // namespace kynex::plots
