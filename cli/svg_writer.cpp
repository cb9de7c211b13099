/*
 * Draws a solved linkage as one SVG document in a string and writes it to a file. LinkageSvg reads
 * the record, samples the motion of the body point, measures the extent of what it will show, and
 * derives the view, stroke width, marks and text sizes from that extent. It then emits elements
 * from back to front: background, guides, path, the three positions, their numbers, the fixed
 * pivots. Svg collects the markup in one stream and flips y on output, so the geometry stays in
 * world coordinates.
 */
#include "cli/svg_writer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <sstream>
#include <vector>

#include "common/atomic_file.h"
#include "common/record_problem.h"
#include "kinematics/check_motion.h"
#include "kinematics/motion_samples.h"
#include "plots/svg_text.h"

namespace kynex::cli {

namespace {

// Points of the body's path over the travel.
constexpr std::size_t kPathSamples = 241;

using plots::SvgNumber;
using plots::XmlText;

struct P {
  double x = 0;
  double y = 0;
};

// Case 3 has a slider on the left, case 2 on the right, case 4 on both; other values mean a fixed
// pivot on both sides.
bool LeftIsSlider(int c) { return c == 3 || c == 4; }
bool RightIsSlider(int c) { return c == 2 || c == 4; }

std::string Num(double v) { return SvgNumber(v); }

// The look of each kind of element, as presentation attributes: every SVG
// renderer takes those alike. Strokes are in the drawing's own units, a
// share of its size.
struct Look {
  // The Looks below are filled by position, so the order of these fields matters. A Look given
  // only a stroke is a solid outline without fill.
  std::string stroke = "none";
  std::string fill = "none";
  double fillOpacity = 1;
  bool dashed = false;
};

// Indexed by position 1 to 3 without a range check.
const char* PositionColour(int i) {
  static const char* kColours[4] = {"#000000", "#0000AA", "#00AA00", "#AA00AA"};
  return kColours[i];
}

// The pins are packed from index 1: position i has x at 2i - 1 and y at 2i, so position 3 reads
// elements 5 and 6 and element 0 is not used.
P Pin(const std::array<double, 7>& pins, int i) { return {pins[2 * i - 1], pins[2 * i]}; }
P Along(P from, double length, double angle) {
  return {from.x + length * std::cos(angle), from.y + length * std::sin(angle)};
}

// Elements are painted in the order of the calls, so a later one covers an earlier one.
class Svg {
 public:
  explicit Svg(double strokeWidth) : stroke_(strokeWidth) {}
  void Line(P a, P b, const std::string& cls, const Look& look) {
    out_ << "<line class=\"" << cls << "\" x1=\"" << Num(a.x) << "\" y1=\"" << Num(-a.y)
         << "\" x2=\"" << Num(b.x) << "\" y2=\"" << Num(-b.y) << "\"" << Paint(look) << "/>\n";
  }
  void Circle(P c, double r, const std::string& cls, const Look& look) {
    out_ << "<circle class=\"" << cls << "\" cx=\"" << Num(c.x) << "\" cy=\"" << Num(-c.y)
         << "\" r=\"" << Num(r) << "\"" << Paint(look) << "/>\n";
  }
  void Polygon(const std::vector<P>& points, const std::string& cls, const Look& look,
               bool closed = true) {
    out_ << "<" << (closed ? "polygon" : "polyline") << " class=\"" << cls << "\" points=\"";
    for (std::size_t i = 0; i < points.size(); ++i)
      out_ << (i ? " " : "") << Num(points[i].x) << "," << Num(-points[i].y);
    out_ << "\"" << Paint(look) << "/>\n";
  }
  // Only the text is escaped; the class and the colour go out as given.
  void Text(P at, double size, const std::string& cls, const std::string& text,
            const std::string& colour) {
    out_ << "<text class=\"" << cls << "\" x=\"" << Num(at.x) << "\" y=\"" << Num(-at.y)
         << "\" font-size=\"" << Num(size) << "\" font-family=\"sans-serif\" fill=\"" << colour
         << "\" stroke=\"none\">" << XmlText(text) << "</text>\n";
  }
  // The same stream the shapes go to, so headers and groups land in call order. What is written
  // here must already have its y negated.
  std::ostringstream& raw() { return out_; }

 private:
  std::string Paint(const Look& look) const {
    std::string a = " stroke=\"" + look.stroke + "\" stroke-width=\"" + Num(stroke_) +
                    "\" fill=\"" + look.fill + "\"";
    if (look.fillOpacity != 1) a += " fill-opacity=\"" + Num(look.fillOpacity) + "\"";
    // Dashes scale with the stroke: three widths drawn, two left open.
    if (look.dashed) a += " stroke-dasharray=\"" + Num(3 * stroke_) + " " + Num(2 * stroke_) + "\"";
    return a;
  }
  double stroke_;
  std::ostringstream out_;
};

}  // namespace

std::string LinkageSvg(const SharedState& st, const std::string& title, const std::string& unit) {
  const int c = st.caseNumber;
  const bool leftSlider = LeftIsSlider(c);
  const bool rightSlider = RightIsSlider(c);
  const P leftPivot{st.leftPivotX(), st.leftPivotY()};
  const P rightPivot{st.rightPivotX(), st.rightPivotY()};

  // The body point's path over the travel the animation's driver makes.
  std::vector<P> path;
  const kinematics::Linkage linkage = LinkageFromRecord(st);
  const kinematics::Hand driver = kinematics::DefaultDriver(linkage);
  // Without spans the path stays empty and the rest is still drawn. Samples at which the linkage
  // does not close are left out.
  if (const auto spans = kinematics::SpansOf(linkage, driver)) {
    std::vector<kinematics::MotionSample> samples(kPathSamples);
    kinematics::SampleMotion(linkage, driver, spans->travel, spans->mode, samples);
    for (const kinematics::MotionSample& m : samples)
      if (m.closes) path.push_back({m.body.point.x, m.body.point.y});
  }

  // Everything the picture shows, for its extent.
  std::vector<P> points = path;
  // These nine points also guarantee that points[0] exists below when the path is empty.
  for (int i = 1; i <= 3; ++i) {
    points.push_back(Pin(st.leftMovingPoint, i));
    points.push_back(Pin(st.rightMovingPoint, i));
    points.push_back({st.bodyX(i), st.bodyY(i)});
  }
  // On a slider side the pivot is not drawn, so it must not stretch the extent.
  if (!leftSlider) points.push_back(leftPivot);
  if (!rightSlider) points.push_back(rightPivot);
  double xmin = points[0].x, xmax = xmin, ymin = points[0].y, ymax = ymin;
  for (const P& p : points) {
    xmin = std::min(xmin, p.x), xmax = std::max(xmax, p.x);
    ymin = std::min(ymin, p.y), ymax = std::max(ymax, p.y);
  }
  double size = std::max(xmax - xmin, ymax - ymin);
  // If the points coincide there is no extent to scale by, and the width divided by below would be
  // zero. With them all at (3, 4), size becomes 7.
  if (!(size > 0) || !std::isfinite(size)) size = std::max(1.0, std::abs(xmin) + std::abs(ymin));
  // As in the animation: pins of a hundredth, the body mark of a fifth.
  const double r = size / 100;
  const double L = size / 5;
  // Wider than the body mark's length of size / 5, so a mark starting at the edge of the extent
  // still fits.
  const double margin = size / 4;
  xmin -= margin, ymin -= margin, xmax += margin, ymax += margin;

  // An extent of 100 by 40 gets a margin of 25, a view of 150 by 90, a picture of 800 by 480
  // pixels and strokes 0.375 units wide.
  const double width = xmax - xmin, height = ymax - ymin;
  const double pixels = 800;
  // Lines of about two pixels at the picture's own size.
  Svg svg(width / pixels * 2);
  // With y negated the top edge of the view is -ymax, not ymin.
  svg.raw() << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            << "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" << Num(pixels)
            << "\" height=\"" << Num(std::round(pixels * height / width)) << "\" viewBox=\""
            << Num(xmin) << " " << Num(-ymax) << " " << Num(width) << " " << Num(height) << "\">\n"
            << "<title>" << XmlText(title) << "</title>\n";
  if (!unit.empty()) svg.raw() << "<desc>Lengths in " << XmlText(unit) << "</desc>\n";
  svg.raw() << "<rect x=\"" << Num(xmin) << "\" y=\"" << Num(-ymax) << "\" width=\"" << Num(width)
            << "\" height=\"" << Num(height) << "\" fill=\"#FFFFFF\"/>\n";

  const Look guideLook{"#555555", "none", 1, true};
  const Look pivotLook{"#AA0000", "#FF5555"};
  const Look pathLook{"#AA5500"};

  // Guides: through the three pin positions, a little beyond them.
  const double guideAngle[2] = {st.leftGuideAngle, st.rightGuideAngle};
  // In these arrays index 0 is the left side and 1 the right; the slider blocks below use them
  // too.
  const std::array<double, 7>* pins[2] = {&st.leftMovingPoint, &st.rightMovingPoint};
  const bool slider[2] = {leftSlider, rightSlider};
  const char* hand[2] = {"left", "right"};
  for (int s = 0; s < 2; ++s) {
    if (!slider[s]) continue;
    const P p1 = Pin(*pins[s], 1);
    // Guide angles go to cos and sin as they are, in radians, while body angles are converted from
    // degrees.
    const double g = guideAngle[s];
    double lo = 0, hi = 0;
    for (int i = 1; i <= 3; ++i) {
      const P p = Pin(*pins[s], i);
      // Distance of pin i from pin 1 along the guide, negative when behind it. Pin 1 gives 0, so
      // distances 0, 3 and -2 make the line run from -2 - L to 3 + L.
      const double t = (p.x - p1.x) * std::cos(g) + (p.y - p1.y) * std::sin(g);
      lo = std::min(lo, t), hi = std::max(hi, t);
    }
    svg.Line(Along(p1, lo - L, g), Along(p1, hi + L, g), std::string("guide ") + hand[s],
             guideLook);
  }
  if (path.size() > 1) svg.Polygon(path, "path body", pathLook, false);

  for (int i = 1; i <= 3; ++i) {
    const std::string pos = "p" + std::to_string(i);
    const Look line{PositionColour(i)};
    // The faint fill lets overlapping positions show through one another.
    const Look area{PositionColour(i), PositionColour(i), 0.12};
    const Look pin{PositionColour(i), "#FFFFFF"};
    svg.raw() << "<g id=\"position-" << i << "\">\n";
    const P left = Pin(st.leftMovingPoint, i);
    const P right = Pin(st.rightMovingPoint, i);
    const P body{st.bodyX(i), st.bodyY(i)};
    // The coupler is one rigid body with the body to be guided.
    svg.Polygon({left, right, body}, "body " + pos, area);
    svg.Line(left, right, "coupler " + pos, line);
    if (!leftSlider) svg.Line(leftPivot, left, "link left " + pos, line);
    if (!rightSlider) svg.Line(rightPivot, right, "link right " + pos, line);
    for (int s = 0; s < 2; ++s) {
      if (!slider[s]) continue;
      const P p = Pin(*pins[s], i);
      const double g = guideAngle[s];
      std::vector<P> block;
      // Corners in order round the block, so its outline does not cross itself. As tan 0.464 is
      // about 0.5, the block is twice as long along the guide as across: about 4.5 by 2.2 for a
      // size of 100.
      for (double a : {0.464, std::numbers::pi - 0.464, std::numbers::pi + 0.464, -0.464})
        block.push_back(Along(p, size / 40, g + a));
      svg.Polygon(block, std::string("block ") + hand[s] + " " + pos, line);
    }
    // The body mark: its reference point, pointing along the body angle.
    const double a = st.bodyAngle(i) * std::numbers::pi / 180;
    // A thin triangle with two sides of length L, 0.2 radians apart; the first lies on the body
    // angle.
    svg.Polygon({body, Along(body, L, a), Along(body, L, a + 0.2)}, "mark " + pos, line);
    // Drawn after the links so that the white discs cover their ends.
    svg.Circle(left, r, "pin left " + pos, pin);
    svg.Circle(right, r, "pin right " + pos, pin);
    svg.raw() << "</g>\n";
  }
  // The position numbers over everything, behind each body point.
  for (int i = 1; i <= 3; ++i) {
    const double a = st.bodyAngle(i) * std::numbers::pi / 180;
    // Adding pi puts the number on the side away from the mark, at 4r = size / 25, which is also
    // the text height.
    svg.Text(Along({st.bodyX(i), st.bodyY(i)}, r * 4, a + std::numbers::pi), size / 25,
             "label p" + std::to_string(i), std::to_string(i), PositionColour(i));
  }
  if (!leftSlider) svg.Circle(leftPivot, 1.5 * r, "pivot left", pivotLook);
  if (!rightSlider) svg.Circle(rightPivot, 1.5 * r, "pivot right", pivotLook);
  // xmin and ymin already include the margin, so this note sits in the lower left corner, outside
  // the extent of the points.
  if (!unit.empty())
    svg.Text({xmin + margin / 4, ymin + margin / 4}, size / 25, "unit", "Lengths in " + unit,
             "#000000");
  svg.raw() << "</svg>\n";
  return svg.raw().str();
}

bool WriteLinkageSvg(const SharedState& solved, const std::string& title, const std::string& path,
                     const std::string& unit, std::string& why) {
  // The whole picture is built before the file is touched; `why` is set only on failure.
  return WriteFileAtomically(path, LinkageSvg(solved, title, unit), why);
}

// For callers that need only success or failure; the reason is dropped.
bool WriteLinkageSvg(const SharedState& solved, const std::string& title, const std::string& path,
                     const std::string& unit) {
  std::string why;
  return WriteLinkageSvg(solved, title, path, unit, why);
}

}  // namespace kynex::cli
