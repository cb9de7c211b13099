// Graphics of the console: viewport, world window, lines, boxes, circles.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/console.h"

namespace kynex {

// The corners may come in either order and belong to the viewport. Clamping them to the page lets
// PlotRelative index the pixels after testing the viewport alone. In text mode the bounds are
// stored, but nothing is painted and last_ stays.
void Console::SetGraphicsViewport(int x1, int y1, int x2, int y2, int fill, int border) {
  StepBoundary();
  const int h = pixelHeight();
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  vx1_ = std::clamp(x1, 0, kPixelWidth - 1);
  vx2_ = std::clamp(x2, 0, kPixelWidth - 1);
  vy1_ = std::clamp(y1, 0, h - 1);
  vy2_ = std::clamp(y2, 0, h - 1);
  viewportSet_ = true;
  if (mode_ == kModeText) return;
  if (fill != kNoColour) FillRect(vx1_, vy1_, vx2_, vy2_, fill & 15, false);
  if (border != kNoColour) {
    // The frame lies just outside the viewport.
    const int b = border & 15;
    const int bx1 = vx1_ - 1, by1 = vy1_ - 1, bx2 = vx2_ + 1, by2 = vy2_ + 1;
    // PlotRelative would drop these points for lying outside the viewport, so they go straight to
    // the page with their own bounds test. A viewport starting at x = 0 has bx1 = -1 and shows no
    // left side.
    auto plot = [&](int x, int y) {
      if (x >= 0 && x < kPixelWidth && y >= 0 && y < h)
        activePage_().pixels[y * kPixelWidth + x] = static_cast<std::uint8_t>(b);
    };
    for (int x = bx1; x <= bx2; ++x) plot(x, by1), plot(x, by2);
    for (int y = by1; y <= by2; ++y) plot(bx1, y), plot(bx2, y);
  }
  last_ = Point{(vx2_ - vx1_) / 2.0, (vy2_ - vy1_) / 2.0};
}

void Console::ResetGraphicsViewport() {
  StepBoundary();
  vx1_ = 0, vy1_ = 0, vx2_ = kPixelWidth - 1, vy2_ = pixelHeight() - 1;
  viewportSet_ = false;
}

void Console::SetWorldWindow(double x1, double y1, double x2, double y2) {
  StepBoundary();
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  if (x1 == x2 || y1 == y2) return;  // an empty window cannot be mapped
  wx1_ = x1, wy1_ = y1, wx2_ = x2, wy2_ = y2;
  windowSet_ = true;
}

void Console::ResetWorldWindow() {
  StepBoundary();
  windowSet_ = false;
}

// Viewport-relative pixel position of a point (world or pixel coordinates).
void Console::ToPixel(Point p, double& px, double& py) const {
  if (!windowSet_) {
    px = p.x;
    py = p.y;
    return;
  }
  // The spans run from first to last pixel, so both window edges land on viewport pixels: columns
  // 0 to 639 under a window from 0 to 10 give sx = 63.9, and x = 10 maps to 639.
  const double sx = (vx2_ - vx1_) / (wx2_ - wx1_);
  const double sy = (vy2_ - vy1_) / (wy2_ - wy1_);
  px = (p.x - wx1_) * sx;
  // World y grows upward but pixel rows grow downward: with vy2_ - vy1_ = 100 and a window from 0
  // to 10, y = 0 gives row 100 and y = 10 gives row 0.
  py = (vy2_ - vy1_) - (p.y - wy1_) * sy;
}

int Console::ColourOrForeground(int colour) const {
  int c = colour == kNoColour ? fg_ : colour;
  c &= 15;
  if (mode_ == kModeCga) c = c ? 1 : 0;
  return c;
}

void Console::PlotRelative(int x, int y, int colour) {
  const int ax = x + vx1_, ay = y + vy1_;
  if (ax < vx1_ || ax > vx2_ || ay < vy1_ || ay > vy2_) return;
  activePage_().pixels[ay * kPixelWidth + ax] = static_cast<std::uint8_t>(colour);
}

void Console::FillRect(int x1, int y1, int x2, int y2, int colour, bool clip) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const int lx = clip ? vx1_ : 0, ly = clip ? vy1_ : 0;
  const int hx = clip ? vx2_ : kPixelWidth - 1, hy = clip ? vy2_ : pixelHeight() - 1;
  // A rectangle wholly outside the limits ends with crossed corners, such as x1 = 700 and x2 =
  // 639. The x test below then keeps a negative count from reaching memset as a huge size.
  x1 = std::max(x1, lx), y1 = std::max(y1, ly);
  x2 = std::min(x2, hx), y2 = std::min(y2, hy);
  for (int y = y1; y <= y2; ++y)
    if (x1 <= x2)
      std::memset(activePage_().pixels.data() + y * kPixelWidth + x1, colour, x2 - x1 + 1);
}

void Console::RawLine(double fx1, double fy1, double fx2, double fy2, int colour,
                      std::uint16_t pattern) {
  if (!std::isfinite(fx1) || !std::isfinite(fy1) || !std::isfinite(fx2) || !std::isfinite(fy2))
    return;
  // Clip to the viewport (one pixel of margin) first, so that a line far
  // beyond it costs nothing; the dash pattern keeps its phase from the
  // line's real start.
  const double xmax = vx2_ - vx1_ + 1, ymax = vy2_ - vy1_ + 1;
  double t0 = 0, t1 = 1;
  const double ddx = fx2 - fx1, ddy = fy2 - fy1;
  // The visible part of the line is the range t0 to t1, and each call narrows it against one edge:
  // with p < 0 the line enters there, with p > 0 it leaves, with p == 0 it runs parallel. From x =
  // -101 to 99 the left edge gives r = -100 / -200 = 0.5, so drawing starts at x = -1, in the
  // margin.
  auto clip = [&](double p, double q) {
    if (p == 0) return q >= 0;
    const double r = q / p;
    if (p < 0) {
      if (r > t1) return false;
      if (r > t0) t0 = r;
    } else {
      if (r < t0) return false;
      if (r < t1) t1 = r;
    }
    return true;
  };
  if (!clip(-ddx, fx1 + 1) || !clip(ddx, xmax - fx1) || !clip(-ddy, fy1 + 1) ||
      !clip(ddy, ymax - fy1))
    return;
  const double major = std::max(std::abs(ddx), std::abs(ddy));
  // The loop below moves one pixel at a time along the longer axis, so t0 * major counts the
  // pixels clipped away. With t0 = 0.5 on a length of 200 that is 100, and 100 & 15 = 4 resumes
  // the pattern at its fifth bit.
  int bit = static_cast<int>(std::lround(t0 * major)) & 15;
  int x1 = static_cast<int>(std::lround(fx1 + t0 * ddx)),
      y1 = static_cast<int>(std::lround(fy1 + t0 * ddy));
  int x2 = static_cast<int>(std::lround(fx1 + t1 * ddx)),
      y2 = static_cast<int>(std::lround(fy1 + t1 * ddy));
  const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    // The pattern is read from its highest bit down: 0xFF00 draws eight pixels, then skips eight.
    if (pattern == kSolid || (pattern & (0x8000 >> (bit & 15)))) PlotRelative(x1, y1, colour);
    ++bit;
    if (x1 == x2 && y1 == y2) break;
    const int e2 = 2 * err;
    if (e2 >= dy) err += dy, x1 += sx;
    if (e2 <= dx) err += dx, y1 += sy;
  }
}

void Console::DrawLine(Point from, Point to, int colour, LineShape shape, std::uint16_t pattern) {
  StepBoundary();
  if (mode_ == kModeText) return;
  const int c = ColourOrForeground(colour);
  double x1, y1, x2, y2;
  ToPixel(from, x1, y1);
  ToPixel(to, x2, y2);
  switch (shape) {
    case LineShape::Line:
      RawLine(x1, y1, x2, y2, c, pattern);
      break;
    case LineShape::Box:
      RawLine(x1, y1, x2, y1, c, pattern);
      RawLine(x2, y1, x2, y2, c, pattern);
      RawLine(x2, y2, x1, y2, c, pattern);
      RawLine(x1, y2, x1, y1, c, pattern);
      break;
    case LineShape::FilledBox:
      // FillRect takes page pixels, so the viewport's origin is added here; the pattern plays no
      // part.
      FillRect(static_cast<int>(std::lround(x1)) + vx1_, static_cast<int>(std::lround(y1)) + vy1_,
               static_cast<int>(std::lround(x2)) + vx1_, static_cast<int>(std::lround(y2)) + vy1_,
               c, true);
      break;
  }
  last_ = to;
}

void Console::DrawLineStep(Point from, Point step, int colour) {
  DrawLine(from, Point{from.x + step.x, from.y + step.y}, colour);
}

void Console::DrawLineFromLast(Point step, int colour) {
  // The start is copied before DrawLine reaches its StepBoundary, so a key handler that draws
  // there can move last_ but not the start of this line.
  const Point from = last_;
  DrawLine(from, Point{from.x + step.x, from.y + step.y}, colour);
}

void Console::DrawLineTo(Point to, int colour, std::uint16_t pattern) {
  DrawLine(last_, to, colour, LineShape::Line, pattern);
}

void Console::SetPixel(Point p, int colour) {
  StepBoundary();
  if (mode_ == kModeText) return;
  double x, y;
  ToPixel(p, x, y);
  // The size limit keeps the rounded values within int. A point beyond it is not drawn but still
  // becomes last_.
  if (std::isfinite(x) && std::isfinite(y) && std::abs(x) < 1e6 && std::abs(y) < 1e6)
    PlotRelative(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)),
                 ColourOrForeground(colour));
  last_ = p;
}

void Console::DrawCircleAt(Point centre, double radius, int colour, std::optional<double> start,
                           std::optional<double> end) {
  if (mode_ == kModeText) return;
  colour = ColourOrForeground(colour);
  double cx, cy;
  ToPixel(centre, cx, cy);
  // The radius is measured in x units.
  const double sx = windowSet_ ? (vx2_ - vx1_) / (wx2_ - wx1_) : 1.0;
  const double rx = std::abs(radius * sx);
  const double ry = rx * pixelAspect();
  if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(rx) || rx > 1e5) return;
  constexpr double kTwoPi = 6.283185307179586;
  double a0 = start.value_or(0.0), a1 = end.value_or(kTwoPi);
  if (!start && !end) a0 = 0, a1 = kTwoPi;
  // Negative angles count by their absolute value. A start of 3 and an end of 1 make a1 = 7.283,
  // so the arc runs on through angle 0.
  a0 = std::abs(a0), a1 = std::abs(a1);
  if (a1 < a0) a1 += kTwoPi;  // arcs run counter-clockwise from start to end
  // Steps short enough that consecutive points touch; the point turns by a
  // fixed rotation from one step to the next.
  const double step = 1.0 / std::max(1.0, std::max(rx, ry));
  const double cs = std::cos(step), sn = std::sin(step);
  double c = std::cos(a0), s = std::sin(a0);
  // The count is cut to a whole number, so the loop can stop short of a1: with 10 as the larger
  // radius, a full circle has 62 steps of 0.1 and ends at 6.2.
  const int steps = static_cast<int>((a1 - a0) / step);
  auto plot = [&](double cosT, double sinT) {
    PlotRelative(static_cast<int>(std::floor(cx + rx * cosT + 0.5)),
                 static_cast<int>(std::floor(cy - ry * sinT + 0.5)), colour);
  };
  for (int i = 0; i <= steps; ++i) {
    plot(c, s);
    const double nc = c * cs - s * sn;
    s = s * cs + c * sn;
    c = nc;
  }
  plot(std::cos(a1), std::sin(a1));  // the exact end of the arc
}

void Console::DrawCircle(Point centre, double radius, int colour, std::optional<double> start,
                         std::optional<double> end) {
  StepBoundary();
  DrawCircleAt(centre, radius, colour, start, end);
  last_ = centre;
}

void Console::DrawCircleStep(Point step, double radius, int colour, std::optional<double> start,
                             std::optional<double> end) {
  StepBoundary();
  // Steps chain from centre to centre: from (10, 10), two steps of (5, 0) give circles at (15, 10)
  // and (20, 10).
  const Point centre{last_.x + step.x, last_.y + step.y};
  DrawCircleAt(centre, radius, colour, start, end);
  last_ = centre;
}

}  // namespace kynex
