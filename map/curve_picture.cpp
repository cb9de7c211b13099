/*
 * Paints a PositionsMap into a new picture, later items covering earlier ones: axes, curves,
 * Burmester rings, pivot crosses, then the legend. A Canvas turns plane coordinates into pixels,
 * with y upward in the plane and downward in the picture, and drops what falls outside the map's
 * area. The legend's strip to the right is thus left black until DrawShadeLegend fills it.
 */
#include "map/curve_picture.h"

#include <algorithm>
#include <cmath>

#include "map/map_look.h"
#include "map/map_picture.h"

namespace kynex::map {

namespace {

constexpr int kAxisColour = 8;    // dark grey
constexpr int kCurveColour = 7;   // five positions: the curves
constexpr int kSecondColour = 3;  // the second curve
constexpr int kMarkColour = 15;   // the given pivots
constexpr int kPointColour = 14;  // Burmester points

// Holds a reference to the picture, whose pixels must be allocated before the first Put. Its width
// and height are those of the map's area, which can be smaller than the picture.
class Canvas {
 public:
  Canvas(Picture& p, const PlaneWindow& w, int width, int height)
      : p_(p), w_(w), width_(width), height_(height) {}

  void Put(int x, int y, std::uint32_t rgb) {
    // Tested against the map's area, while the row offset below uses the picture's full width. In
    // a map 400 wide, x = 400 is refused, although the legend has a pixel there.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    p_.rgb[static_cast<std::size_t>(y) * p_.width + x] = rgb;
  }
  // A window from 0 to 10 over 200 pixels puts x = 2.5 at column 50. Row counts down from y1, so
  // the window's top edge is row 0.
  double Col(Point q) const { return (q.x - w_.x0) / (w_.x1 - w_.x0) * width_; }
  double Row(Point q) const { return (w_.y1 - q.y) / (w_.y1 - w_.y0) * height_; }

  // A line two pixels wide between two points of the plane, clipped to the
  // picture by stepping only where it is near.
  void Line(Point a, Point b, std::uint32_t rgb) {
    const double x0 = Col(a), y0 = Row(a), x1 = Col(b), y1 = Row(b);
    // A value that is not finite cannot be converted to a pixel number, so such a line is left
    // out.
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1))
      return;
    // Bounds the work for ends far outside: with 400 by 300 pixels the ends are held within -1400
    // to 2100, so a line takes at most 3501 steps.
    const double lo = -2.0 * (width_ + height_), hi = 3.0 * (width_ + height_);
    if (std::max(x0, x1) < 0 || std::min(x0, x1) > width_ || std::max(y0, y1) < 0 ||
        std::min(y0, y1) > height_)
      return;
    const double cx0 = std::clamp(x0, lo, hi), cy0 = std::clamp(y0, lo, hi);
    const double cx1 = std::clamp(x1, lo, hi), cy1 = std::clamp(y1, lo, hi);
    // The 1 added keeps the division by `steps` valid when both ends fall together, and keeps
    // neighbouring samples less than a pixel apart.
    const int steps = static_cast<int>(std::max(std::fabs(cx1 - cx0), std::fabs(cy1 - cy0))) + 1;
    for (int s = 0; s <= steps; ++s) {
      const double t = static_cast<double>(s) / steps;
      const int x = static_cast<int>(std::floor(cx0 + t * (cx1 - cx0)));
      const int y = static_cast<int>(std::floor(cy0 + t * (cy1 - cy0)));
      Put(x, y, rgb);
      Put(x + 1, y, rgb);
      Put(x, y + 1, rgb);
      Put(x + 1, y + 1, rgb);
    }
  }

  void Cross(Point q, std::uint32_t rgb) {
    const int x = static_cast<int>(std::floor(Col(q))), y = static_cast<int>(std::floor(Row(q)));
    for (int d = -5; d <= 5; ++d) {
      Put(x + d, y, rgb);
      Put(x, y + d, rgb);
    }
  }

  void Ring(Point q, std::uint32_t rgb) {
    const double x = Col(q), y = Row(q);
    // At radius 6 the circle is about 38 pixels round, so 64 samples leave no gaps.
    for (int k = 0; k < 64; ++k) {
      const double a = k * 2 * 3.14159265358979 / 64;
      for (double r : {5.0, 6.0})
        Put(static_cast<int>(std::floor(x + r * std::cos(a))),
            static_cast<int>(std::floor(y + r * std::sin(a))), rgb);
    }
  }

 private:
  Picture& p_;
  PlaneWindow w_;
  int width_, height_;
};

std::uint32_t Ega(int colour) { return kEgaPalette[static_cast<unsigned>(colour)]; }

}  // namespace

Picture PositionsPicture(const PositionsMap& map, const PlaneWindow& window, int width,
                         int height) {
  Picture p;
  const bool shaded = map.positionCount == 4;
  // The legend names the shades, which only the curve of four positions has.
  p.width = width + (shaded ? kLegendWidth : 0);
  p.height = shaded ? std::max(height, kLegendHeight) : height;
  p.rgb.assign(static_cast<std::size_t>(p.width) * p.height, Ega(0));
  Canvas canvas(p, window, width, height);
  // The axes, where the window holds them.
  canvas.Line({window.x0, 0}, {window.x1, 0}, Ega(kAxisColour));
  canvas.Line({0, window.y0}, {0, window.y1}, Ega(kAxisColour));
  // With four positions the second curve is empty and adds nothing.
  for (int c = 0; c < 2; ++c)
    for (const CurveMapPoint& q : map.curves[c]) {
      // The first point of a run has nothing to be joined to; skipping it keeps separate branches
      // apart.
      if (q.previous < 0) continue;
      const CurveMapPoint& from = map.curves[c][static_cast<std::size_t>(q.previous)];
      // A segment takes the shade of its end point, not of the one it starts from. The colour
      // table is indexed by the Shade's value, so the two must keep the same order.
      const std::uint32_t rgb = shaded ? Ega(kShadeColour[static_cast<unsigned>(q.shade)])
                                       : Ega(c == 0 ? kCurveColour : kSecondColour);
      canvas.Line(from.at, q.at, rgb);
    }
  for (const kinematics::SideFit& b : map.burmester)
    if (b.kind == kinematics::SideKind::Crank) canvas.Ring(b.pivot, Ega(kPointColour));
  canvas.Cross(map.pivot, Ega(kMarkColour));
  if (map.otherIsCrank) canvas.Cross(map.otherPivot, Ega(kMarkColour));
  if (shaded) DrawShadeLegend(p, width);
  return p;
}

}  // namespace kynex::map
