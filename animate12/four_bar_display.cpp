#include <cmath>
#include <vector>

#include "animate12/display_pass.h"
#include "animate12/four_bar.h"
#include "common/record_problem.h"
#include "kinematics/check_motion.h"

namespace kynex::animate12 {

namespace {

// The explanation page leaves row 2 (under its title) and row 22 (over its
// key prompt) blank.
constexpr int kModesRow = 2;
constexpr int kJamRow = 22;

std::vector<FindingLine> FourBarFindings(const SharedState& st) {
  const bool rightDrives = st.rightLinkLength < st.leftLinkLength;
  const auto m = kinematics::CheckMotion(LinkageFromRecord(st),
                                         rightDrives ? kinematics::Hand::Right
                                                     : kinematics::Hand::Left);
  std::vector<FindingLine> lines;
  if (!m) return lines;
  const std::string modes = ModesLine(*m);
  if (!modes.empty()) lines.push_back({kModesRow, modes});
  for (const std::string& jam : CrankJamLines(*m, rightDrives ? "right link" : "left link", true))
    lines.push_back({kJamRow, jam});
  return lines;
}

}  // namespace

void ShowFourBarPass(Context& ctx) {
  const SharedState& st = ctx.st;
  Console& con = ctx.con;
  const Point left{st.leftPivotX(), st.leftPivotY()};
  const Point right{st.rightPivotX(), st.rightPivotY()};
  const double A = st.leftLinkLength;
  const double C = st.rightLinkLength;

  std::vector<Point> box{{st.leftMovingPoint[1], st.leftMovingPoint[2]}};
  for (int i = 1; i <= 3; ++i) {
    box.push_back({st.leftMovingPoint[2 * i - 1], st.leftMovingPoint[2 * i]});
    box.push_back({st.rightMovingPoint[2 * i - 1], st.rightMovingPoint[2 * i]});
    box.push_back({st.bodyX(i), st.bodyY(i)});
  }
  box.push_back(left);
  box.push_back(right);
  // Always the first 11 entries, whatever this pass filled.
  for (int k = 1; k <= 11; ++k) {
    box.push_back(Along(left, A, st.leftStepAngle[k]));
    box.push_back(Along(right, C, st.rightStepAngle[k]));
  }
  const WorldWindow window = FitWorldWindow(box);
  const double r = window.width / 100;
  const double L = window.width / 5;

  PassLook look = FourBarLook(st);
  look.findings = FourBarFindings(st);
  RunDisplayPass(ctx, look, window, [&](int k) {
    const Point M2 = Along(left, A, st.leftStepAngle[k]);
    const Point M4 = Along(right, C, st.rightStepAngle[k]);
    con.DrawLine(left, M2);
    con.DrawLine(M4, right);
    DrawPin(ctx, M2, r);
    DrawPin(ctx, M4, r);
    const Point Bp = Along(left, st.bodyPointDistance[k], st.bodyPointAngle[k]);
    const Point T1 = DrawBodyMark(ctx, Bp, st.linkAngle[k] + st.bodyOffsetAngle, L);
    con.DrawLine(Bp, M2, 1);
    con.DrawLine(T1, M4, 1);
  });
}

}  // namespace kynex::animate12
