/*
 * Turns a linkage into scenes, lists of texts, lines and circles placed on a grid of character
 * cells 8 pixels wide and 14 high. MotionPlots makes one page: it picks the driving side, samples
 * the motion over the travel and over a wider window, draws two graphs on a shared driver axis and
 * then the linkage itself. MotionFrames samples the travel once and makes one scene for each
 * sample. Both go through Sample for their data, LinkagePanel for the mechanism and Drawing for
 * what enters the scene. Driver and driven angles arrive in radians and are turned into degrees
 * for the graphs, while slider travels keep their unit.
 */
#include "plots/motion_plots.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>
#include <vector>

#include "kinematics/check_motion.h"
#include "kinematics/motion_samples.h"
#include "kinematics/position_analysis.h"
#include "plots/ticks.h"

namespace kynex::plots {

namespace {

namespace kin = kinematics;
using kin::Hand;

constexpr double kPi = std::numbers::pi;
constexpr double kDegrees = 180 / kPi;
constexpr int kTravelSamples = 241;
constexpr int kWindowSamples = 361;
// Rows of 350 pixels shown as 480: a world unit upwards is this share of a
// unit across, as the console's circles are.
constexpr double kAspect = kMaxPixelHeight / 480.0;

constexpr int kTitleColour = 15;
constexpr int kInfoColour = 3;
constexpr int kHeadingColour = 11;
constexpr int kFrameColour = 7;
constexpr int kCurveColour = 14;
constexpr int kDimColour = 8;
constexpr int kOtherModeColour = 3;
constexpr int kLimitColour = 12;
constexpr int kPivotColour = 12;
constexpr int kPinColour = 15;
constexpr int kGuideColour = 7;
// Indexed by position, 0 to 2. The marks on the graphs, the drawn linkage and the numbers in the
// panel's heading all take their colour from here, which is what ties them together for the
// reader.
constexpr std::array<int, 3> kPositionColour = {9, 10, 13};
// Four bits set and four clear, against two and two in the pattern below.
constexpr std::uint16_t kDashed = 0xF0F0;
constexpr std::uint16_t kDotted = 0xCCCC;

// The two graphs on the left, the linkage on the right.
constexpr double kGraphLeft = 60, kGraphRight = 316;
constexpr int kGraphLabelCol = 1;
constexpr double kPanelLeft = 348, kPanelRight = 632;
constexpr int kPanelCol = 43;

// Rows and columns count from 1. Row 5 covers pixels 56 to 69, so its centre is 63.
double RowCentre(int row) { return (row - 1) * 14 + 7; }
// The column that holds pixel x: 188 / 8 = 23.5, so column 24.
int ColOf(double x) { return static_cast<int>(std::floor(x / 8)) + 1; }

// Maps values to pixels for one graph. v0 must differ from v1 and w0 from w1, since their
// differences divide. Y runs from y1 upwards because pixel rows grow downwards: w0 lands on y1,
// the lower edge.
struct Box {
  double x0 = 0, y0 = 0, x1 = 1, y1 = 1;  // pixels
  double v0 = 0, v1 = 1, w0 = 0, w1 = 1;  // values across and up
  double X(double v) const { return x0 + (v - v0) / (v1 - v0) * (x1 - x0); }
  double Y(double w) const { return y1 - (w - w0) / (w1 - w0) * (y1 - y0); }
};

// The way into a scene for everything drawn here. It keeps a reference, so the scene must outlive
// it and must not be moved from while drawing goes on.
class Drawing {
 public:
  explicit Drawing(Scene& s) : s_(s) {}
  void Text(int row, int col, const std::string& text, int colour) {
    // Callers centre and shift texts without checking the edges, so the column is brought into the
    // screen here and the text is cut at the last column. The row is taken as given.
    col = std::clamp(col, 1, kCols);
    if (text.empty()) return;
    s_.texts.push_back(
        {row, col, text.substr(0, static_cast<std::size_t>(kCols - col + 1)), colour});
  }
  void Line(double x1, double y1, double x2, double y2, int colour,
            std::uint16_t pattern = kSolid) {
    // Samples and pins may hold values that are not finite. Such a line is dropped here, so
    // callers need not test each point first.
    if (std::isfinite(x1) && std::isfinite(y1) && std::isfinite(x2) && std::isfinite(y2))
      s_.lines.push_back({x1, y1, x2, y2, colour, pattern});
  }
  void Circle(double x, double y, double r, int colour) {
    if (std::isfinite(x) && std::isfinite(y)) s_.circles.push_back({x, y, r, colour});
  }
  // A polyline of (xs, ys) through the box, broken where a value is NaN.
  void Curve(const Box& b, const std::vector<double>& xs, const std::vector<double>& ys, int colour,
             std::uint16_t pattern = kSolid) {
    // Each segment needs both its ends, so one NaN removes the two segments that touch it and
    // leaves a visible gap. ys must be at least as long as xs; fewer than two points draw nothing.
    for (std::size_t k = 1; k < xs.size(); ++k)
      if (!std::isnan(ys[k - 1]) && !std::isnan(ys[k]))
        Line(b.X(xs[k - 1]), b.Y(ys[k - 1]), b.X(xs[k]), b.Y(ys[k]), colour, pattern);
  }

 private:
  Scene& s_;
};

// Ticks across [lo, hi], at most `count`, labelled below the frame.
void TicksAcross(Drawing& d, const Box& b, bool angles, int labelRow, double frameBottom) {
  // The box may run from a larger value to a smaller one, when the travel goes backwards.
  const double lo = std::min(b.v0, b.v1), hi = std::max(b.v0, b.v1);
  for (double step : NiceSteps(angles, hi - lo)) {
    // Ticks are whole multiples of the step, counted by k. The small slack keeps a tick that lies
    // on a limit but misses it by rounding.
    const double first = std::ceil(lo / step - 1e-9), last = std::floor(hi / step + 1e-9);
    // Labels need room: at most one every 56 pixels.
    if ((last - first) * step * std::fabs(b.x1 - b.x0) / (hi - lo) < 0) continue;
    // The first step that gives at most five ticks, 56 pixels or more apart, is used. Over 0 to
    // 360 degrees in a box 256 pixels wide, a step of 90 gives 5 ticks 64 pixels apart and passes;
    // a step of 60 gives 7 and does not.
    if (last - first + 1 > 5 || step * std::fabs(b.x1 - b.x0) / (hi - lo) < 56) continue;
    int lastCol = 0;
    for (double k = first; k <= last; ++k) {
      const double v = k * step;
      const double x = b.X(v);
      d.Line(x, frameBottom, x, frameBottom + 3, kFrameColour);
      const std::string text = TickText(v, step, angles);
      int col = ColOf(x) - static_cast<int>(text.size()) / 2;
      col = std::max(col, lastCol + 1);
      d.Text(labelRow, col, text, kFrameColour);
      lastCol = col + static_cast<int>(text.size());
    }
    return;
  }
}

// The frame around rows first..last of a graph's box.
void Frame(Drawing& d, const Box& b, int first, int last) {
  // The box runs between row centres, so the frame lies outside it: for rows 5 to 11 the box spans
  // 63 to 147 and the frame 57 to 152. Callers of TicksAcross pass this same bottom, last * 14 -
  // 2, and must follow if it changes.
  const double top = (first - 1) * 14 + 1, bottom = last * 14 - 2;
  const double left = b.x0 - 4, right = b.x1 + 4;
  d.Line(left, top, right, top, kFrameColour);
  d.Line(right, top, right, bottom, kFrameColour);
  d.Line(right, bottom, left, bottom, kFrameColour);
  d.Line(left, bottom, left, top, kFrameColour);
}

// Upright values from lo to hi: whole nice steps, at most four of them,
// labelled at the top and bottom rows and, for an even count, the middle.
void UprightRange(double lo, double hi, bool angles, double& w0, double& w1, double& step) {
  // A constant curve has no height to scale by, so the range is widened: an angle that stays at 30
  // gets a pad of 1.5 and becomes 28.5 to 31.5. Near zero the least pad is one degree, or 0.001
  // for a length.
  if (!(hi > lo)) {
    const double pad = std::max(std::fabs(lo) * 0.05, angles ? 1.0 : 1e-3);
    lo -= pad, hi += pad;
  }
  for (double s : NiceSteps(angles, hi - lo)) {
    // Both limits move outwards to whole steps: 12 to 47 with a step of 10 gives a = 1 and b = 5,
    // four steps, so the graph runs from 10 to 50. The slack stops a limit already on a step from
    // gaining another one by rounding.
    const double a = std::floor(lo / s + 1e-9), b = std::ceil(hi / s - 1e-9);
    if (b - a <= 4) {
      w0 = a * s, w1 = b * s, step = s;
      return;
    }
  }
  // No step fitted: the plain range is kept as a single step, so the caller finds an odd count and
  // leaves out the middle label.
  w0 = lo, w1 = hi, step = hi - lo;
}

// x runs parallel to samples, one entry for each, and is what Curve takes as its xs.
struct Sampled {
  std::vector<kin::MotionSample> samples;
  std::vector<double> x;  // driver value as plotted: degrees, or the travel
  bool open = false;      // some sample does not close
};

Sampled Sample(const kin::Linkage& l, Hand driver, kin::SampleSpan span, int mode, int n,
               bool slides) {
  Sampled s;
  // The buffer gets its full length before the call, because its size tells SampleMotion how many
  // samples to fill in.
  s.samples.resize(static_cast<std::size_t>(n));
  kin::SampleMotion(l, driver, span, mode, s.samples);
  for (const kin::MotionSample& m : s.samples) {
    s.x.push_back(slides ? m.driverValue : m.driverValue * kDegrees);
    if (!m.closes) s.open = true;
  }
  return s;
}

// Keeps the order and number of the samples, so the result pairs with Sampled::x. A NaN passes
// through and becomes a gap in Curve.
std::vector<double> Transmission(const Sampled& s) {
  std::vector<double> out;
  for (const kin::MotionSample& m : s.samples) out.push_back(m.transmissionDeg);
  return out;
}

// Here `slides` speaks of the driven side, which can differ from the driver's flag given to
// Sample.
std::vector<double> Driven(const Sampled& s, bool slides) {
  std::vector<double> out;
  for (const kin::MotionSample& m : s.samples)
    out.push_back(slides ? m.drivenValue : m.drivenValue * kDegrees);
  return out;
}

std::string SideName(int caseNumber, Hand h) {
  return std::string(kin::HandWord(h)) + (kin::CaseHasSlider(caseNumber, h) ? " slider" : " crank");
}

std::string Capitalised(std::string s) {
  if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') s[0] = static_cast<char>(s[0] - 'a' + 'A');
  return s;
}

// Gives "Left slider travel, mm" when the unit is "mm", and "Left crank angle, deg" for a crank,
// whose label does not depend on the unit.
std::string ValueName(int caseNumber, Hand h, const std::string& unit) {
  const bool slides = kin::CaseHasSlider(caseNumber, h);
  return Capitalised(SideName(caseNumber, h)) +
         (slides ? " travel" + (unit.empty() ? std::string() : ", " + unit) : " angle, deg");
}

// The position numbers above a graph's frame, and a dashed line down it at
// each position's driver value.
void PositionMarks(Drawing& d, const Box& b, const std::array<double, 3>& at, int numberRow,
                   int first, int last) {
  std::array<int, 3> cols{};
  for (int i = 0; i < 3; ++i) {
    const double x = b.X(at[static_cast<unsigned>(i)]);
    // Ends one pixel inside the frame's top and bottom lines, which Frame puts at + 1 and - 2.
    d.Line(x, (first - 1) * 14 + 2, x, last * 14 - 3, kPositionColour[static_cast<unsigned>(i)],
           kDotted);
    int col = ColOf(x);
    for (int k = 0; k < i; ++k)
      if (cols[static_cast<unsigned>(k)] == col) ++col;
    cols[static_cast<unsigned>(i)] = col;
    d.Text(numberRow, col, std::to_string(i + 1), kPositionColour[static_cast<unsigned>(i)]);
  }
}

// The world onto the panel at the right, round as on a 4:3 screen.
struct WorldFit {
  double scale = 1;  // pixels across per unit
  double cx = 0, cy = 0, px = 0, py = 0;
  double X(kin::Point p) const { return px + (p.x - cx) * scale; }
  double Y(kin::Point p) const { return py - (p.y - cy) * scale * kAspect; }
};

// One scale serves both directions, the smaller of the two that fit, so angles keep their shape. A
// world of 10 by 4 in 272 by 266 pixels allows 27.2 across and about 91 up, and gets 27.2.
WorldFit Fit(const std::vector<kin::Point>& points, double left, double top, double right,
             double bottom) {
  double xmin = INFINITY, xmax = -INFINITY, ymin = INFINITY, ymax = -INFINITY;
  for (const kin::Point& p : points) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    xmin = std::min(xmin, p.x), xmax = std::max(xmax, p.x);
    ymin = std::min(ymin, p.y), ymax = std::max(ymax, p.y);
  }
  WorldFit f;
  // With no finite point the limits are still infinite; a single point at the origin stands in for
  // them.
  if (!(xmin <= xmax)) xmin = xmax = ymin = ymax = 0;
  double w = xmax - xmin, h = ymax - ymin;
  const double size = std::max({w, h, 1e-300});
  // A flat set, such as a level path, would divide by zero, so the short side counts as at least a
  // thousandth of the long one. The 1e-300 above does the same when all points coincide.
  w = std::max(w, size * 1e-3), h = std::max(h, size * 1e-3);
  f.scale = std::min((right - left) / w, (bottom - top) / (h * kAspect));
  f.cx = (xmin + xmax) / 2, f.cy = (ymin + ymax) / 2;
  f.px = (left + right) / 2, f.py = (top + bottom) / 2;
  return f;
}

// The angle is in radians, so a pose's angleDeg must be divided by kDegrees first. A negative
// length goes the opposite way.
kin::Point Along(kin::Point p, double length, double angle) {
  return {p.x + length * std::cos(angle), p.y + length * std::sin(angle)};
}

void WorldLine(Drawing& d, const WorldFit& f, kin::Point a, kin::Point b, int colour,
               std::uint16_t pattern = kSolid) {
  d.Line(f.X(a), f.Y(a), f.X(b), f.Y(b), colour, pattern);
}

// The linkage in its three positions, its fixed pivots and guides, and the
// body point's path (bright over the travel, dim beyond it).
struct Bounds {
  double left = 0, top = 0, right = 0, bottom = 0;
};

// `current`, when given, is drawn over the positions in white: a frame of
// the motion.
void LinkagePanel(Drawing& d, const kin::Linkage& l, const Sampled& travel, const Sampled& window,
                  const Sampled* other, Bounds bounds, const kin::MotionSample* current = nullptr) {
  const bool slider[2] = {kin::IsSlider(l.left.kind), kin::IsSlider(l.right.kind)};
  const kin::SideSolution* side[2] = {&l.left, &l.right};
  std::vector<kin::Point> points;
  for (int i = 0; i < 3; ++i) {
    points.push_back(l.left.pins[static_cast<unsigned>(i)]);
    points.push_back(l.right.pins[static_cast<unsigned>(i)]);
    points.push_back(l.poses[static_cast<unsigned>(i)].point);
  }
  for (int s = 0; s < 2; ++s)
    if (!slider[s]) points.push_back(side[s]->pivot);
  // All the sets count towards the fit, not only the bright one. MotionFrames relies on this: it
  // passes the whole travel as `window`, so the scale stays the same from frame to frame while the
  // traced part grows.
  for (const Sampled* set : {&travel, &window, other})
    if (set)
      for (const kin::MotionSample& m : set->samples)
        if (m.closes) points.push_back(m.body.point);
  double xmin = INFINITY, xmax = -INFINITY, ymin = INFINITY, ymax = -INFINITY;
  for (const kin::Point& p : points)
    if (std::isfinite(p.x) && std::isfinite(p.y))
      xmin = std::min(xmin, p.x), xmax = std::max(xmax, p.x), ymin = std::min(ymin, p.y),
      ymax = std::max(ymax, p.y);
  // Measured before the body marks are added, because their length is a tenth of this size and
  // their tips can only then join the points for the fit.
  const double size = std::max(xmax - xmin, ymax - ymin);
  const double mark = size / 10;
  // Room for the body marks and the guides beyond the pins.
  for (int i = 0; i < 3; ++i) {
    const kin::Pose& pose = l.poses[static_cast<unsigned>(i)];
    points.push_back(Along(pose.point, mark, pose.angleDeg / kDegrees));
  }
  const WorldFit f = Fit(points, bounds.left, bounds.top, bounds.right, bounds.bottom);

  // Guides, through every place the pin takes, a little beyond.
  for (int s = 0; s < 2; ++s) {
    if (!slider[s]) continue;
    const kin::Point p1 = side[s]->pins[0];
    const double g = side[s]->guideAngle;
    // Signed distances along the guide from the pin's first position. Starting both at 0 keeps
    // that position within the drawn stretch, whichever way the pin moves.
    double lo = 0, hi = 0;
    auto reach = [&](kin::Point p) {
      if (!std::isfinite(p.x)) return;
      // The projection of the pin onto the guide's direction: for a level guide, g = 0, it is just
      // p.x - p1.x.
      const double t = (p.x - p1.x) * std::cos(g) + (p.y - p1.y) * std::sin(g);
      lo = std::min(lo, t), hi = std::max(hi, t);
    };
    for (const kin::Point& p : side[s]->pins) reach(p);
    for (const kin::MotionSample& m : travel.samples)
      if (m.closes) reach(s == 0 ? m.joints.leftPin : m.joints.rightPin);
    WorldLine(d, f, Along(p1, lo - mark, g), Along(p1, hi + mark, g), kGuideColour, kDashed);
  }

  // The body point's path.
  auto path = [&](const Sampled& set, int colour, std::uint16_t pattern) {
    for (std::size_t k = 1; k < set.samples.size(); ++k) {
      const kin::MotionSample &a = set.samples[k - 1], &b = set.samples[k];
      if (a.closes && b.closes) WorldLine(d, f, a.body.point, b.body.point, colour, pattern);
    }
  };
  // The window covers the travel too, so the dim path goes in first and the bright one last, to
  // lie over it.
  path(window, kDimColour, kSolid);
  if (other) path(*other, kOtherModeColour, kDashed);
  path(travel, kCurveColour, kSolid);

  for (int i = 0; i < 3; ++i) {
    const unsigned u = static_cast<unsigned>(i);
    const int colour = kPositionColour[u];
    const kin::Point L = l.left.pins[u], R = l.right.pins[u];
    const kin::Pose& pose = l.poses[u];
    // These three lines are the body: the triangle of its two pins and its reference point.
    WorldLine(d, f, L, R, colour);
    WorldLine(d, f, L, pose.point, colour);
    WorldLine(d, f, R, pose.point, colour);
    for (int s = 0; s < 2; ++s) {
      const kin::Point pin = side[s]->pins[u];
      if (!slider[s]) {
        WorldLine(d, f, side[s]->pivot, pin, colour);
        continue;
      }
      // The block along its guide.
      const double g = side[s]->guideAngle, a = size / 40, b = size / 60;
      const kin::Point c1 = Along(Along(pin, a, g), b, g + kPi / 2);
      const kin::Point c2 = Along(Along(pin, -a, g), b, g + kPi / 2);
      const kin::Point c3 = Along(Along(pin, -a, g), -b, g + kPi / 2);
      const kin::Point c4 = Along(Along(pin, a, g), -b, g + kPi / 2);
      WorldLine(d, f, c1, c2, colour), WorldLine(d, f, c2, c3, colour);
      WorldLine(d, f, c3, c4, colour), WorldLine(d, f, c4, c1, colour);
    }
    // The body's reference point and its angle.
    WorldLine(d, f, pose.point, Along(pose.point, mark, pose.angleDeg / kDegrees), colour);
    // Radii are in pixels, so these marks keep their size whatever the scale is.
    d.Circle(f.X(pose.point), f.Y(pose.point), 3, colour);
    d.Circle(f.X(L), f.Y(L), 2, kPinColour);
    d.Circle(f.X(R), f.Y(R), 2, kPinColour);
  }
  for (int s = 0; s < 2; ++s) {
    if (slider[s]) continue;
    const kin::Point p = side[s]->pivot;
    const double x = f.X(p), y = f.Y(p);
    d.Circle(x, y, 4, kPivotColour);
    // A short ground line under the pivot, to tell it from the moving pins.
    d.Line(x - 7, y + 5, x + 7, y + 5, kPivotColour);
  }
  if (!current) return;
  const kin::LinkagePosition& j = current->joints;
  for (int s = 0; s < 2; ++s) {
    const kin::Point pin = s == 0 ? j.leftPin : j.rightPin;
    // Cranks and pins are drawn even when the loop does not close; a pin without a finite place is
    // dropped by Drawing. The body below needs a closed loop, as it joins both pins.
    if (!slider[s]) WorldLine(d, f, side[s]->pivot, pin, kPinColour);
    d.Circle(f.X(pin), f.Y(pin), 3, kPinColour);
  }
  if (!current->closes) return;
  const kin::Pose& pose = current->body;
  WorldLine(d, f, j.leftPin, j.rightPin, kPinColour);
  WorldLine(d, f, j.leftPin, pose.point, kPinColour);
  WorldLine(d, f, j.rightPin, pose.point, kPinColour);
  WorldLine(d, f, pose.point, Along(pose.point, mark, pose.angleDeg / kDegrees), kCurveColour);
  d.Circle(f.X(pose.point), f.Y(pose.point), 3, kCurveColour);
}

}  // namespace

// The page by rows: title and driver in 1 and 2, the transmission angle in 3 to 12, the driven
// side in 13 to 23, the legend in 24 and the optional key line in 25. The linkage stands to the
// right of the graphs, in rows 3 to 23.
Scene MotionPlots(const kin::Linkage& l, const PlotLabels& labels) {
  Scene scene;
  Drawing d(scene);
  d.Text(1, 1, "Plots of the motion" + (labels.title.empty() ? "" : ": " + labels.title),
         kTitleColour);
  if (labels.keyRow) d.Text(25, 1, kPlotsBackKey, kInfoColour);
  const Hand driver = kin::DefaultDriver(l);
  const Hand driven = driver == Hand::Left ? Hand::Right : Hand::Left;
  const std::optional<kin::MotionSpans> spans = kin::SpansOf(l, driver);
  const std::optional<kin::LinkageGeometry> g = kin::MakeLinkageGeometry(l, driver);
  const std::optional<kin::MotionCheck> check = kin::CheckMotion(l, driver);
  // All three results are used below without further tests, so the page ends here with a message
  // when one is absent.
  if (!spans || !g || !check) {
    d.Text(3, 1, "Nothing moves: the coupler has no length.", kInfoColour);
    return scene;
  }
  const int c = l.caseNumber;
  const bool slides = spans->driverSlides;
  const bool drivenSlides = kin::CaseHasSlider(c, driven);

  // The driver's values shown: a whole turn from the travel's start when it
  // turns fully, else the travel and a little either side.
  kin::SampleSpan window = spans->turn;
  if (!spans->turnsFully) {
    const double span = spans->travel.to - spans->travel.from;
    // Padding is 8 percent on either side: a travel from 30 to 130 degrees is shown from 22 to
    // 138.
    double pad = 0.08 * std::fabs(span);
    // A travel of no length would give the graphs no width to divide by, so a slider gets a
    // twentieth of the coupler's length and a crank 5 degrees, in radians here.
    if (!(pad > 0)) pad = slides ? 0.05 * std::max(g->coupler, 1e-300) : 5 / kDegrees;
    // Keeps the padding outside the travel when it runs from a larger value to a smaller one.
    const double dir = span < 0 ? -1 : 1;
    window = {spans->travel.from - dir * pad, spans->travel.to + dir * pad};
  }
  const Sampled travel = Sample(l, driver, spans->travel, spans->mode, kTravelSamples, slides);
  const Sampled around = Sample(l, driver, window, spans->mode, kWindowSamples, slides);
  // A mode of 0 does not count. With modes 1, 1 and -1 and the travel in mode 1, the opposite mode
  // is sampled as well, over the same window.
  bool oneMode = true;
  for (int m : check->modes)
    if (m != 0 && m != spans->mode) oneMode = false;
  std::optional<Sampled> other;
  if (!oneMode) other = Sample(l, driver, window, -spans->mode, kWindowSamples, slides);

  // The positions' driver values as plotted: a crank's within the window.
  std::array<double, 3> at{};
  for (int i = 0; i < 3; ++i) {
    double v = kin::DriverValueAt(*g, l, i);
    if (!slides) {
      const double lo = std::min(window.from, window.to);
      // Adds the whole turns that bring the angle to the window's lower end or just above it: with
      // lo at 200 degrees, -100 becomes 260. The slack keeps an angle that equals lo but for
      // rounding from moving on by a turn.
      v += 2 * kPi * std::ceil((lo - v) / (2 * kPi) - 1e-9);
      v *= kDegrees;
    }
    at[static_cast<unsigned>(i)] = v;
  }

  std::string info = "Driven by the " + SideName(c, driver) + " as animated, assembly mode " +
                     (spans->mode > 0 ? "+" : "-");
  if (!labels.unit.empty()) info += "; lengths in " + labels.unit;
  d.Text(2, 1, info, kInfoColour);

  // The axis must be in the same unit as Sampled::x and `at`, so a crank's window is turned into
  // degrees as they were.
  const double x0 = slides ? window.from : window.from * kDegrees;
  const double x1 = slides ? window.to : window.to * kDegrees;

  // The transmission angle, 0 to 90 degrees, with the 40-degree line.
  Box a;
  a.x0 = kGraphLeft, a.x1 = kGraphRight, a.y0 = RowCentre(5), a.y1 = RowCentre(11);
  a.v0 = x0, a.v1 = x1, a.w0 = 0, a.w1 = 90;
  d.Text(3, 1, "Transmission angle, deg", kHeadingColour);
  d.Text(5, kGraphLabelCol, "90", kFrameColour);
  d.Text(11, kGraphLabelCol, " 0", kFrameColour);
  // The label's row is fixed to suit the line: 40 of 90 degrees falls at 147 - 40 / 90 * 84, about
  // pixel 110, within row 8. The line follows kGoodTransmissionDeg, but this text, its row and the
  // legend do not.
  d.Text(8, kGraphLabelCol, "40", kLimitColour);
  Frame(d, a, 5, 11);
  TicksAcross(d, a, !slides, 12, 11 * 14 - 2);
  d.Line(a.x0, a.Y(kGoodTransmissionDeg), a.x1, a.Y(kGoodTransmissionDeg), kLimitColour, kDashed);
  PositionMarks(d, a, at, 4, 5, 11);
  d.Curve(a, around.x, Transmission(around), kDimColour);
  d.Curve(a, travel.x, Transmission(travel), kCurveColour);

  // The driven side against the driver.
  double lo = INFINITY, hi = -INFINITY;
  // The cast gives all three entries one pointer type, without which the list would not compile.
  for (const Sampled* set :
       {&travel, &around, other ? &*other : static_cast<const Sampled*>(nullptr)})
    if (set)
      for (double v : Driven(*set, drivenSlides))
        if (!std::isnan(v)) lo = std::min(lo, v), hi = std::max(hi, v);
  // No sample has a value: UprightRange then widens 0 to 0 into a small range, so the frame and
  // its labels can still be drawn.
  if (!(lo <= hi)) lo = hi = 0;
  // Copying the first graph keeps the same driver axis, so the two stand in line and a position's
  // marks fall at the same x in both.
  Box b = a;
  b.y0 = RowCentre(15), b.y1 = RowCentre(21);
  double step = 1;
  UprightRange(lo, hi, !drivenSlides, b.w0, b.w1, step);
  d.Text(13, 1, ValueName(c, driven, labels.unit), kHeadingColour);
  // With an even number of steps the middle is itself a whole step: 10 to 50 by tens has four, and
  // 30 is labelled. With three it would fall between steps. Rounding absorbs the error of the
  // division.
  const bool middle = std::lround((b.w1 - b.w0) / step) % 2 == 0;
  for (const auto& [row, w] :
       {std::pair{15, b.w1}, std::pair{18, (b.w0 + b.w1) / 2}, std::pair{21, b.w0}}) {
    if (row == 18 && !middle) continue;
    const std::string text = TickText(w, step, !drivenSlides);
    // Aligned to the right, ending in column 7, just left of the frame: a text of three characters
    // starts in column 5.
    d.Text(row, std::max(1, 8 - static_cast<int>(text.size())), text, kFrameColour);
  }
  Frame(d, b, 15, 21);
  TicksAcross(d, b, !slides, 22, 21 * 14 - 2);
  PositionMarks(d, b, at, 14, 15, 21);
  d.Curve(b, around.x, Driven(around, drivenSlides), kDimColour);
  if (other) d.Curve(b, other->x, Driven(*other, drivenSlides), kOtherModeColour, kDashed);
  d.Curve(b, travel.x, Driven(travel, drivenSlides), kCurveColour);
  const std::string across = ValueName(c, driver, labels.unit);
  d.Text(23, ColOf((kGraphLeft + kGraphRight) / 2) - static_cast<int>(across.size()) / 2, across,
         kHeadingColour);

  // The linkage.
  d.Text(3, kPanelCol, "The linkage in positions", kHeadingColour);
  // The heading above has 24 characters, so the numbers start one column after it, three columns
  // apart.
  for (int i = 0; i < 3; ++i)
    d.Text(3, kPanelCol + 25 + 3 * i, std::to_string(i + 1) + (i < 2 ? "," : ""),
           kPositionColour[static_cast<unsigned>(i)]);
  LinkagePanel(d, l, travel, around, other ? &*other : nullptr,
               {kPanelLeft + 6, RowCentre(4), kPanelRight - 6, RowCentre(23)});

  // What the colours mean.
  int col = 1;
  // Each entry moves `col` past its text and two blanks, so entries that are left out leave no
  // hole.
  auto legend = [&](const std::string& text, int colour) {
    d.Text(24, col, text, colour);
    col += static_cast<int>(text.size()) + 2;
  };
  legend("-- over the travel", kCurveColour);
  legend(spans->turnsFully ? "-- the rest of the turn" : "-- beyond it", kDimColour);
  if (other) legend("- - other mode", kOtherModeColour);
  legend("- - 40 deg", kLimitColour);
  if (travel.open || around.open) legend("gap: loop open", kFrameColour);
  return scene;
}

// Frames share one set of samples taken in advance. The list is empty when there are no spans or
// when count is below 2.
std::vector<Scene> MotionFrames(const kin::Linkage& l, const PlotLabels& labels, int count) {
  std::vector<Scene> frames;
  const Hand driver = kin::DefaultDriver(l);
  const std::optional<kin::MotionSpans> spans = kin::SpansOf(l, driver);
  if (!spans || count < 2) return frames;
  const Sampled travel = Sample(l, driver, spans->travel, spans->mode, count, spans->driverSlides);
  std::string info = "Driven by the " + SideName(l.caseNumber, driver) + ", assembly mode " +
                     (spans->mode > 0 ? "+" : "-") + ", at an even step";
  if (!labels.unit.empty()) info += "; lengths in " + labels.unit;
  for (int k = 0; k < count; ++k) {
    Scene scene;
    Drawing d(scene);
    d.Text(1, 1, labels.title, kTitleColour);
    d.Text(2, 1, info, kInfoColour);
    const kin::MotionSample& now = travel.samples[static_cast<std::size_t>(k)];
    if (!now.closes) d.Text(25, 1, "The loop does not close here.", kLimitColour);
    Sampled traced;
    // Frame k traces the samples up to and including its own, so frame 0 has no path yet. Only the
    // samples are filled in, as LinkagePanel does not use x.
    traced.samples.assign(travel.samples.begin(), travel.samples.begin() + k + 1);
    LinkagePanel(d, l, traced, travel, nullptr, {16, RowCentre(3), kPixelWidth - 16, RowCentre(24)},
                 &now);
    frames.push_back(std::move(scene));
  }
  return frames;
}

}  // namespace kynex::plots
