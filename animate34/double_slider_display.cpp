/*
 * Draws one pass of the double-slider animation from step tables that a sweep has already filled.
 * What stays fixed during the pass (window, guide lines, slider blocks, locus) is worked out once,
 * and a callback handed to the display pass then rebuilds the moving parts for step k. No linkage
 * equation is solved here: both pins and the body point come from the stored travel, angles and
 * distances, so the sweep must run first.
 */
#include <array>
#include <cmath>
#include <string_view>
#include <vector>

#include "animate34/double_slider.h"
#include "animation/display_pass.h"
#include "animation/slider_locus.h"

namespace kynex::animate34 {

using animation::Along;

namespace {

const std::array<std::string_view, 13> kDoubleSliderExplanation = {
    "You have found a mechanism that must be either disassembled",
    "and reassembled into a different configuration or there",
    "is a region of the guide that is not accessible to the",
    "slider. The latter case occurs because the conecting link ",
    " became too close to perpendicular to the guide. The link ",
    "becomes either too long or too short to reach the slider at a ",
    "nearby point (i.e. the mechanism will jam). The slider can ",
    "start at either end of the guide (corresponding to one of the ",
    "body positions) but it can never travel to the opposite end ",
    "without jamming.",
    "",
    "Try moving the fixed pivot point or changing the guide angle",
    "and run the program again",
};

animation::PassLook DoubleSliderLook() {
  animation::PassLook look;
  look.twoModeRow = 2;
  look.secondModeRow = 3;
  look.continueText = animation::kContinueLine;
  look.continueWidth = 62;
  look.pleaseWaitIndent = 11;
  look.pleaseWaitAfterFirstPass = false;
  look.explanation = kDoubleSliderExplanation;
  return look;  // no fixed pivots
}

// The drawn guide: from 2 travels behind the origin on to 5 travels along
// the solver's guide direction.
animation::Segment GuideLine(Point origin, Point end, double guideAngle) {
  const double dx = end.x - origin.x, dy = end.y - origin.y;
  const double travel = std::sqrt(dx * dx + dy * dy);
  // The line ends 3 travels past the origin: with a travel of 10 it runs from -20 to +30 along the
  // guide angle. The end pin, 10 from the origin, is covered whichever way that angle points. With
  // no travel both ends fall on the origin.
  const Point from = animation::Along(origin, -2 * travel, guideAngle);
  return {from, animation::Along(from, 5 * travel, guideAngle)};
}

}  // namespace

void ShowDoubleSliderPass(Context& ctx, const animation::SolvedLinkage& solved,
                          const DoubleSliderRun& run, animation::SweepRun& sweep) {
  Console& con = ctx.con;
  const Point leftOrigin = run.left.origin;
  // Points from origin to end, the sense in which the stored travel grows. The solver's guide
  // angle may point the opposite way, so it cannot place the pin.
  const double thetaL = run.left.direction;
  const double c = solved.couplerLength;
  const animation::StepTables& steps = sweep.steps;
  const StepTable& travel = steps.sliderTravel.value();

  const std::vector<Point> box = animation::PositionPoints(solved);
  const animation::WorldWindow window = animation::FitWorldWindow(box);
  const double r = window.width / 100;
  const double L = window.width / 5;

  const animation::Segment rightGuide =
      GuideLine(run.right.origin, run.right.end, solved.rightGuideAngle);
  const animation::Segment leftGuide = GuideLine(leftOrigin, run.left.end, solved.leftGuideAngle);
  const animation::SliderBlock rightBlock =
      animation::SliderBlockShape(solved.rightGuideAngle, window.width);
  const animation::SliderBlock leftBlock =
      animation::SliderBlockShape(solved.leftGuideAngle, window.width);
  const animation::Locus locus = animation::SliderLocusOf(solved);

  animation::PassLook look = DoubleSliderLook();
  look.findings = DoubleSliderFindings(solved, run);
  animation::RunDisplayPass(ctx, solved, sweep, look, window, [&](int k) {
    const Point Lp = animation::Along(leftOrigin, travel[k], thetaL);
    // Placing the right pin from the left one keeps them one coupler length apart, whichever
    // slider drives.
    const Point Rp = animation::Along(Lp, c, steps.linkAngle[k]);
    animation::DrawPin(ctx, Lp, r);
    animation::DrawPin(ctx, Rp, r);
    con.DrawLine(rightGuide.from, rightGuide.to);
    con.DrawLine(leftGuide.from, leftGuide.to);
    animation::DrawSliderBlock(ctx, Rp, rightBlock);
    animation::DrawSliderBlock(ctx, Lp, leftBlock);
    const Point B =
        animation::Along(leftOrigin, steps.bodyPointDistance[k], steps.bodyPointAngle[k]);
    // The body is rigid with the coupler, so one constant offset turns the link angle into the
    // body angle.
    const Point Q = animation::DrawBodyMark(ctx, B, steps.linkAngle[k] + sweep.bodyOffsetAngle, L);
    con.DrawLine(B, Lp, 5);
    con.DrawLine(Q, Rp, 5);
    con.SetColor(colour::kDarkGrey, colour::kBlack);
    animation::DrawLocus(ctx, locus, window);
  });
}

}  // namespace kynex::animate34
