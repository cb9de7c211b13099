// The display pass shared by every linkage animation: the world window that
// holds the whole motion, page-flipped frames running through the steps
// forwards and backwards until a key, the status lines, the target positions
// and body mark, and the end-of-display sequence with the explanation page.
// What differs between the linkages is passed in as a PassLook and as the
// drawing of one step.
#pragma once

#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "animation/findings.h"
#include "animation/slider_locus.h"
#include "animation/solved_linkage.h"
#include "animation/sweep_run.h"
#include "common/console.h"
#include "common/stage.h"

namespace kynex::animation {

// ------------------------------------------------------------ texts ----

inline constexpr std::string_view kTwoModeLine1 =
    "The solution found seems to require that the linkage to be assembled in two";
inline constexpr std::string_view kTwoModeLine2 =
    "different modes. This is the 1st mode.. Hit any key to see the 2nd mode";
inline constexpr std::string_view kSecondModeLine = "This is the second mode.. Hit any key end";
inline constexpr std::string_view kJamLine = "Mechanism jammed at some point";
inline constexpr std::string_view kContinueLine = "Hit any key to continue";
inline constexpr std::string_view kShortContinueLine = "Hit any key continue";
inline constexpr std::string_view kLocusLabel = "Locus of Slider Solutions";
inline constexpr std::string_view kExplanationTitle = "EXPLANATION OF MODES";

// ------------------------------------------------------------- look ----

// What differs between the display passes of the linkages.
struct PassLook {
  int twoModeRow = 1;                             // first of the two rows of the two-mode lines
  int secondModeRow = 1;                          // row of the second-mode line
  std::string_view continueText = kContinueLine;  // row 24 when one mode reaches all
  int continueWidth = 62;                         // padded with blanks to this width
  int pleaseWaitIndent = 11;  // blanks before "please wait" on row 24 after the key
  // Row 23 shows "      please wait      " also after the first pass (not
  // only after the explanation page).
  bool pleaseWaitAfterFirstPass = false;
  std::span<const std::string_view> explanation;  // from row 3, after the second pass
  std::vector<Point> fixedPivots;                 // upper half circles, every frame
  // What the linkage check found, on rows the explanation page leaves blank.
  std::vector<FindingLine> findings;
};

// ----------------------------------------------------------- window ----

struct WorldWindow {
  double xmin = 0;
  double ymin = 0;
  double xmax = 1;
  double ymax = 1;
  double width = 1;   // W, the run's windowWidth
  double height = 1;  // H
};

// The bounding box of the points (the first one starts it), doubled about
// its centre, then grown to the 1.25 aspect: if W/H > 1.25 the height
// becomes 0.8 W, otherwise the width becomes 1.25 H; the lower left corner
// stays.
WorldWindow FitWorldWindow(std::span<const Point> points);

// The points every window holds: both moving points and the body reference
// point in each of the three body positions.
std::vector<Point> PositionPoints(const SolvedLinkage& solved);

// ----------------------------------------------------------- frames ----

// from + length (cos angle, sin angle).
Point Along(Point from, double length, double angle);

// Step order 1, 2, ..., n, n, n-1, ..., 1, 1, 2, ...
struct StepCursor {
  int k = 0;
  bool backwards = false;
};
int NextStep(StepCursor& cursor, int frameCount);

// Status lines at the start of a frame, from the run's flags: the two-mode
// or the second-mode lines, or the continue line (colour 3), then the jam
// line.
void DrawStatusLines(Context& ctx, const PassLook& look, const SweepRun& run);

// The three body positions as dashed target marks (colours 10 and 11) of
// side L.
void DrawTargetPositions(Context& ctx, const SolvedLinkage& solved, double L);

// The body mark at Bp with angle b: Bp-T1 colour 1, T1-T2 and T2-Bp colour 3.
// Returns T1, where the coupler line to the far pin starts.
Point DrawBodyMark(Context& ctx, Point Bp, double b, double L);

// A pin: the full circle of radius r in colour 4.
void DrawPin(Context& ctx, Point centre, double r);

// Corner offsets (1..4) of a slider block on a guide of angle g in a window
// of width W: a rectangle of side ratio about 2 to 1 along the guide.
struct SliderBlock {
  std::array<Point, 5> corner{};
};
SliderBlock SliderBlockShape(double g, double W);
// The block around S, colour 3.
void DrawSliderBlock(Context& ctx, Point S, const SliderBlock& block);

struct Segment {
  Point from;
  Point to;
};
// The guide drawn through the slider pin positions pins(1..6) (x1, y1, ...):
// it starts 2 D back along g from the pin with the smallest x and runs 5 D
// on from there, D being the distance between the pins with the smallest and
// the largest x.
Segment GuideLineFromPins(const std::array<double, 7>& pins, double g);

// The locus label on row 1 and the locus in the current colour: a 40-sided
// polygon for a circle, a line across the window for a straight line.
void DrawLocus(Context& ctx, const Locus& locus, const WorldWindow& window);

// After the frames: text mode, "please wait" on row 24; after the first pass
// the run's secondPass is set, after a later one secondModeNeeded is cleared
// and the explanation page shown with its key wait.
void EndOfDisplay(Context& ctx, const PassLook& look, SweepRun& run);

// Draws what belongs to step k after the fixed pivots and target positions.
using DrawStep = std::function<void(int k)>;

// One display pass of `run`'s latest sweep of `solved`: arms the Esc trap (user key
// 20), selects the 640x350 graphics mode with the window, shows frames until
// a key (each frame: page selection and clearing, status lines, next step,
// fixed pivots, target positions, drawStep(k), page exchange, key poll),
// then EndOfDisplay. The window width becomes the run's windowWidth, and the
// run is stored before the frames. On a display without that mode it says
// so on the text screen, waits for a key and ends the animation normally
// through FinishAndReturn.
void RunDisplayPass(Context& ctx, const SolvedLinkage& solved, SweepRun& run, const PassLook& look,
                    const WorldWindow& window, const DrawStep& drawStep);

}  // namespace kynex::animation
