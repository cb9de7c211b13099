/*
 * Writes a scene as SVG markup in one pass, from the background through lines and circles to
 * texts. Heights are stretched from 350 pixel rows to 480 units while widths stay as they are, so
 * a circle's radius in horizontal pixels needs no scaling. Numbers and texts go through SvgNumber
 * and XmlText.
 */
#include <charconv>
#include <cstdio>
#include <sstream>

#include "plots/plot_scene.h"
#include "plots/svg_text.h"

namespace kynex::plots {

namespace {

// Rows of 350 pixels shown as 480: the screen's 4:3 shape.
constexpr double kRowScale = 480.0 / kMaxPixelHeight;
constexpr int kCellWidth = 8;
constexpr int kCellHeight = 14;

std::string Colour(int c) {
  char buf[8];
  // The mask keeps the index within the 16 colours; "#", six digits and the terminator fill the 8
  // bytes exactly.
  std::snprintf(buf, sizeof buf, "#%06X",
                static_cast<unsigned>(kEgaPalette[static_cast<unsigned>(c & 15)]));
  return buf;
}

// The dash pattern as SVG dashes: runs of set and clear bits, in pixels.
std::string Dashes(std::uint16_t pattern) {
  std::string out;
  int run = 0;
  bool on = true;
  // Bit -1 exists only to write out the last run. 0xF0F0 gives "4 4 4 4"; 0xF00F gives "4 8 4" and
  // then the closing 0. A pattern that starts with a clear bit begins with a dash of 0.
  for (int bit = 15; bit >= -1; --bit) {
    const bool set = bit >= 0 && ((pattern >> bit) & 1);
    if (bit >= 0 && set == on) {
      ++run;
      continue;
    }
    out += (out.empty() ? "" : " ") + std::to_string(run);
    run = 1;
    on = !on;
  }
  if (!on) out += " 0";  // an odd count would swap dashes and gaps on the repeat
  return out;
}

}  // namespace

std::string SceneSvg(const Scene& scene, const std::string& title) {
  std::ostringstream o;
  o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    << "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"640\" height=\"480\" "
       "viewBox=\"0 0 640 480\">\n"
    << "<title>" << XmlText(title) << "</title>\n"
    << "<rect x=\"0\" y=\"0\" width=\"640\" height=\"480\" fill=\"#000000\"/>\n";
  for (const SceneLine& l : scene.lines) {
    // The half pixel moves the point to the pixel's centre before scaling: row 349 lands at 349.5
    // * 480 / 350, about 479.3.
    o << "<line x1=\"" << SvgNumber(l.x1 + 0.5) << "\" y1=\"" << SvgNumber((l.y1 + 0.5) * kRowScale)
      << "\" x2=\"" << SvgNumber(l.x2 + 0.5) << "\" y2=\"" << SvgNumber((l.y2 + 0.5) * kRowScale)
      << "\" stroke=\"" << Colour(l.colour) << "\" stroke-width=\"1.2\"";
    // A pattern of 0 is drawn unbroken; Dashes would turn it into "0 16", all gap.
    if (l.pattern != kSolid && l.pattern != 0)
      o << " stroke-dasharray=\"" << Dashes(l.pattern) << "\"";
    o << "/>\n";
  }
  for (const SceneCircle& c : scene.circles)
    o << "<circle cx=\"" << SvgNumber(c.x + 0.5) << "\" cy=\"" << SvgNumber((c.y + 0.5) * kRowScale)
      << "\" r=\"" << SvgNumber(c.r) << "\" fill=\"none\" stroke=\"" << Colour(c.colour)
      << "\" stroke-width=\"1.2\"/>\n";
  // SVG paints later elements over earlier ones, so texts lie on top here, while DrawScene draws
  // them first.
  for (const SceneText& t : scene.texts) {
    const double x = (t.col - 1) * kCellWidth;
    // The baseline sits 3 pixel rows above the cell's bottom: row 1 gives 11 * 480 / 350, about
    // 15.1.
    const double y = (t.row * kCellHeight - 3) * kRowScale;
    o << "<text x=\"" << SvgNumber(x) << "\" y=\"" << SvgNumber(y)
      << "\" font-family=\"monospace\" font-size=\"13\" fill=\"" << Colour(t.colour)
      << "\" textLength=\"" << SvgNumber(t.text.size() * kCellWidth)
      << "\" lengthAdjust=\"spacingAndGlyphs\" xml:space=\"preserve\">" << XmlText(t.text)
      << "</text>\n";
  }
  o << "</svg>\n";
  return o.str();
}

}  // namespace kynex::plots
