#include "cli/svg_writer.h"

#include "common/atomic_file.h"
#include "common/utf8_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <sstream>

namespace kynex::cli {

namespace {

struct P {
  double x = 0;
  double y = 0;
};

bool LeftIsSlider(int c) { return c == 3 || c == 4; }
bool RightIsSlider(int c) { return c == 2 || c == 4; }

// Shortest text that reads back as the same double.
std::string Num(double v) {
  if (v == 0) return "0";  // no "-0"
  char buf[32];
  for (int precision = 6; precision <= 17; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*g", precision, v);
    if (std::strtod(buf, nullptr) == v) break;
  }
  return buf;
}

std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default:
        // Control characters have no place in XML 1.0 text.
        if (static_cast<unsigned char>(c) >= 32 || c == '\t') out += c;
    }
  }
  return out;
}

P Pin(const std::array<double, 7>& pins, int i) { return {pins[2 * i - 1], pins[2 * i]}; }
P Along(P from, double length, double angle) {
  return {from.x + length * std::cos(angle), from.y + length * std::sin(angle)};
}

class Svg {
 public:
  void Line(P a, P b, const std::string& cls) {
    out_ << "<line class=\"" << cls << "\" x1=\"" << Num(a.x) << "\" y1=\"" << Num(-a.y)
         << "\" x2=\"" << Num(b.x) << "\" y2=\"" << Num(-b.y) << "\"/>\n";
  }
  void Circle(P c, double r, const std::string& cls) {
    out_ << "<circle class=\"" << cls << "\" cx=\"" << Num(c.x) << "\" cy=\"" << Num(-c.y)
         << "\" r=\"" << Num(r) << "\"/>\n";
  }
  void Polygon(const std::vector<P>& points, const std::string& cls) {
    out_ << "<polygon class=\"" << cls << "\" points=\"";
    for (std::size_t i = 0; i < points.size(); ++i)
      out_ << (i ? " " : "") << Num(points[i].x) << "," << Num(-points[i].y);
    out_ << "\"/>\n";
  }
  void Text(P at, double size, const std::string& cls, const std::string& text) {
    out_ << "<text class=\"" << cls << "\" x=\"" << Num(at.x) << "\" y=\"" << Num(-at.y)
         << "\" font-size=\"" << Num(size) << "\">" << Escaped(text) << "</text>\n";
  }
  std::ostringstream& raw() { return out_; }

 private:
  std::ostringstream out_;
};

}  // namespace

std::string LinkageSvg(const SharedState& st, const std::string& title) {
  const int c = st.caseNumber;
  const bool leftSlider = LeftIsSlider(c);
  const bool rightSlider = RightIsSlider(c);
  const P leftPivot{st.leftPivotX(), st.leftPivotY()};
  const P rightPivot{st.rightPivotX(), st.rightPivotY()};

  // Everything the picture shows, for its extent.
  std::vector<P> points;
  for (int i = 1; i <= 3; ++i) {
    points.push_back(Pin(st.leftMovingPoint, i));
    points.push_back(Pin(st.rightMovingPoint, i));
    points.push_back({st.bodyX(i), st.bodyY(i)});
  }
  if (!leftSlider) points.push_back(leftPivot);
  if (!rightSlider) points.push_back(rightPivot);
  double xmin = points[0].x, xmax = xmin, ymin = points[0].y, ymax = ymin;
  for (const P& p : points) {
    xmin = std::min(xmin, p.x), xmax = std::max(xmax, p.x);
    ymin = std::min(ymin, p.y), ymax = std::max(ymax, p.y);
  }
  double size = std::max(xmax - xmin, ymax - ymin);
  if (!(size > 0) || !std::isfinite(size)) size = std::max(1.0, std::abs(xmin) + std::abs(ymin));
  // As in the animation: pins of a hundredth, the body mark of a fifth.
  const double r = size / 100;
  const double L = size / 5;
  const double margin = size / 4;
  xmin -= margin, ymin -= margin, xmax += margin, ymax += margin;

  Svg svg;
  const double width = xmax - xmin, height = ymax - ymin;
  const double pixels = 800;
  svg.raw() << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            << "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\""
            << Num(pixels) << "\" height=\"" << Num(std::round(pixels * height / width))
            << "\" viewBox=\"" << Num(xmin) << " " << Num(-ymax) << " " << Num(width) << " "
            << Num(height) << "\">\n"
            << "<title>" << Escaped(Utf8Text(title)) << "</title>\n"
            << "<style>\n"
            << "line, polygon, circle { vector-effect: non-scaling-stroke; stroke-width: 2; "
               "fill: none; }\n"
            << ".pivot { stroke: #AA0000; fill: #FF5555; }\n"
            << ".guide { stroke: #555555; stroke-dasharray: 6 4; }\n"
            << ".p1 { stroke: #0000AA; } .p2 { stroke: #00AA00; } .p3 { stroke: #AA00AA; }\n"
            << "polygon.body.p1 { fill: #0000AA; fill-opacity: 0.12; }\n"
            << "polygon.body.p2 { fill: #00AA00; fill-opacity: 0.12; }\n"
            << "polygon.body.p3 { fill: #AA00AA; fill-opacity: 0.12; }\n"
            << "circle.pin { fill: #FFFFFF; }\n"
            << "text { font-family: sans-serif; fill: #000000; stroke: none; }\n"
            << "</style>\n";

  // Guides: through the three pin positions, a little beyond them.
  const double guideAngle[2] = {st.leftGuideAngle, st.rightGuideAngle};
  const std::array<double, 7>* pins[2] = {&st.leftMovingPoint, &st.rightMovingPoint};
  const bool slider[2] = {leftSlider, rightSlider};
  const char* hand[2] = {"left", "right"};
  for (int s = 0; s < 2; ++s) {
    if (!slider[s]) continue;
    const P p1 = Pin(*pins[s], 1);
    const double g = guideAngle[s];
    double lo = 0, hi = 0;
    for (int i = 1; i <= 3; ++i) {
      const P p = Pin(*pins[s], i);
      const double t = (p.x - p1.x) * std::cos(g) + (p.y - p1.y) * std::sin(g);
      lo = std::min(lo, t), hi = std::max(hi, t);
    }
    svg.Line(Along(p1, lo - L, g), Along(p1, hi + L, g), std::string("guide ") + hand[s]);
  }

  for (int i = 1; i <= 3; ++i) {
    const std::string pos = "p" + std::to_string(i);
    svg.raw() << "<g id=\"position-" << i << "\">\n";
    const P left = Pin(st.leftMovingPoint, i);
    const P right = Pin(st.rightMovingPoint, i);
    const P body{st.bodyX(i), st.bodyY(i)};
    // The coupler is one rigid body with the body to be guided.
    svg.Polygon({left, right, body}, "body " + pos);
    svg.Line(left, right, "coupler " + pos);
    if (!leftSlider) svg.Line(leftPivot, left, "link left " + pos);
    if (!rightSlider) svg.Line(rightPivot, right, "link right " + pos);
    for (int s = 0; s < 2; ++s) {
      if (!slider[s]) continue;
      const P p = Pin(*pins[s], i);
      const double g = guideAngle[s];
      std::vector<P> block;
      for (double a : {0.464, std::numbers::pi - 0.464, std::numbers::pi + 0.464, -0.464})
        block.push_back(Along(p, size / 40, g + a));
      svg.Polygon(block, std::string("block ") + hand[s] + " " + pos);
    }
    // The body mark: its reference point, pointing along the body angle.
    const double a = st.bodyAngle(i) * std::numbers::pi / 180;
    svg.Polygon({body, Along(body, L, a), Along(body, L, a + 0.2)}, "mark " + pos);
    svg.Circle(left, r, "pin left " + pos);
    svg.Circle(right, r, "pin right " + pos);
    svg.Text(Along(body, r * 2, a + std::numbers::pi), size / 25, "label " + pos, std::to_string(i));
    svg.raw() << "</g>\n";
  }
  if (!leftSlider) svg.Circle(leftPivot, 1.5 * r, "pivot left");
  if (!rightSlider) svg.Circle(rightPivot, 1.5 * r, "pivot right");
  svg.raw() << "</svg>\n";
  return svg.raw().str();
}

bool WriteLinkageSvg(const SharedState& solved, const std::string& title, const std::string& path,
                     std::string& why) {
  return WriteFileAtomically(path, LinkageSvg(solved, title), why);
}

bool WriteLinkageSvg(const SharedState& solved, const std::string& title, const std::string& path) {
  std::string why;
  return WriteLinkageSvg(solved, title, path, why);
}

}  // namespace kynex::cli
