// Before the problem goes to the solver the user sees what was entered: the
// body positions as small arrows, the fixed pivots, the figure of the case.
#include "define/sketch.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "common/console.h"
#include "define/case_figures.h"
#include "define/form_fields.h"
#include "define/stage.h"

namespace kynex::define {

namespace {

constexpr const char* kNoSketch1 = "If this was a EGA compatable machine, the body positions";
constexpr const char* kNoSketch2 = "would be displayed here";
const std::array<const char*, 6> kExplanation = {
    "This screen shows a", "sketch of the body", "positions, and where",
    "applicable, the ",    "positions of the ",  "fixed pivots.",
};
constexpr const char* kQuestion = "Go back and change data? [default = n]";
constexpr const char* kPleaseWait = "          please wait                 ";

// The drawing area: the extent fills u from 75 to 390 and v from 75 to 220.
constexpr double kMargin = 75;
constexpr double kWidth = 315;
constexpr double kHeight = 145;
constexpr double kBottom = 300;  // drawing row of v = 0

// Arrows: the angle in degrees with 3.14 for a half turn, and the vertical
// squeeze that makes them look right on the 640 by 350 screen.
constexpr double kHalfTurn = 3.14;
constexpr double kAspect = 0.725;
constexpr double kTipLength = 50;
constexpr double kCornerLength = 51.75;
constexpr double kCornerAngle = 0.262;

bool LeftPivotShown(int c) { return CaseShows(kLeftFormSide.pivotX, c); }
bool RightPivotShown(int c) { return CaseShows(kRightFormSide.pivotX, c); }

Point OnScreen(double u, double v) { return Point{u, kBottom - v}; }

void DrawPivot(Context& ctx, const SketchScale& scale, Point pivot, int colour) {
  const auto [u, v] = SketchPoint(scale, pivot);
  ctx.con.DrawCircle(OnScreen(u, v), 8, colour, 0.0, kHalfTurn);
  ctx.con.DrawLine(OnScreen(u - 20, v), OnScreen(u + 20, v), colour);
}

void DrawBodyArrow(Context& ctx, const SketchScale& scale, int i) {
  const SharedState& st = ctx.st;
  Console& con = ctx.con;
  const auto [u, v] = SketchPoint(scale, {st.bodyX(i), st.bodyY(i)});
  const double a = st.bodyAngle(i) * kHalfTurn / 180;
  const Point ref = OnScreen(u, v);
  const Point tip = OnScreen(u + kTipLength * std::cos(a), v + kTipLength * std::sin(a) * kAspect);
  const Point corner = OnScreen(u + kCornerLength * std::cos(a + kCornerAngle),
                                v + kCornerLength * std::sin(a + kCornerAngle) * kAspect);
  con.DrawLine(ref, tip);
  con.DrawLine(tip, corner);
  con.DrawLine(corner, ref, i);  // each position's own colour: 1, 2, 3
  con.DrawLine(ref, tip);
}

}  // namespace

Point SketchPoint(const SketchScale& scale, Point world) {
  return {(world.x - scale.offsetX) * scale.scaleX + kMargin,
          (world.y - scale.offsetY) * scale.scaleY + kMargin};
}

void StoreSketchScale(SharedState& st, const SketchScale& scale) {
  st.sketchScaleX = scale.scaleX;
  st.sketchScaleY = scale.scaleY;
  st.sketchOffsetX = scale.offsetX;
  st.sketchOffsetY = scale.offsetY;
}

SketchScale SketchScaleOf(const SharedState& st) {
  double minX = st.bodyX(1), maxX = st.bodyX(1);
  double minY = st.bodyY(1), maxY = st.bodyY(1);
  auto widen = [&](double x, double y) {
    minX = std::min(minX, x), maxX = std::max(maxX, x);
    minY = std::min(minY, y), maxY = std::max(maxY, y);
  };
  for (int i = 1; i <= 3; ++i) widen(st.bodyX(i), st.bodyY(i));
  if (LeftPivotShown(st.caseNumber)) widen(st.leftPivotX(), st.leftPivotY());
  if (RightPivotShown(st.caseNumber)) widen(st.rightPivotX(), st.rightPivotY());

  // A zero range keeps one unit per pixel with a fixed offset.
  SketchScale scale;
  if (maxX - minX == 0) {
    scale.scaleX = 1;
    scale.offsetX = 200;
  } else {
    scale.scaleX = kWidth / (maxX - minX);
    scale.offsetX = minX;
  }
  if (maxY - minY == 0) {
    scale.scaleY = 1;
    scale.offsetY = 150;
  } else {
    scale.scaleY = kHeight / (maxY - minY);
    scale.offsetY = minY;
  }
  return scale;
}

void ShowSketch(Context& ctx) {
  SharedState& st = ctx.st;
  Console& con = ctx.con;
  if (st.displayKind == kDisplayCga) {
    con.ClearScreen(ClearRegion::GraphicsViewport);
    con.ClearScreen(ClearRegion::TextViewport);
    con.PrintText(kNoSketch1, true);
    con.PrintText(kNoSketch2, true);
    st.goBack = 0;
    return;
  }

  con.SetScreenMode(kModeEga);
  con.ResetWorldWindow();  // drawing coordinates are plain pixels
  const SketchScale scale = SketchScaleOf(st);
  StoreSketchScale(st, scale);

  con.SetGraphicsViewport(3, 3, 470, 300, 8, 0);
  if (LeftPivotShown(st.caseNumber)) DrawPivot(ctx, scale, {st.leftPivotX(), st.leftPivotY()}, 4);
  if (RightPivotShown(st.caseNumber))
    DrawPivot(ctx, scale, {st.rightPivotX(), st.rightPivotY()}, 1);
  for (int i = 1; i <= 3; ++i) DrawBodyArrow(ctx, scale, i);

  // The chosen case's figure, moved up into the top of the small viewport.
  con.SetGraphicsViewport(475, 200, 636, 300, 7, 1);
  if (IsKnownCase(st.caseNumber)) DrawFigureElements(con, st.caseNumber, 80 * (st.caseNumber - 1));

  con.SetColor(colour::kMagenta, colour::kLightCyan);
  for (std::size_t i = 0; i < kExplanation.size(); ++i) {
    con.Locate(static_cast<int>(i) + 2, 60);
    con.PrintText(kExplanation[i], false);
  }
  con.Locate(23, 20);
  con.PrintText(kQuestion, false);

  const std::string key = con.WaitKey();
  st.goBack = (key == "y" || key == "Y") ? 1 : 0;
  con.Locate(23, 20);
  con.PrintText(kPleaseWait, false);
}

}  // namespace kynex::define
