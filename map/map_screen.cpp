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
#include "common/page_keys.h"
#include "map/cross_hair.h"
#include "map/curve_map.h"
#include "map/curve_snap.h"
#include "map/map_cells.h"
#include "map/map_look.h"
#include "map/map_status.h"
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

// Points of the centre-point curve within the view.
constexpr int kCurvePoints = 800;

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
  // Four positions: the centre-point curve over the map, Enter onto it.
  bool onCurve() const { return planar() && request_.problem.positionCount() == 4; }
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
  // What Enter writes for each field, as the form reads it back.
  ChosenValue ChosenX() const { return ChooseValue(cx_, axes_.dx, movedX_, request_.xGiven); }
  ChosenValue ChosenY() const {
    return ChooseValue(cy_, axes_.dy, movedY_, request_.yGiven || !planar());
  }
  // The mouse: a click puts the cross-hair on the cell under it (false
  // beside the map), the wheel zooms about the pointer.
  bool Click(const MouseEvent& mouse);
  void Wheel(const MouseEvent& mouse);
  // The cell under a pixel of the console, counted from the map's corner
  // in cells (fractions within), and whether it is on the map.
  bool CellUnder(const MouseEvent& mouse, double& u, double& v, int& strip) const;
  // Puts the cross-hair on cell (i, j) of the current cells.
  void PlaceOnCell(int i, int j);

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
  PositionsMap curve_;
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
    const double perPixel = std::max((fitted.x1 - fitted.x0) / (kMapCols * kCellPixels),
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
  if (onCurve()) {
    const double left = axes_.x0 - axes_.dx / 2, top = axes_.y0 + axes_.dy / 2;
    const PlaneWindow view{left, top - axes_.rows * axes_.dy, left + axes_.cols * axes_.dx, top};
    curve_ = MapPositions(request_.problem, request_.side, view, kCurvePoints);
  }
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
    if (onCurve()) {
      PrintAt(19, kLegendSwatchCol, "centre-point curve", kTextColour);
      PrintAt(20, kLegendSwatchCol, "in the shades;", kTextColour);
      PrintAt(21, kLegendSwatchCol, "Enter snaps to it", kTextColour);
    }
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
    con_.DrawLine({double(x1), double(y1)}, {double(x2), double(y2)}, colour, LineShape::FilledBox);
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
  const std::string left = " " + ShortNumber(lo), middle = ShortNumber((lo + hi) / 2),
                    right = ShortNumber(hi);
  std::string scale = Padded(left, 60);
  scale.replace(30 - middle.size() / 2, middle.size(), middle);
  scale.replace(60 - right.size(), right.size(), right);
  PrintAt(kScaleRow, 1, scale, kTextColour);
}

void MapScreen::DrawMarks() {
  std::vector<Segment> segments;
  std::vector<Segment> curve;
  std::vector<Arc> arcs;
  const int white = 15;
  auto colour = [&](int c) { return look_.colour ? c : white; };
  const double aspect = con_.pixelAspect();

  if (planar()) {
    const kinematics::Problem& p = request_.problem;
    // The curve under the other marks, each stretch in its linkage's shade.
    if (curve_.valid) {
      for (const CurveMapPoint& q : curve_.curves[0]) {
        if (q.previous < 0) continue;
        const unsigned shade = static_cast<unsigned>(q.shade);
        curve.push_back({PixelOf(curve_.curves[0][static_cast<unsigned>(q.previous)].at),
                         PixelOf(q.at), colour(kShadeColour[shade])});
      }
    }
    // The body positions as on the sketch: an arrow along the body's angle.
    for (const kinematics::Pose& pose : p.AllPoses()) {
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
  } else {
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
  // The curve two pixels wide in a dark band, as the map under it may be
  // of its shade.
  for (int dx = -1; dx <= 2; ++dx)
    for (int dy = -1; dy <= 2; ++dy)
      for (const Segment& c : curve)
        con_.DrawLine(rel({c.a.x + dx, c.a.y + dy}), rel({c.b.x + dx, c.b.y + dy}), kHaloColour);
  for (int dx = 0; dx <= 1; ++dx)
    for (int dy = 0; dy <= 1; ++dy)
      for (const Segment& c : curve)
        con_.DrawLine(rel({c.a.x + dx, c.a.y + dy}), rel({c.b.x + dx, c.b.y + dy}), c.colour);
  for (const auto& [dx, dy] :
       std::array<std::pair<double, double>, 4>{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}}) {
    for (const Segment& s : segments)
      con_.DrawLine(rel({s.a.x + dx, s.a.y + dy}), rel({s.b.x + dx, s.b.y + dy}), kHaloColour);
    for (const Arc& a : arcs)
      con_.DrawCircle(rel({a.centre.x + dx, a.centre.y + dy}), a.radius, kHaloColour, 0.0,
                      std::numbers::pi);
  }
  for (const Segment& s : segments) con_.DrawLine(rel(s.a), rel(s.b), s.colour);
  for (const Arc& a : arcs)
    con_.DrawCircle(rel(a.centre), a.radius, a.colour, 0.0, std::numbers::pi);
  // The cross-hair over everything, in a band of its own.
  const int k = colour(kCrossHairColour);
  if (planar()) {
    DrawCrossHair(con_, rel(PixelOf({cx_, cy_})), k);
  } else {
    const double x = PixelOfValue(cx_);
    DrawValueLine(con_, x - x0, StripTop(cj_) - 5 - y0, StripBottom(cj_) + 5 - y0, k);
  }
  con_.ResetGraphicsViewport();
}

void MapScreen::DrawStatus() {
  // The linkage shown is the one of the value Enter writes, read back as
  // the form will read it.
  const ChosenValue x = ChosenX(), y = ChosenY();
  const Candidate c =
      planar() ? space_.Evaluate(Point{x.value, y.value}) : space_.Evaluate(x.value, cj_ + 1);
  PrintAt(kValueRow, 1, Padded(ValueRow(space_.kind(), x, y, c), kStatusWidth), 15);
  PrintAt(kLinkageRow, 1, Padded(LinkageRow(c), kStatusWidth), kTextColour);
  // Which solution of a slider with two the linkage uses, and its pin: the
  // starting guess the solver will ask for.
  const std::string roots = message_.empty() ? RootsRow(request_.problem, c) : " " + message_;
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
  if (onCurve()) {
    if (const std::optional<CurveSnap> snap =
            SnapOntoCurve(request_.problem, request_.side, {cx_, cy_})) {
      out.end = MapOutcome::End::Taken;
      out.x = snap->x;
      out.y = snap->y;
      return out;
    }
  }
  const ChosenValue x = ChosenX(), y = ChosenY();
  if (!x.fits || !y.fits) {
    Message(kNoFit);
    out.end = MapOutcome::End::Left;
    return out;
  }
  out.end = MapOutcome::End::Taken;
  if (x.written) out.x = FieldText(cx_, axes_.dx);
  if (planar() && y.written) out.y = FieldText(cy_, axes_.dy);
  return out;
}

bool MapScreen::CellUnder(const MouseEvent& mouse, double& u, double& v, int& strip) const {
  // The mouse's place is in the 640x350 screen's pixels; this mode may have fewer rows.
  const double px = mouse.x + 0.5;
  const double py = (mouse.y + 0.5) * con_.pixelHeight() / kMouseHeight;
  u = (px - kMapLeft) / kCellPixels;
  if (u < 0 || u >= axes_.cols) return false;
  if (planar()) {
    v = (py - mapTop()) / kCellPixels;
    strip = 0;
    return v >= 0 && v < axes_.rows;
  }
  v = 0;
  // A slider's strips: the one under the pointer, or the nearest within its
  // marks' reach.
  for (int j = 0; j < space_.roots(); ++j) {
    if (py >= StripTop(j) - 8 && py <= StripBottom(j) + 10) {
      strip = j;
      return true;
    }
  }
  return false;
}

void MapScreen::PlaceOnCell(int i, int j) {
  // The value of the cell's centre as the field would hold it, like a move.
  auto onField = [](double v, double d) {
    const std::optional<std::string> t = FieldText(v, d);
    return t ? NumericValue(*t) : v;
  };
  if (planar()) {
    cx_ = onField(axes_.x0 + i * axes_.dx, axes_.dx);
    cy_ = onField(axes_.y0 - j * axes_.dy, axes_.dy);
    movedX_ = movedY_ = true;
    ci_ = i;
    cj_ = j;
    return;
  }
  const double next = onField(axes_.x0 + i * axes_.dx, axes_.dx);
  cj_ = std::clamp(j, 0, space_.roots() - 1);
  if (!axes_.Inside(next)) {
    Message(kAtEnd);
    return;
  }
  cx_ = next;
  movedX_ = true;
  ci_ = i;
}

bool MapScreen::Click(const MouseEvent& mouse) {
  double u = 0, v = 0;
  int strip = 0;
  if (!CellUnder(mouse, u, v, strip)) return false;
  const int i = static_cast<int>(u);
  // The cells stay as they are, as after a cursor key.
  PlaceOnCell(i, planar() ? static_cast<int>(v) : strip);
  return true;
}

// The point under the pointer stays under it (to within half a cell, as the
// cross-hair stays at a cell's centre). The cross-hair keeps its value while
// it stays in view; one that would leave it comes to the pointer.
void MapScreen::Wheel(const MouseEvent& mouse) {
  double u = 0, v = 0;
  int strip = 0;
  const bool onMap = CellUnder(mouse, u, v, strip);
  const int way = mouse.notches > 0 ? 1 : -1;
  for (int n = 0; n < std::abs(mouse.notches); ++n) {
    if (!onMap) {
      Zoom(way);
      continue;
    }
    if ((way > 0 && zoom_ >= kMostZoomIn) || (way < 0 && zoom_ <= -kMostZoomOut)) {
      Message(kZoomEnd);
      return;
    }
    // The plane's point under the pointer, before.
    const double wx = axes_.x0 - axes_.dx / 2 + u * axes_.dx;
    const double wy = axes_.y0 + axes_.dy / 2 - v * axes_.dy;
    zoom_ += way;
    const double k = way > 0 ? 0.5 : 2.0;
    axes_.dx *= k;
    axes_.dy *= k;
    // The first cell's centre that keeps it there, and the cross-hair's cell then.
    const double x0 = wx + axes_.dx / 2 - u * axes_.dx;
    const double y0 = wy - axes_.dy / 2 + v * axes_.dy;
    const double i = std::round((cx_ - x0) / axes_.dx);
    const double j = planar() ? std::round((y0 - cy_) / axes_.dy) : 0;
    if (i >= 0 && i < axes_.cols && j >= 0 && j < axes_.rows) {
      ci_ = static_cast<int>(i);
      cj_ = planar() ? static_cast<int>(j) : cj_;
    } else {
      axes_.x0 = x0;
      if (planar()) axes_.y0 = y0;
      PlaceOnCell(static_cast<int>(u), planar() ? static_cast<int>(v) : strip);
    }
    NewCells();
  }
}

MapOutcome MapScreen::Run() {
  if (!con_.SetScreenMode(look_.mode)) return {MapOutcome::End::NoGraphics, {}, {}};
  con_.ResetGraphicsViewport();
  con_.ResetWorldWindow();
  StartView();
  DrawFrame();
  for (;;) {
    Console::Input input;
    if (!cells_->finished()) {
      // Each step is finished before the keyboard is read, so the picture
      // after a given number of reads is always the same.
      cells_->RunStep(pool_);
      DrawMap();
      DrawMarks();
      DrawStatus();
      input = con_.PollInput();
    } else {
      input = con_.WaitInput();
    }
    if (input.empty()) continue;
    const std::string& key = input.key;
    message_.clear();
    bool redraw = true;
    if (input.mouse) {
      const MouseEvent& m = *input.mouse;
      if (m.action == MouseAction::Wheel) {
        Wheel(m);
      } else if (!Click(m)) {
        redraw = false;
      } else if (m.action == MouseAction::DoubleClick) {
        // As Enter, on the value clicked.
        MapOutcome out = Take();
        if (out.end == MapOutcome::End::Taken) return out;
      }
    } else if (key.size() == 2 && key[0] == '\0') {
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
  const StageKeysHeld held(ctx.con);
  MapScreen screen(ctx, request);
  return screen.Run();
}

}  // namespace kynex::map
