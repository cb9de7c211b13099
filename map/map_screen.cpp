#include "map/map_screen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <vector>

#include "common/console.h"
#include "common/numeric_value.h"
#include "map/map_cells.h"
#include "map/map_look.h"
#include "map/map_window.h"
#include "map/value_text.h"

namespace kynex::map {

namespace {

using kinematics::SideKind;
using kinematics::SynthesisStatus;

// The map fills rows 2 to 21 from the left edge to column 61; the legend
// takes the columns to its right, rows 22 to 25 the status and the keys.
constexpr int kMapLeft = 8;
constexpr int kCellPixels = 2;
constexpr int kMapCols = 240;
constexpr int kMapFirstRow = 2;
constexpr int kMapLastRow = 21;
constexpr int kLegendSwatchCol = 63;
constexpr int kLegendTextCol = 65;
constexpr int kRootsRow = 22;
constexpr int kValueRow = 23;
constexpr int kLinkageRow = 24;
constexpr int kKeysRow = 25;
constexpr int kStatusWidth = 79;

// Colours of the marks.
constexpr int kTitleColour = 14;
constexpr int kTextColour = 7;
constexpr int kKeysColour = 13;
constexpr int kCrossHairColour = 14;
constexpr int kBodyColour = 15;
constexpr int kLeftPivotColour = 12;
constexpr int kRightPivotColour = 9;
constexpr int kHaloColour = 0;

// Zooming halves or doubles a cell; this far and no farther from the first
// view.
constexpr int kMostZoomIn = 12;
constexpr int kMostZoomOut = 6;

constexpr const char* kKeysLine =
    " Arrows move  PgUp or + zoom in  PgDn or - zoom out  Enter takes it  Esc back";
constexpr const char* kNoFit = "This value does not fit the 7 places of the field.";
constexpr const char* kAtEnd = "The guide angle goes no farther.";
constexpr const char* kZoomEnd = "The map zooms no farther.";

// Strips of a slider's map: the text row each starts on; each is 4 rows high.
constexpr int kStripRows = 4;
constexpr std::array<int, 2> kOneStrip = {9, 0};
constexpr std::array<int, 2> kTwoStrips = {5, 13};
constexpr int kScaleRow = 19;

struct Look {
  int mode;
  int cellHeight;  // pixels of a text row
  bool colour;
};

Look LookOf(int displayKind) {
  if (displayKind == kDisplayCga) return {kModeCga, 8, false};
  return {kModeEga, 14, true};
}

const char* HandName(Hand h) { return h == Hand::Left ? "left" : "right"; }

std::string Number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.4g", v);
  return buf;
}

std::string Padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// Drawing is in the console's pixels.
using Pixel = ::kynex::Point;

struct Segment {
  Pixel a, b;
  int colour;
};
struct Arc {
  Pixel centre;
  double radius;
  int colour;
};

class MapScreen {
 public:
  MapScreen(Context& ctx, const MapRequest& request)
      : ctx_(ctx),
        con_(ctx.con),
        request_(request),
        look_(LookOf(ctx.st.displayKind)),
        space_(request.problem, request.side),
        pool_(0) {}

  MapOutcome Run();

 private:
  bool planar() const { return space_.planar(); }
  int mapTop() const { return (kMapFirstRow - 1) * look_.cellHeight; }
  int mapBottom() const { return kMapLastRow * look_.cellHeight - 1; }
  int planeRows() const { return (mapBottom() - mapTop() + 1) / kCellPixels; }
  int StripTop(int j) const {
    const auto& rows = space_.roots() == 2 ? kTwoStrips : kOneStrip;
    return (rows[static_cast<unsigned>(j)] - 1) * look_.cellHeight;
  }
  int StripBottom(int j) const { return StripTop(j) + kStripRows * look_.cellHeight - 1; }

  void StartView();
  void NewCells();

  void DrawFrame();
  void DrawLegend();
  void DrawMap();
  void DrawStripLabels();
  void DrawCellRun(int x1, int x2, int y1, int y2, std::uint8_t shown);
  void DrawMarks();
  void DrawStatus();
  void PrintAt(int row, int col, const std::string& text, int fg);
  void Message(const char* text);

  bool Move(int di, int dj);
  void Zoom(int way);
  MapOutcome Take();

  // Pixel of a plane point, and of a slider value.
  Pixel PixelOf(Point p) const {
    return {kMapLeft + (p.x - (axes_.x0 - axes_.dx / 2)) / axes_.dx * kCellPixels,
            mapTop() + ((axes_.y0 + axes_.dy / 2) - p.y) / axes_.dy * kCellPixels};
  }
  double PixelOfValue(double v) const {
    return kMapLeft + (v - (axes_.x0 - axes_.dx / 2)) / axes_.dx * kCellPixels;
  }

  Context& ctx_;
  Console& con_;
  const MapRequest& request_;
  Look look_;
  CandidateSpace space_;
  WorkerPool pool_;

  MapAxes axes_;
  std::unique_ptr<MapCells> cells_;
  double firstDx_ = 1;
  int zoom_ = 0;  // halvings of the first view's cell (negative: doublings)
  // The cross-hair: its value, and the cell whose centre it is.
  double cx_ = 0, cy_ = 0;
  int ci_ = 0, cj_ = 0;
  bool movedX_ = false, movedY_ = false;
  std::string message_;
};

void MapScreen::PrintAt(int row, int col, const std::string& text, int fg) {
  con_.SetColor(fg, 0);
  con_.Locate(row, col);
  con_.PrintText(text, false);
}

void MapScreen::StartView() {
  const Point current = request_.problem.side(request_.side).pivot;
  const double value = request_.problem.side(request_.side).value;
  std::optional<Point> given;
  const SideKind kind = space_.kind();
  if (planar() && request_.xGiven && request_.yGiven) given = current;
  if (kind == SideKind::PinX && request_.xGiven) given = Point{value, 0};
  if (kind == SideKind::PinY && request_.xGiven) given = Point{0, value};
  const PlaneWindow fitted = FittedWindow(request_.problem, request_.side, given);

  if (planar()) {
    // Cells of 2 by 2 pixels that keep the plane's proportions on a 4:3
    // screen: a pixel is 1 / aspect times as high as it is wide.
    const int rows = planeRows();
    const double aspect = con_.pixelAspect();
    const double perPixel =
        std::max((fitted.x1 - fitted.x0) / (kMapCols * kCellPixels),
                 (fitted.y1 - fitted.y0) * aspect / (rows * kCellPixels));
    axes_.cols = kMapCols;
    axes_.rows = rows;
    axes_.dx = perPixel * kCellPixels;
    axes_.dy = perPixel * kCellPixels / aspect;
    cx_ = request_.xGiven ? current.x : (fitted.x0 + fitted.x1) / 2;
    cy_ = request_.yGiven ? current.y : (fitted.y0 + fitted.y1) / 2;
    const double left = (fitted.x0 + fitted.x1) / 2 - axes_.dx * kMapCols / 2;
    const double top = (fitted.y0 + fitted.y1) / 2 + axes_.dy * rows / 2;
    ci_ = std::clamp(static_cast<int>(std::floor((cx_ - left) / axes_.dx)), 0, kMapCols - 1);
    cj_ = std::clamp(static_cast<int>(std::floor((top - cy_) / axes_.dy)), 0, rows - 1);
  } else {
    double lo = 0, hi = 0;
    SliderRange(request_.problem, request_.side, fitted, lo, hi);
    const bool angle = kind == SideKind::GuideAngle;
    axes_ = SliderAxes(lo, hi, kMapCols, space_.roots(), angle ? kLeastGuideDeg : -INFINITY,
                       angle ? kGreatestGuideDeg : INFINITY);
    cx_ = request_.xGiven ? value : (angle ? 0.0 : (lo + hi) / 2);
    if (angle) cx_ = std::clamp(cx_, kLeastGuideDeg, kGreatestGuideDeg);
    ci_ = std::clamp(static_cast<int>(std::floor((cx_ - lo) / axes_.dx)), 0, kMapCols - 1);
    cj_ = 0;
  }
  firstDx_ = axes_.dx;
  NewCells();
}

// The cells anchored so that the cross-hair is at the centre of its cell.
void MapScreen::NewCells() {
  axes_.x0 = cx_ - ci_ * axes_.dx;
  if (planar()) axes_.y0 = cy_ + cj_ * axes_.dy;
  cells_ = std::make_unique<MapCells>(space_, axes_);
}

void MapScreen::DrawFrame() {
  std::string title;
  const std::string side = HandName(request_.side);
  switch (space_.kind()) {
    case SideKind::Crank:
      title = " Pivot map: where the " + side + " fixed pivot makes a linkage that works";
      break;
    case SideKind::GuideAngle:
      title = " Slider map: the " + side + " slider's guide angle";
      break;
    case SideKind::PinX:
      title = " Slider map: the x of the " + side + " slider pin in position 1";
      break;
    case SideKind::PinY:
      title = " Slider map: the y of the " + side + " slider pin in position 1";
      break;
  }
  PrintAt(1, 1, Padded(title, kStatusWidth), kTitleColour);
  DrawLegend();
  PrintAt(kKeysRow, 1, kKeysLine, kKeysColour);
}

void MapScreen::DrawLegend() {
  const int h = look_.cellHeight;
  for (int k = 0; k < kShadeCount; ++k) {
    const int row = 3 + k;
    const int x1 = (kLegendSwatchCol - 1) * 8, x2 = x1 + 13;
    const int inset = look_.colour ? 2 : 1;  // room for a whole hatch tile on 8-pixel rows
    const int y1 = (row - 1) * h + inset, y2 = row * h - 1 - inset;
    // Swatches line up with the hatch of the map on the 640x200 display.
    DrawCellRun(x1, x2, y1, y2, static_cast<std::uint8_t>(k));
    PrintAt(row, kLegendTextCol, kShadeLegend[static_cast<unsigned>(k)], kTextColour);
  }
  PrintAt(11, kLegendSwatchCol, kLegendNote1, kTextColour);
  PrintAt(12, kLegendSwatchCol, kLegendNote2, kTextColour);
  if (planar()) {
    PrintAt(14, kLegendSwatchCol, "+  cross-hair", look_.colour ? kCrossHairColour : 15);
    PrintAt(15, kLegendSwatchCol, "arrows: body", look_.colour ? kBodyColour : 15);
    PrintAt(16, kLegendSwatchCol, "  positions", look_.colour ? kBodyColour : 15);
    PrintAt(17, kLegendSwatchCol, "left pivot", look_.colour ? kLeftPivotColour : 15);
    PrintAt(18, kLegendSwatchCol, "right pivot", look_.colour ? kRightPivotColour : 15);
  } else {
    PrintAt(14, kLegendSwatchCol, "|  cross-hair", look_.colour ? kCrossHairColour : 15);
    PrintAt(15, kLegendSwatchCol, "^  the form's", look_.colour ? kBodyColour : 15);
    PrintAt(16, kLegendSwatchCol, "   value", look_.colour ? kBodyColour : 15);
  }
}

// Pixels x1..x2, y1..y2 (a run of cells of one row) in a shade.
void MapScreen::DrawCellRun(int x1, int x2, int y1, int y2, std::uint8_t shown) {
  if (look_.colour || shown == kBlank) {
    const int colour = shown == kBlank ? kBlankColour : kShadeColour[shown];
    con_.DrawLine({double(x1), double(y1)}, {double(x2), double(y2)}, colour,
                  LineShape::FilledBox);
    return;
  }
  con_.DrawLine({double(x1), double(y1)}, {double(x2), double(y2)}, 0, LineShape::FilledBox);
  for (int y = y1; y <= y2; ++y) {
    // The tile's row repeated along the line, turned so that the tile stays
    // fixed to the screen wherever the run starts.
    const unsigned r = static_cast<unsigned>(x1) & 3u;
    const unsigned row = kShadeHatch[shown][static_cast<unsigned>(y) & 3u];
    const unsigned turned = ((row << r) | (row >> (4 - r))) & 0xFu;
    if (turned == 0) continue;
    const std::uint16_t pattern =
        static_cast<std::uint16_t>(turned << 12 | turned << 8 | turned << 4 | turned);
    con_.DrawLine({double(x1), double(y)}, {double(x2), double(y)}, 1, LineShape::Line, pattern);
  }
}

void MapScreen::DrawMap() {
  const int rows = axes_.rows;
  if (!planar()) {
    // Clear the whole map area first: the strips leave gaps between them.
    con_.DrawLine({double(kMapLeft), double(mapTop())},
                  {double(kMapLeft + kMapCols * kCellPixels - 1), double(mapBottom())},
                  kBlankColour, LineShape::FilledBox);
  }
  for (int j = 0; j < rows; ++j) {
    const int y1 = planar() ? mapTop() + j * kCellPixels : StripTop(j);
    const int y2 = planar() ? y1 + kCellPixels - 1 : StripBottom(j);
    int start = 0;
    for (int i = 1; i <= axes_.cols; ++i) {
      if (i < axes_.cols && cells_->Shown(i, j) == cells_->Shown(start, j)) continue;
      const int x1 = kMapLeft + start * kCellPixels, x2 = kMapLeft + i * kCellPixels - 1;
      DrawCellRun(x1, x2, y1, y2, cells_->Shown(start, j));
      start = i;
    }
  }
  if (!planar()) DrawStripLabels();
}

// Which root each strip is, and the values at its ends and middle.
void MapScreen::DrawStripLabels() {
  const SideKind kind = space_.kind();
  const auto& rows = space_.roots() == 2 ? kTwoStrips : kOneStrip;
  const char* free = kind == SideKind::PinX ? "y" : "x";
  for (int j = 0; j < space_.roots(); ++j) {
    std::string label;
    if (kind == SideKind::GuideAngle)
      label = " the guide angle, degrees from the x axis";
    else
      label = std::string(" root ") + std::to_string(j + 1) + ": the " +
              (j == 0 ? "lower" : "higher") + " pin " + free + " of the two";
    PrintAt(rows[static_cast<unsigned>(j)] - 1, 1, Padded(label, 60), kTextColour);
  }
  const double lo = axes_.x0 - axes_.dx / 2, hi = lo + axes_.cols * axes_.dx;
  const std::string left = " " + Number(lo), middle = Number((lo + hi) / 2), right = Number(hi);
  std::string scale = Padded(left, 60);
  scale.replace(30 - middle.size() / 2, middle.size(), middle);
  scale.replace(60 - right.size(), right.size(), right);
  PrintAt(kScaleRow, 1, scale, kTextColour);
}

void MapScreen::DrawMarks() {
  std::vector<Segment> segments;
  std::vector<Arc> arcs;
  const int white = 15;
  auto colour = [&](int c) { return look_.colour ? c : white; };
  const double aspect = con_.pixelAspect();

  if (planar()) {
    const kinematics::Problem& p = request_.problem;
    // The body positions as on the sketch: an arrow along the body's angle.
    for (const kinematics::Pose& pose : p.poses) {
      const Pixel ref = PixelOf(pose.point);
      const double a = pose.angleDeg * std::numbers::pi / 180;
      const double tip = 24, corner = 24 * 1.035, spread = 0.262;
      const Pixel t{ref.x + tip * std::cos(a), ref.y - tip * std::sin(a) * aspect};
      const Pixel c{ref.x + corner * std::cos(a + spread),
                    ref.y - corner * std::sin(a + spread) * aspect};
      segments.push_back({ref, t, colour(kBodyColour)});
      segments.push_back({t, c, colour(kBodyColour)});
      segments.push_back({c, ref, colour(kBodyColour)});
    }
    // Fixed pivots as on the sketch: a half circle over a line.
    auto pivot = [&](Point at, Hand h) {
      const Pixel c = PixelOf(at);
      const int k = colour(h == Hand::Left ? kLeftPivotColour : kRightPivotColour);
      arcs.push_back({c, 6, k});
      segments.push_back({{c.x - 11, c.y}, {c.x + 11, c.y}, k});
    };
    const Hand other = Other(request_.side);
    if (p.side(other).kind == SideKind::Crank) pivot(p.side(other).pivot, other);
    if (request_.xGiven && request_.yGiven) pivot(p.side(request_.side).pivot, request_.side);
    // The cross-hair: four arms that leave its cell free.
    const Pixel c = PixelOf({cx_, cy_});
    const int k = colour(kCrossHairColour);
    for (const auto& [ux, uy] : std::array<std::pair<double, double>, 4>{
             {{1, 0}, {-1, 0}, {0, 1}, {0, -1}}})
      segments.push_back({{c.x + 3 * ux, c.y + 3 * uy}, {c.x + 10 * ux, c.y + 10 * uy}, k});
  } else {
    const int j = cj_;
    const double x = PixelOfValue(cx_);
    const int k = colour(kCrossHairColour);
    segments.push_back({{x, double(StripTop(j) - 5)}, {x, double(StripBottom(j) + 5)}, k});
    if (request_.xGiven) {
      const double v = PixelOfValue(request_.problem.side(request_.side).value);
      for (int r = 0; r < space_.roots(); ++r) {
        const double y = StripBottom(r) + 3;
        segments.push_back({{v, y}, {v - 4, y + 6}, colour(kBodyColour)});
        segments.push_back({{v - 4, y + 6}, {v + 4, y + 6}, colour(kBodyColour)});
        segments.push_back({{v + 4, y + 6}, {v, y}, colour(kBodyColour)});
      }
    }
  }

  // Drawn inside the map only, each mark over a dark halo so that it shows
  // on every shade.
  const int x0 = kMapLeft, y0 = mapTop();
  con_.SetGraphicsViewport(x0, y0, kMapLeft + kMapCols * kCellPixels - 1, mapBottom());
  auto rel = [&](Pixel q) { return Pixel{q.x - x0, q.y - y0}; };
  for (const auto& [dx, dy] : std::array<std::pair<double, double>, 4>{
           {{1, 0}, {-1, 0}, {0, 1}, {0, -1}}}) {
    for (const Segment& s : segments)
      con_.DrawLine(rel({s.a.x + dx, s.a.y + dy}), rel({s.b.x + dx, s.b.y + dy}), kHaloColour);
    for (const Arc& a : arcs)
      con_.DrawCircle(rel({a.centre.x + dx, a.centre.y + dy}), a.radius, kHaloColour, 0.0,
                      std::numbers::pi);
  }
  for (const Segment& s : segments) con_.DrawLine(rel(s.a), rel(s.b), s.colour);
  for (const Arc& a : arcs)
    con_.DrawCircle(rel(a.centre), a.radius, a.colour, 0.0, std::numbers::pi);
  con_.ResetGraphicsViewport();
}

void MapScreen::DrawStatus() {
  const SideKind kind = space_.kind();
  const std::optional<std::string> xText = FieldText(cx_, axes_.dx);
  const std::optional<std::string> yText = FieldText(cy_, axes_.dy);
  auto shown = [](const std::optional<std::string>& t, double v) {
    return t ? Trimmed(*t) : Number(v);
  };

  Candidate c;
  std::string value;
  if (planar()) {
    c = space_.Evaluate(Point{cx_, cy_});
    value = " x " + shown(xText, cx_) + "   y " + shown(yText, cy_);
  } else {
    c = space_.Evaluate(cx_, cj_ + 1);
    const char* what = kind == SideKind::GuideAngle ? " guide angle " : kind == SideKind::PinX
                                                                            ? " pin x "
                                                                            : " pin y ";
    value = what + shown(xText, cx_) + (kind == SideKind::GuideAngle ? " deg" : "");
  }
  const bool fits = planar() ? (xText && yText) : bool(xText);
  if (!fits) value += " (too long for the field)";

  std::string verdict;
  switch (c.shade) {
    case Shade::WorksWell:
    case Shade::WorksFair:
    case Shade::WorksPoor:
      verdict = "works: one assembly mode, the positions in order";
      break;
    case Shade::TwoModes:
      verdict = c.check.standsStill ? "two-modes: two positions at one driver value"
                                    : "two-modes: needs both assembly modes";
      break;
    case Shade::Jams:
      verdict = "jams: the loop cannot close on the way";
      break;
    case Shade::Order:
      verdict = "order: the positions come out of order";
      break;
    case Shade::None:
      verdict = "none: no linkage";
      break;
  }
  PrintAt(kValueRow, 1, Padded(value + "   " + verdict, kStatusWidth), 15);

  std::string linkage;
  if (c.shade == Shade::None) {
    const std::string side = std::string(HandName(c.failedSide)) + " side";
    if (c.pinsCoincide)
      linkage = " the two pins coincide: the coupler has no length";
    else if (c.status == SynthesisStatus::Singular)
      linkage = " the " + side + "'s equations are singular";
    else if (c.status == SynthesisStatus::NoRealRoot)
      linkage = " the " + side + " has no real slider position";
    else
      linkage = " the " + side + " is ill-conditioned: too far, or too nearly singular";
  } else {
    linkage = " transmission " + Number(c.check.transmissionMinDeg) + " to " +
              Number(c.check.transmissionMaxDeg) + " deg  ";
    const int n = c.linkage.caseNumber;
    if (n == 1 || n == 2) linkage += " left link " + Number(c.linkage.left.length);
    const kinematics::Point d = c.linkage.right.pins[0] - c.linkage.left.pins[0];
    linkage += " coupler " + Number(std::hypot(d.x, d.y));
    if (n == 1 || n == 3) linkage += " right link " + Number(c.linkage.right.length);
  }
  PrintAt(kLinkageRow, 1, Padded(linkage, kStatusWidth), kTextColour);

  // Which solution of a slider with two the linkage uses, and its pin: the
  // starting guess the solver will ask for.
  std::string roots;
  if (!message_.empty()) {
    roots = " " + message_;
  } else if (c.shade != Shade::None) {
    for (Hand h : {Hand::Left, Hand::Right}) {
      const SideKind k = request_.problem.side(h).kind;
      if (k != SideKind::PinX && k != SideKind::PinY) continue;
      const int index = h == Hand::Left ? c.leftSolution : c.rightSolution;
      const kinematics::Point pin = c.linkage.side(h).pins[0];
      roots += std::string(" ") + HandName(h) + " slider root " + std::to_string(index) +
               ": pin " + Number(pin.x) + ", " + Number(pin.y) + "  ";
    }
  }
  PrintAt(kRootsRow, 1, Padded(roots, kStatusWidth), message_.empty() ? kTextColour : 14);
}

void MapScreen::Message(const char* text) {
  con_.Beep();
  message_ = text;
}

// One cell along each axis; a cross-hair leaving the map takes the view
// with it, the cross-hair to the middle.
bool MapScreen::Move(int di, int dj) {
  if (planar()) {
    auto step = [](double v, double d) {
      const std::optional<std::string> t = FieldText(v + d, std::fabs(d));
      return t ? NumericValue(*t) : v + d;
    };
    if (di) cx_ = step(cx_, di * axes_.dx), movedX_ = true;
    if (dj) cy_ = step(cy_, -dj * axes_.dy), movedY_ = true;
    ci_ += di;
    cj_ += dj;
    if (ci_ < 0 || ci_ >= axes_.cols || cj_ < 0 || cj_ >= axes_.rows) {
      ci_ = axes_.cols / 2;
      cj_ = axes_.rows / 2;
      NewCells();
      return true;
    }
    return false;
  }
  if (dj) {
    cj_ = std::clamp(cj_ + dj, 0, space_.roots() - 1);
    return false;
  }
  const std::optional<std::string> t = FieldText(cx_ + di * axes_.dx, axes_.dx);
  const double next = t ? NumericValue(*t) : cx_ + di * axes_.dx;
  if (!axes_.Inside(next)) {
    Message(kAtEnd);
    return false;
  }
  cx_ = next;
  movedX_ = true;
  ci_ += di;
  if (ci_ < 0 || ci_ >= axes_.cols) {
    ci_ = axes_.cols / 2;
    NewCells();
    return true;
  }
  return false;
}

// About the cross-hair: it keeps its value and its place on the screen.
void MapScreen::Zoom(int way) {
  if ((way > 0 && zoom_ >= kMostZoomIn) || (way < 0 && zoom_ <= -kMostZoomOut)) {
    Message(kZoomEnd);
    return;
  }
  zoom_ += way;
  const double k = way > 0 ? 0.5 : 2.0;
  axes_.dx *= k;
  axes_.dy *= k;
  NewCells();
}

MapOutcome MapScreen::Take() {
  MapOutcome out;
  const std::optional<std::string> xText = FieldText(cx_, axes_.dx);
  const std::optional<std::string> yText = FieldText(cy_, axes_.dy);
  const bool needX = movedX_ || !request_.xGiven;
  const bool needY = planar() && (movedY_ || !request_.yGiven);
  if ((needX && !xText) || (needY && !yText)) {
    Message(kNoFit);
    out.end = MapOutcome::End::Left;
    return out;
  }
  out.end = MapOutcome::End::Taken;
  if (needX) out.x = xText;
  if (needY) out.y = yText;
  return out;
}

MapOutcome MapScreen::Run() {
  if (!con_.SetScreenMode(look_.mode)) return {MapOutcome::End::NoGraphics, {}, {}};
  con_.ResetGraphicsViewport();
  con_.ResetWorldWindow();
  StartView();
  DrawFrame();
  for (;;) {
    std::string key;
    if (!cells_->finished()) {
      // Each step is finished before the keyboard is read, so the picture
      // after a given number of reads is always the same.
      cells_->RunStep(pool_);
      DrawMap();
      DrawMarks();
      DrawStatus();
      key = con_.PollKey();
    } else {
      key = con_.WaitKey();
    }
    if (key.empty()) continue;
    message_.clear();
    bool redraw = true;
    if (key.size() == 2 && key[0] == '\0') {
      switch (static_cast<std::uint8_t>(key[1])) {
        case scan::kUp:
          Move(0, -1);
          break;
        case scan::kDown:
          Move(0, 1);
          break;
        case scan::kLeft:
          Move(-1, 0);
          break;
        case scan::kRight:
          Move(1, 0);
          break;
        case scan::kPageUp:
          Zoom(1);
          break;
        case scan::kPageDown:
          Zoom(-1);
          break;
        default:
          redraw = false;
          break;
      }
    } else if (key == "+") {
      Zoom(1);
    } else if (key == "-") {
      Zoom(-1);
    } else if (key == "\r") {
      MapOutcome out = Take();
      if (out.end == MapOutcome::End::Taken) return out;
    } else if (key == "\x1b") {
      return {};
    } else {
      redraw = false;
    }
    if (redraw && cells_->finished()) {
      DrawMap();
      DrawMarks();
      DrawStatus();
    }
  }
}

}  // namespace

MapOutcome ShowPivotMap(Context& ctx, const MapRequest& request) {
  // Every key the form armed is the map's own while it shows, but F10.
  std::vector<int> armed;
  for (int key = kTrapF1; key <= kLastUserKey; ++key)
    if (key != kTrapF10 && ctx.con.IsArmed(key)) armed.push_back(key);
  for (int key : armed) ctx.con.DisarmKey(key);
  MapOutcome out;
  {
    MapScreen screen(ctx, request);
    out = screen.Run();
  }
  for (int key : armed) ctx.con.ArmKey(key);
  return out;
}

}  // namespace kynex::map
