/*
 * Draws a sweep as page-flipped frames and closes it with the text screens. RunDisplayPass stores
 * the run, opens the graphics mode and loops: NextStep picks the step, the shared parts are drawn,
 * and the caller's drawStep adds the linkage itself. A key leads to EndOfDisplay, which changes
 * secondPass or secondModeNeeded in the run, the flags that DrawStatusLines reads in a following
 * pass. The run has to be in the record before the first key poll, because the Esc trap ends
 * through FinishAndReturn, which loads it from there.
 */
#include "animation/display_pass.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "animation/cannot_animate.h"
#include "animation/finish.h"
#include "common/geometry.h"

namespace kynex::animation {

namespace {

constexpr std::string_view kPleaseWait = "please wait";
constexpr int kPleaseWaitWidth = 68;
constexpr std::string_view kPleaseWaitOverPrompt = "      please wait      ";
constexpr std::uint16_t kDashed = 0xF0F0;
constexpr double kBodyWedge = 0.2;
// The tangent of this angle is about 0.5, which makes the block twice as long as it is high.
constexpr double kBlockCornerAngle = 0.464;

const std::vector<std::string> kNoGraphicsLines = {
    "The animation needs the 640 by 350 colour graphics display, which this",
    "computer does not offer, so the linkage cannot be shown moving here.",
};

// Text already longer than the width comes back uncut.
std::string PaddedTo(std::string_view text, int width) {
  std::string s(text);
  if (static_cast<int>(s.size()) < width) s.append(width - s.size(), ' ');
  return s;
}

}  // namespace

Point Along(Point from, double length, double angle) {
  return {from.x + length * std::cos(angle), from.y + length * std::sin(angle)};
}

// For the points (0, 0) and (4, 2) the doubled box runs from (-2, -1) to (6, 3), so W = 8 and H =
// 4. The ratio 2 exceeds 1.25, H becomes 6.4 and ymax moves up to 5.4. Without points the default
// unit window is returned.
WorldWindow FitWorldWindow(std::span<const Point> points) {
  WorldWindow w;
  if (points.empty()) return w;
  w.xmin = w.xmax = points[0].x;
  w.ymin = w.ymax = points[0].y;
  for (const Point& p : points) {
    w.xmin = std::min(w.xmin, p.x);
    w.xmax = std::max(w.xmax, p.x);
    w.ymin = std::min(w.ymin, p.y);
    w.ymax = std::max(w.ymax, p.y);
  }
  double W = w.xmax - w.xmin;
  double H = w.ymax - w.ymin;
  w.xmin -= W / 2;
  w.ymin -= H / 2;
  w.xmax += W / 2;
  w.ymax += H / 2;
  W = w.xmax - w.xmin;
  H = w.ymax - w.ymin;
  if (W / H > 1.25)
    H = 0.8 * W;
  else
    W = 1.25 * H;
  w.xmax = w.xmin + W;
  w.ymax = w.ymin + H;
  w.width = W;
  w.height = H;
  return w;
}

std::vector<Point> PositionPoints(const SolvedLinkage& s) {
  std::vector<Point> points;
  // The moving point arrays hold x and y alternately from index 1, so position 2 has its x at 3
  // and its y at 4.
  for (int i = 1; i <= 3; ++i) {
    points.push_back({s.leftMovingPoint[2 * i - 1], s.leftMovingPoint[2 * i]});
    points.push_back({s.rightMovingPoint[2 * i - 1], s.rightMovingPoint[2 * i]});
    points.push_back({s.bodyX(i), s.bodyY(i)});
  }
  return points;
}

// Stepping past either end is undone after the direction flips, which is why the end steps come
// twice. With 3 frames, k goes from 3 to 4, is set back to 3 and the next call gives 2. The frame
// count must be at least 1.
int NextStep(StepCursor& c, int frameCount) {
  if (!c.backwards) {
    ++c.k;
    if (c.k > frameCount) {
      c.backwards = true;
      --c.k;
    }
  } else {
    --c.k;
    if (c.k == 0) {
      c.backwards = false;
      ++c.k;
    }
  }
  return c.k;
}

void DrawStatusLines(Context& ctx, const PassLook& look, const SweepRun& run) {
  Console& con = ctx.con;
  if (run.secondModeNeeded && !run.secondPass) {
    con.Locate(look.twoModeRow, 1);
    con.PrintText(kTwoModeLine1, true);
    con.PrintText(kTwoModeLine2, true);
  }
  if (run.secondModeNeeded && run.secondPass) {
    con.Locate(look.secondModeRow, 1);
    con.PrintText(kSecondModeLine, true);
  }
  // Without a second mode the value of secondPass does not matter, so this line is shown in a
  // later pass too.
  if (!run.secondModeNeeded) {
    con.Locate(24, 1);
    con.SetColor(colour::kCyan, colour::kBlack);
    con.PrintText(PaddedTo(look.continueText, look.continueWidth), true);
  }
  if (run.jammed) {
    con.SetColor(colour::kLightMagenta, colour::kBlack);
    con.Locate(4, 1);
    con.PrintText(kJamLine, true);
    con.SetColor(colour::kCyan, colour::kBlack);
  }
}

// Each target is a narrow triangle with two sides of length L, 0.2 radians apart. It has the same
// shape as the mark of DrawBodyMark, so the moving mark lies over a target when the body reaches
// that position.
void DrawTargetPositions(Context& ctx, const SolvedLinkage& s, double L) {
  for (int j = 1; j <= 3; ++j) {
    const Point P{s.bodyX(j), s.bodyY(j)};
    const double a = s.bodyAngle(j) * s.degToRad;
    const Point Q = Along(P, L, a);
    const Point R = Along(P, L, a + kBodyWedge);
    ctx.con.DrawLine(P, Q, 10, LineShape::Line, kDashed);
    ctx.con.DrawLine(Q, R, 11, LineShape::Line, kDashed);
    ctx.con.DrawLine(R, P, 11, LineShape::Line, kDashed);
  }
}

Point DrawBodyMark(Context& ctx, Point Bp, double b, double L) {
  const Point T1 = Along(Bp, L, b);
  const Point T2 = Along(Bp, L, b + kBodyWedge);
  ctx.con.DrawLine(Bp, T1, 1);
  ctx.con.DrawLine(T1, T2, 3);
  ctx.con.DrawLine(T2, Bp, 3);
  return T1;
}

void DrawPin(Context& ctx, Point centre, double r) { ctx.con.DrawCircle(centre, r, 4, 0.0, 6.28); }

// The corners lie W / 40 from the centre, so a window 40 wide gives a block about 1.79 long and
// 0.89 high. The leading 0 in the table only fills index 0, so that j runs from 1 to 4. The
// corners go round the block in order, which DrawSliderBlock needs to join neighbours.
SliderBlock SliderBlockShape(double g, double W) {
  const double angles[5] = {0, g + kBlockCornerAngle, g + kRecordPi - kBlockCornerAngle,
                            g + kRecordPi + kBlockCornerAngle, g - kBlockCornerAngle};
  SliderBlock block;
  for (int j = 1; j <= 4; ++j) block.corner[j] = Along({0, 0}, W / 40, angles[j]);
  return block;
}

void DrawSliderBlock(Context& ctx, Point S, const SliderBlock& block) {
  auto corner = [&](int j) { return Point{S.x + block.corner[j].x, S.y + block.corner[j].y}; };
  // The remainder brings corner 4 back to corner 1 and closes the outline.
  for (int j = 1; j <= 4; ++j) ctx.con.DrawLine(corner(j), corner(j % 4 + 1), 3);
}

// Pins at distances 0 and 4 along the guide give D = 4 and a line from -8 to 12, which leaves 2 D
// beyond each pin. If g points the other way, the line runs from 8 to -12 and still covers both.
Segment GuideLineFromPins(const std::array<double, 7>& pins, double g) {
  int lo = 1;
  int hi = 1;
  for (int i = 2; i <= 3; ++i) {
    if (pins[2 * i - 1] < pins[2 * lo - 1])
      lo = i;
    else if (pins[2 * i - 1] > pins[2 * hi - 1])
      hi = i;
  }
  const Point lowest{pins[2 * lo - 1], pins[2 * lo]};
  const double D = std::hypot(pins[2 * hi - 1] - lowest.x, pins[2 * hi] - lowest.y);
  const Point S0 = Along(lowest, -2 * D, g);
  return {S0, Along(S0, 5 * D, g)};
}

// The fields u and v change meaning with the kind of locus: for a circle they are the centre, for
// a line the slope and the height at x = 0. A locus that is not a circle but has a radius other
// than 0 draws nothing, not even the label.
void DrawLocus(Context& ctx, const Locus& locus, const WorldWindow& window) {
  Console& con = ctx.con;
  if (locus.isCircle == 1) {
    con.Locate(1, 1);
    con.PrintText(kLocusLabel, true);
    const double step = kRecordPi / 20;
    // This is the point at t = 0, so the first chord has no length and the visible outline starts
    // with the second.
    Point previous{locus.u + locus.radius, locus.v};
    for (double t = 0; t <= 2 * kRecordPi; t += step) {
      const Point next = Along({locus.u, locus.v}, locus.radius, t);
      con.DrawLine(previous, next);
      previous = next;
    }
  } else if (locus.radius == 0) {
    con.Locate(1, 1);
    con.PrintText(kLocusLabel, true);
    con.DrawLine({window.xmin, locus.u * window.xmin + locus.v},
                 {window.xmax, locus.u * window.xmax + locus.v});
  }
}

// After a first pass the change to the run stays in memory. It reaches the record when the next
// RunDisplayPass stores the run before its frames.
void EndOfDisplay(Context& ctx, const PassLook& look, SweepRun& run) {
  Console& con = ctx.con;
  con.SetScreenMode(0);
  con.ClearScreen(ClearRegion::GraphicsViewport);
  con.ClearScreen(ClearRegion::TextViewport);
  con.Locate(24, 1);
  con.PrintText(PaddedTo(std::string(look.pleaseWaitIndent, ' ') + std::string(kPleaseWait),
                         kPleaseWaitWidth),
                true);
  if (run.secondPass) {
    run.secondModeNeeded = false;
    StoreRun(ctx.st, run);  // the page waits for a key
    con.SetScreenMode(0);
    con.ClearScreen(ClearRegion::GraphicsViewport);
    con.ClearScreen(ClearRegion::TextViewport);
    con.Locate(1, 30);
    con.SetColor(colour::kMagenta, colour::kBlack);
    con.PrintText(kExplanationTitle, true);
    con.SetColor(colour::kCyan, colour::kBlack);
    con.Locate(3, 1);
    for (std::string_view line : look.explanation) con.PrintText(line, true);
    for (const FindingLine& f : look.findings) {
      con.Locate(f.row, 1);
      con.PrintText(f.text, true);
    }
    con.Locate(23, 1);
    con.PrintText(kContinueLine, true);
    con.WaitKey();
    if (!look.pleaseWaitAfterFirstPass) {
      con.Locate(23, 1);
      con.PrintText(kPleaseWaitOverPrompt, true);
    }
  } else {
    // This is set whether or not a second mode is needed, so the two flags have to be read
    // together, as DrawStatusLines does.
    run.secondPass = true;
  }
  if (look.pleaseWaitAfterFirstPass) {
    con.Locate(23, 1);
    con.PrintText(kPleaseWaitOverPrompt, true);
  }
}

void RunDisplayPass(Context& ctx, const SolvedLinkage& solved, SweepRun& run, const PassLook& look,
                    const WorldWindow& window, const DrawStep& drawStep) {
  Console& con = ctx.con;

  // Esc leaves the animation from any frame or wait from now on.
  con.DefineUserKey(20, kFlagPlain, scan::kEsc);
  con.TrapKey(20, [&ctx] { FinishAndReturn(ctx); });
  con.ArmKey(20);

  run.windowWidth = window.width;
  // The frames poll for keys, and a script may dump the record at any poll.
  StoreRun(ctx.st, run);
  if (!con.SetScreenMode(9)) ShowCannotAnimate(ctx, run, kNoGraphicsLines);
  con.SetWorldWindow(window.xmin, window.ymin, window.xmax, window.ymax);
  // Drawing goes to the active page while the other one is on view, so a half-drawn frame is never
  // seen.
  int active = 1;
  int visible = 0;
  StepCursor cursor;
  // Marks scale with the window and keep their size on the screen: a window 50 wide gives pins of
  // radius 0.5 and body marks of side 10.
  const double r = window.width / 100;
  const double L = window.width / 5;

  for (;;) {
    con.SetScreenMode(9, active, visible);
    con.ClearScreen(ClearRegion::GraphicsViewport);
    DrawStatusLines(ctx, look, run);
    const int k = NextStep(cursor, run.frameCount);
    for (const Point& pivot : look.fixedPivots) con.DrawCircle(pivot, r, 4, 0.0, 3.14);
    DrawTargetPositions(ctx, solved, L);
    drawStep(k);
    // The exchange takes effect at the SetScreenMode call of the next frame. A key found by the
    // poll below therefore ends the pass before the frame just drawn comes into view.
    std::swap(active, visible);
    if (!con.PollKey().empty()) break;
  }
  EndOfDisplay(ctx, look, run);
}

}  // namespace kynex::animation
