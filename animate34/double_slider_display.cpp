#include <array>
#include <cmath>
#include <string_view>
#include <vector>

#include "animate12/display_pass.h"
#include "animate12/slider_locus.h"
#include "animate34/double_slider.h"
#include "animate34/working_values.h"

namespace kynex::animate34 {

using animate12::Along;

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

animate12::PassLook DoubleSliderLook() {
  animate12::PassLook look;
  look.twoModeRow = 2;
  look.secondModeRow = 3;
  look.continueText = animate12::kContinueLine;
  look.continueWidth = 62;
  look.pleaseWaitIndent = 11;
  look.pleaseWaitAfterFirstPass = false;
  look.explanation = kDoubleSliderExplanation;
  return look;  // no fixed pivots
}

// The drawn guide: from 2 travels behind the origin on to 5 travels along
// the solver's guide direction.
animate12::Segment GuideLine(Point origin, Point end, double guideAngle) {
  const double dx = end.x - origin.x, dy = end.y - origin.y;
  const double travel = std::sqrt(dx * dx + dy * dy);
  const Point from = Along(origin, -2 * travel, guideAngle);
  return {from, Along(from, 5 * travel, guideAngle)};
}

}  // namespace

void ShowDoubleSliderPass(Context& ctx) {
  SharedState& st = ctx.st;
  Console& con = ctx.con;
  const Point leftOrigin = LoadPoint(st, "leftOrigin");
  const double thetaL = ValueOf(st, "leftDirection");
  const double c = st.couplerLength;
  const std::vector<double>& travel = Table(st, "sliderTravel");

  std::vector<Point> box{{st.leftMovingPoint[1], st.leftMovingPoint[2]}};
  for (int i = 1; i <= 3; ++i) {
    box.push_back({st.leftMovingPoint[2 * i - 1], st.leftMovingPoint[2 * i]});
    box.push_back({st.rightMovingPoint[2 * i - 1], st.rightMovingPoint[2 * i]});
    box.push_back({st.bodyX(i), st.bodyY(i)});
  }
  const animate12::WorldWindow window = animate12::FitWorldWindow(box);
  const double r = window.width / 100;
  const double L = window.width / 5;

  const animate12::Segment rightGuide =
      GuideLine(LoadPoint(st, "rightOrigin"), LoadPoint(st, "rightEnd"), st.rightGuideAngle);
  const animate12::Segment leftGuide =
      GuideLine(leftOrigin, LoadPoint(st, "leftEnd"), st.leftGuideAngle);
  const animate12::SliderBlock rightBlock =
      animate12::SliderBlockShape(st, st.rightGuideAngle, window.width);
  const animate12::SliderBlock leftBlock =
      animate12::SliderBlockShape(st, st.leftGuideAngle, window.width);
  const animate12::Locus locus = animate12::SliderLocusOf(st);

  animate12::PassLook look = DoubleSliderLook();
  look.findings = DoubleSliderFindings(st);
  animate12::RunDisplayPass(ctx, look, window, [&](int k) {
    const Point Lp = Along(leftOrigin, travel[k], thetaL);
    const Point Rp = Along(Lp, c, st.linkAngle[k]);
    animate12::DrawPin(ctx, Lp, r);
    animate12::DrawPin(ctx, Rp, r);
    con.DrawLine(rightGuide.from, rightGuide.to);
    con.DrawLine(leftGuide.from, leftGuide.to);
    animate12::DrawSliderBlock(ctx, Rp, rightBlock);
    animate12::DrawSliderBlock(ctx, Lp, leftBlock);
    const Point B = Along(leftOrigin, st.bodyPointDistance[k], st.bodyPointAngle[k]);
    const Point Q = animate12::DrawBodyMark(ctx, B, st.linkAngle[k] + st.bodyOffsetAngle, L);
    con.DrawLine(B, Lp, 5);
    con.DrawLine(Q, Rp, 5);
    con.SetColor(8, 0);
    animate12::DrawLocus(ctx, locus, window);
  });
}

}  // namespace kynex::animate34
