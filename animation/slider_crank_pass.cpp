/*
 * Shows the motion of a crank-driven slider linkage. SliderCrankLook and SliderCrankFindings
 * supply the texts and rows for the display pass. ShowSliderCrankPass fits the window, prepares
 * what stays the same in every frame, and hands RunDisplayPass a function that draws step k from
 * the angles in the pass and the run's step tables. Those tables must be filled for this pass
 * before the call.
 */
#include "animation/slider_crank_pass.h"

#include <vector>

#include "animation/findings.h"
#include "animation/slider_locus.h"
#include "kinematics/check_motion.h"

namespace kynex::animation {

const std::array<std::string_view, 14> kSliderExplanation = {
    "You have found a mechanism that must be either disassembled",
    "and reassembled into a different configuration ( crank-",
    "conecting links 'elbow up' or 'elbow down') or there",
    "is a region of the guide that is not accessible to the",
    "slider. The latter case occurs because the crank and moving link ",
    "lined up, and then crossed. As soon as they cross, the links ",
    "become either too long or too short to reach the slider at a ",
    "nearby point (i.e. the mechanism will jam). The slider can ",
    "start at either end of the guide (corresponding to one of the ",
    "body positions) but it can never travel to the opposite end ",
    "without jamming.",
    "",
    "Try moving the fixed pivot point or changing the guide angle",
    "and run the program again",
};

PassLook SliderCrankLook(Point crankPivot) {
  PassLook look;
  look.twoModeRow = 2;
  look.secondModeRow = 3;
  look.continueText = kShortContinueLine;
  look.continueWidth = 63;
  look.pleaseWaitIndent = 11;
  look.pleaseWaitAfterFirstPass = false;
  look.explanation = kSliderExplanation;
  look.fixedPivots = {crankPivot};
  return look;
}

// The slider explanation pages end on row 16 (15 for two sliders); rows 17
// to 22 are blank.
constexpr int kSliderJamRow = 18;
constexpr int kSliderModesRow = 21;

// Jam lines take rows 18 and 19 in the two-line form asked for here, and the modes line has its
// own row 21, so they cannot overlap. If the check gives no result, the list stays empty.
std::vector<FindingLine> SliderCrankFindings(const SolvedLinkage& solved, kinematics::Hand crank) {
  std::vector<FindingLine> lines;
  const auto m = kinematics::CheckMotion(solved.linkage, crank);
  if (!m) return lines;
  int row = kSliderJamRow;
  for (const std::string& jam : CrankJamLines(*m, "crank", false)) lines.push_back({row++, jam});
  const std::string modes = ModesLine(*m);
  if (!modes.empty()) lines.push_back({kSliderModesRow, modes});
  return lines;
}

void ShowSliderCrankPass(Context& ctx, const SolvedLinkage& solved, const SliderCrankPass& pass,
                         SweepRun& run) {
  Console& con = ctx.con;
  const Point O = pass.pivot;
  const double a = pass.crankLength;
  const double c = solved.couplerLength;

  // The window is fitted once, before the frames, so the scale does not change while the linkage
  // moves. It takes in the crank pivot and points on the crank pin's path besides the three body
  // positions.
  std::vector<Point> box = PositionPoints(solved);
  box.push_back(O);
  // Always the first 11 entries, whatever this pass filled.
  for (int k = 1; k <= 11; ++k) box.push_back(Along(O, a, pass.crankAngles[k]));
  const WorldWindow window = FitWorldWindow(box);
  const double r = window.width / 100;
  const double L = window.width / 5;

  const Segment guide = GuideLineFromPins(*pass.pins, pass.guideAngle);
  const SliderBlock block = SliderBlockShape(pass.guideAngle, window.width);
  const Locus locus = SliderLocusOf(solved);

  const StepTables& steps = run.steps;
  // The function captures locals by reference. That holds because RunDisplayPass calls it only
  // while it is itself running.
  RunDisplayPass(ctx, solved, run, pass.look, window, [&](int k) {
    const Point M = Along(O, a, pass.crankAngles[k]);
    // The slider pin follows from the crank pin by the coupler's length and angle, so the drawn
    // coupler keeps its length in every step.
    const Point S = Along(M, c, steps.linkAngle[k]);
    con.DrawLine(O, M);
    DrawPin(ctx, M, r);
    DrawPin(ctx, S, r);
    con.DrawLine(guide.from, guide.to);
    DrawSliderBlock(ctx, S, block);
    // The body point is stored as distance and angle about the crank pivot, not as x and y.
    const Point Bp = Along(O, steps.bodyPointDistance[k], steps.bodyPointAngle[k]);
    // The body is rigid with the coupler, so one constant offset added to the link angle gives its
    // angle in every step.
    const Point T1 = DrawBodyMark(ctx, Bp, steps.linkAngle[k] + run.bodyOffsetAngle, L);
    con.DrawLine(Bp, M, 5);
    con.DrawLine(T1, S, 5);
    // DrawLocus passes no colour of its own, so the colour has to be set before it.
    con.SetColor(colour::kDarkGrey, colour::kBlack);
    DrawLocus(ctx, locus, window);
  });
}

}  // namespace kynex::animation
