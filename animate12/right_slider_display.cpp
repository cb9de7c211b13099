#include <vector>

#include "animate12/display_pass.h"
#include "animate12/right_slider.h"
#include "animate12/slider_locus.h"

namespace kynex::animate12 {

void ShowRightSliderPass(Context& ctx) {
  const SharedState& st = ctx.st;
  Console& con = ctx.con;
  const Point left{st.leftPivotX(), st.leftPivotY()};
  const double A = st.leftLinkLength;
  const double B = st.couplerLength;
  const double g = st.rightGuideAngle;

  std::vector<Point> box{{st.leftMovingPoint[1], st.leftMovingPoint[2]}};
  for (int i = 1; i <= 3; ++i) {
    box.push_back({st.leftMovingPoint[2 * i - 1], st.leftMovingPoint[2 * i]});
    box.push_back({st.rightMovingPoint[2 * i - 1], st.rightMovingPoint[2 * i]});
    box.push_back({st.bodyX(i), st.bodyY(i)});
  }
  box.push_back(left);
  // Always the first 11 entries, whatever this pass filled.
  for (int k = 1; k <= 11; ++k) box.push_back(Along(left, A, st.leftStepAngle[k]));
  const WorldWindow window = FitWorldWindow(box);
  const double r = window.width / 100;
  const double L = window.width / 5;

  const Segment guide = GuideLineFromPins(st.rightMovingPoint, g);
  const SliderBlock block = SliderBlockShape(st, g, window.width);
  const Locus locus = SliderLocusOf(st);

  RunDisplayPass(ctx, RightSliderLook(st), window, [&](int k) {
    const Point M2 = Along(left, A, st.leftStepAngle[k]);
    const Point S = Along(M2, B, st.linkAngle[k]);
    con.DrawLine(left, M2);
    DrawPin(ctx, M2, r);
    DrawPin(ctx, S, r);
    con.DrawLine(guide.from, guide.to);
    DrawSliderBlock(ctx, S, block);
    const Point Bp = Along(left, st.bodyPointDistance[k], st.bodyPointAngle[k]);
    const Point T1 = DrawBodyMark(ctx, Bp, st.linkAngle[k] + st.bodyOffsetAngle, L);
    con.DrawLine(Bp, M2, 5);
    con.DrawLine(T1, S, 5);
    con.SetColor(8, 0);
    DrawLocus(ctx, locus, window);
  });
}

}  // namespace kynex::animate12
