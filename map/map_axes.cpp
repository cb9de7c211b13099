/*
 * Frames a map with title, ticks and labels, and on a pivot map also draws the body positions, the
 * pivots and their legend. There are two ways in: MapAxesCanvas makes the black picture that
 * DrawMapWithAxes later fills, while WithAxes makes its own and copies a finished map into it.
 * Both put the map at (kAxesLeft, kAxesTop) and end in DrawAxes, which works from the same
 * offsets. The map has to be in place before DrawAxes runs, since arrows and pivots are painted
 * over it.
 */
#include "map/map_axes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "common/font.h"
#include "map/map_picture.h"
#include "plots/ticks.h"

namespace kynex::map {

namespace {

namespace kin = kinematics;

// Goes into the height of a slider map and the place of its root labels; a different gap in the
// map picture would put both out of line.
constexpr int kBandGap = 8;  // as the map picture's bands
constexpr int kLabelColour = 7;
constexpr int kBodyColour = 15;
constexpr int kLeftColour = 12;
constexpr int kRightColour = 9;
constexpr int kTickRoom = 56;  // pixels between labelled ticks, at least
// Below the map picture's own legend (its shades and two notes).
constexpr int kOwnLegendTop = 8 + 10 * 16 + 8;
constexpr int kOwnLegendHeight = 3 * 16;

// Line, Ring and Text all end in Dot, which alone tests the clip rectangle. Its edges are
// inclusive and start as the whole picture.
class Canvas {
 public:
  explicit Canvas(Picture& p) : p_(p), x1_(p.width - 1), y1_(p.height - 1) {}
  // Drawing outside the rectangle is left out.
  void Clip(int x0, int y0, int x1, int y1) { x0_ = x0, y0_ = y0, x1_ = x1, y1_ = y1; }
  void Unclip() { x0_ = 0, y0_ = 0, x1_ = p_.width - 1, y1_ = p_.height - 1; }
  void Dot(int x, int y, int colour) {
    if (x >= x0_ && y >= y0_ && x <= x1_ && y <= y1_)
      p_.rgb[static_cast<std::size_t>(y) * p_.width + x] =
          kEgaPalette[static_cast<unsigned>(colour)];
  }
  void Line(double x1, double y1, double x2, double y2, int colour) {
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
      return;
    // One step for each pixel of the longer direction, so the line has no gaps. The cap bounds the
    // loop when an end lies far outside the map; a line longer than that is drawn as spaced dots.
    // With both ends equal, n is 0 and one dot is set.
    const double n = std::min(1e5, std::ceil(std::max(std::fabs(x2 - x1), std::fabs(y2 - y1))));
    for (int k = 0; k <= static_cast<int>(n); ++k) {
      const double t = n > 0 ? k / n : 0;
      Dot(static_cast<int>(std::lround(x1 + t * (x2 - x1))),
          static_cast<int>(std::lround(y1 + t * (y2 - y1))), colour);
    }
  }
  void Ring(double x, double y, double r, int colour) {
    for (int k = 0; k < 48; ++k) {
      const double a = k * 2 * 3.141592653589793 / 48, b = (k + 1) * 2 * 3.141592653589793 / 48;
      Line(x + r * std::cos(a), y + r * std::sin(a), x + r * std::cos(b), y + r * std::sin(b),
           colour);
    }
  }
  // Text in the console's 8x14 font, its top left corner at (x, y).
  void Text(int x, int y, std::string_view text, int colour) {
    // Taken as unsigned so that characters above 127 do not become negative indices.
    for (unsigned char c : text) {
      const auto& glyph = font::kGlyph14[c];
      // The highest bit of a glyph row is its leftmost pixel, hence the shift by 7 - b.
      for (int r = 0; r < 14; ++r)
        for (int b = 0; b < 8; ++b)
          if ((glyph[static_cast<unsigned>(r)] >> (7 - b)) & 1) Dot(x + b, y + r, colour);
      x += 8;
    }
  }

 private:
  Picture& p_;
  int x0_ = 0, y0_ = 0, x1_ = 0, y1_ = 0;
};

// Ticks along [lo, hi] mapped onto pixels [p0, p1]: the labelled values.
std::vector<double> TickValues(double lo, double hi, double pixels, bool angles, double& step) {
  std::vector<double> out;
  // Takes the first step offered that leaves kTickRoom pixels between ticks: for a range of 10
  // over 400 pixels a step of 1 gives 40 and is refused, a step of 2 gives 80 and is accepted. If
  // none fits, the list is empty and `step` keeps the caller's value.
  for (double s : plots::NiceSteps(angles, hi - lo)) {
    if (s * pixels / (hi - lo) < kTickRoom) continue;
    step = s;
    // The slack keeps a tick that rounding would lose at an end: 0.3 / 0.1 comes out just below 3,
    // and floor alone would give 2. Multiplying k by s avoids the error that repeated adding would
    // build up.
    for (double k = std::ceil(lo / s - 1e-9); k <= std::floor(hi / s + 1e-9); ++k)
      out.push_back(k * s);
    return out;
  }
  return out;
}

std::string WithUnit(const std::string& name, const std::string& unit) {
  return unit.empty() ? name : name + " (" + unit + ")";
}

}  // namespace

namespace {

// A black picture with room for the axes around a map picture of `width`
// by `height`, and for the legend of what is drawn over the map where that
// picture has none of its own beside the map.
Picture AxesCanvas(int width, int height, const MapAxes& a) {
  Picture out;
  // The second width leaves room for the overlay legend when the given picture has no legend of
  // its own beside the map.
  out.width = kAxesLeft + std::max(width, a.cols + kLegendWidth);
  // The overlay legend ends 176 + 48 = 224 pixels below the map's top, so a low map still gets a
  // picture 224 + 20 + 36 = 280 high.
  out.height = std::max(height, kOwnLegendTop + kOwnLegendHeight) + kAxesTop + kAxesBottom;
  out.rgb.assign(static_cast<std::size_t>(out.width) * out.height, kEgaPalette[0]);
  return out;
}

// Declared ahead because both callers come before the definition; the unnamed namespace further
// down is the same one.
void DrawAxes(Picture& out, const MapAxes& a, bool planar, const kin::Problem& problem,
              kin::Hand side, const std::string& unit);

}  // namespace

// The canvas must come from cells of the same size as those later given to DrawMapWithAxes.
Picture MapAxesCanvas(const MapCells& cells) {
  const PictureSize size = MapPictureSize(cells);
  return AxesCanvas(size.width, size.height, cells.axes());
}

void DrawMapWithAxes(Picture& canvas, const MapCells& cells, const kin::Problem& problem,
                     kin::Hand side, const std::string& unit, WorkerPool* pool) {
  DrawMapPicture(canvas, kAxesLeft, kAxesTop, cells, pool);
  DrawAxes(canvas, cells.axes(), cells.space().planar(), problem, side, unit);
}

Picture WithAxes(const Picture& picture, const MapAxes& a, bool planar, const kin::Problem& problem,
                 kin::Hand side, const std::string& unit) {
  Picture out = AxesCanvas(picture.width, picture.height, a);
  // Copied row by row because the two pictures differ in row length. AxesCanvas has made `out`
  // wide and high enough for each row to fit.
  for (int y = 0; y < picture.height; ++y)
    std::copy_n(
        picture.rgb.begin() + static_cast<std::ptrdiff_t>(y) * picture.width, picture.width,
        out.rgb.begin() + static_cast<std::ptrdiff_t>(y + kAxesTop) * out.width + kAxesLeft);
  DrawAxes(out, a, planar, problem, side, unit);
  return out;
}

namespace {

void DrawAxes(Picture& out, const MapAxes& a, bool planar, const kin::Problem& problem,
              kin::Hand side, const std::string& unit) {
  // On a slider map each row of cells is a band, with gaps only between bands: three rows make
  // three bands and two gaps.
  const int mapHeight = planar ? a.rows : a.rows * kBandHeight + (a.rows - 1) * kBandGap;
  Canvas c(out);
  const int left = kAxesLeft, top = kAxesTop, bottom = kAxesTop + mapHeight;
  // The centre of cell column i is at pixel left + i; of row j at top + j.
  auto px = [&](double x) { return left + (x - a.x0) / a.dx; };
  // Row 0 has the largest y, so the difference is taken the other way round than in px. With y0 =
  // 10 and dy = 0.5, y = 0 lies 20 pixels below the top.
  auto py = [&](double y) { return top + (a.y0 - y) / a.dy; };

  const kin::SideKind kind = problem.side(side).kind;
  const bool angles = kind == kin::SideKind::GuideAngle;
  const std::string hand(side == kin::Hand::Left ? "left" : "right");
  std::string across, title;
  if (planar) {
    across = WithUnit("x", unit);
    title = "Fixed pivot of the " + hand + " crank";
  } else if (angles) {
    across = "guide angle (deg)";
    title = "Guide angle of the " + hand + " slider";
  } else {
    const bool x = kind == kin::SideKind::PinX;
    across = WithUnit(x ? "x" : "y", unit);
    title = std::string("Pin ") + (x ? "x" : "y") + " of the " + hand + " slider in position 1";
  }
  c.Text(left, 3, title, kLabelColour);

  // Along the bottom.
  const double x0 = a.X(0), x1 = a.X(a.cols - 1);
  double step = 1;
  for (double v : TickValues(std::min(x0, x1), std::max(x0, x1), a.cols, angles, step)) {
    const double x = px(v);
    c.Line(x, bottom, x, bottom + 4, kLabelColour);
    const std::string text = plots::TickText(v, step, false);
    // A character is 8 pixels wide, so moving left by 4 for each centres the label under its tick.
    c.Text(static_cast<int>(std::lround(x)) - 4 * static_cast<int>(text.size()), bottom + 6, text,
           kLabelColour);
  }
  c.Text(left + a.cols / 2 - 4 * static_cast<int>(across.size()), bottom + 21, across,
         kLabelColour);

  if (planar) {
    // The last row holds the smallest y; TickValues needs the lower end first.
    const double y0 = a.Y(a.rows - 1), y1 = a.Y(0);
    for (double v : TickValues(y0, y1, a.rows, false, step)) {
      const double y = py(v);
      c.Line(left - 5, y, left - 1, y, kLabelColour);
      const std::string text = plots::TickText(v, step, false);
      // Aligned to the right, two pixels short of the tick. Starting from 72 - 7 = 65, eight
      // characters of 8 pixels still fit.
      c.Text(left - 7 - 8 * static_cast<int>(text.size()), static_cast<int>(std::lround(y)) - 7,
             text, kLabelColour);
    }
    // Eight characters end at pixel 66, before the title, which starts at 72.
    c.Text(2, 3, WithUnit("y", unit).substr(0, 8), kLabelColour);

    // The body positions as arrows, and both fixed pivots, where the map
    // shows them.
    c.Clip(left, top, left + a.cols - 1, bottom - 1);
    // The map's longer side in the problem's units, so that arrows keep their size on the picture
    // at any zoom: at 480 columns of 0.5 it is 240, an arrow 20 units or 40 pixels long.
    const double size = std::max(a.cols * std::fabs(a.dx), a.rows * std::fabs(a.dy));
    for (const kin::Pose& pose : problem.AllPoses()) {
      const double ang = pose.angleDeg * 3.141592653589793 / 180;
      const double len = size / 12;
      const double ex = pose.point.x + len * std::cos(ang), ey = pose.point.y + len * std::sin(ang);
      c.Line(px(pose.point.x), py(pose.point.y), px(ex), py(ey), kBodyColour);
      // 2.6 radians is about 149 degrees, so the two barbs point back from the tip, some 31
      // degrees to either side of the shaft.
      for (double w : {2.6, -2.6})
        c.Line(px(ex), py(ey), px(ex + len / 4 * std::cos(ang + w)),
               py(ey + len / 4 * std::sin(ang + w)), kBodyColour);
    }
    for (kin::Hand h : {kin::Hand::Left, kin::Hand::Right}) {
      if (problem.side(h).kind != kin::SideKind::Crank) continue;
      const kin::Point p = problem.side(h).pivot;
      c.Ring(px(p.x), py(p.y), 4, h == kin::Hand::Left ? kLeftColour : kRightColour);
    }
    // The legend lies to the right of the map and would be cut off by the clip.
    c.Unclip();
  } else {
    for (int j = 0; j < a.rows; ++j)
      c.Text(4, top + j * (kBandHeight + kBandGap) + kBandHeight / 2 - 7,
             "root " + std::to_string(j + 1), kLabelColour);
  }

  // The legend of what is drawn over the map, below the map picture's own.
  const int lx = left + a.cols + 8;
  const int ly = top + kOwnLegendTop;
  // Bodies and pivots are drawn only on a pivot map, so a slider map has nothing to explain here.
  if (planar) {
    c.Line(lx, ly + 7, lx + 13, ly + 7, kBodyColour);
    c.Text(lx + 18, ly, "body positions", kLabelColour);
    c.Ring(lx + 6, ly + 23, 4, kLeftColour);
    c.Text(lx + 18, ly + 16, "left pivot", kLabelColour);
    c.Ring(lx + 6, ly + 39, 4, kRightColour);
    c.Text(lx + 18, ly + 32, "right pivot", kLabelColour);
  }
}

}  // namespace

}  // namespace kynex::map
