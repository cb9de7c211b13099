/*
 * Draws the four-bar passes and supplies their texts. ShowFourBarPass gathers the points the
 * linkage reaches, fits one window around them, and hands RunDisplayPass that window, the look
 * with its findings, and a callback that draws frame k. The callback rebuilds the linkage from the
 * step tables, so a sweep must have filled them first. FourBarFindings checks the motion
 * separately, from the solved linkage, and not from the tables.
 */
#include <cmath>
#include <vector>

#include "animate12/four_bar.h"
#include "animation/display_pass.h"
#include "animation/findings.h"
#include "kinematics/check_motion.h"

namespace kynex::animate12 {

// Rows 3 to 21, between the two finding rows set below, number 19, as many as this text has lines.
// A change in its length affects that layout and the array size in the header.
const std::array<std::string_view, 19> kFourBarExplanation = {
    "Any four bar linkage can be assembled in two different configurations.",
    "For example, the connecting link can be installed such that the two side ",
    "links are both pointing in roughly the same direction. Alternatively ",
    "one of the side links can be rotated down about 180 degrees, and the",
    "connecting link can then be installed diagonally.",
    "",
    "You have just found a linkage that must be disassembled then reassembled",
    "in the other configuration in order to move the body through all of the",
    "desired points. This is NOT a practical solution even though it is a",
    "valid mathematical solution. There is also the posibility that the ",
    "mechanism reaches a position where it jams. This may occur if two of",
    "the links line up.",
    "    Try running the program again, but with different fixed pivot",
    "points. A very rough rule of thumb is to place the fixed pivots",
    "such that they stradle the three body positions in the horizontal",
    "direction (i.e. the left fixed pivot point has an x-coordinate that",
    "is smaller than that of any of the body positions, and the right fixed",
    "pivot has an x-coordinate that is larger). Also put the fixed pivot",
    "either above or below the three body positions.",
};

namespace {

animation::PassLook FourBarLook(const animation::SolvedLinkage& solved) {
  animation::PassLook look;
  look.twoModeRow = 1;
  look.secondModeRow = 1;
  look.continueText = animation::kContinueLine;
  look.continueWidth = 62;
  look.pleaseWaitIndent = 11;
  look.pleaseWaitAfterFirstPass = true;
  look.explanation = kFourBarExplanation;
  look.fixedPivots = {solved.linkage.left.pivot, solved.linkage.right.pivot};
  return look;
}

// The explanation page leaves row 2 (under its title) and row 22 (over its
// key prompt) blank.
constexpr int kModesRow = 2;
// The row holds one finding only, which is why the jam is asked for in its one-line form.
constexpr int kJamRow = 22;

std::vector<animation::FindingLine> FourBarFindings(const animation::SolvedLinkage& solved) {
  // The same rule as in FourBarConstants. The two must agree, or the jam angle would be reported
  // for a link that does not drive the sweep.
  const bool rightDrives = solved.rightLinkLength < solved.leftLinkLength;
  const auto m = kinematics::CheckMotion(
      solved.linkage, rightDrives ? kinematics::Hand::Right : kinematics::Hand::Left);
  std::vector<animation::FindingLine> lines;
  // Without a result from the check the pass simply has no findings to show.
  if (!m) return lines;
  const std::string modes = animation::ModesLine(*m);
  if (!modes.empty()) lines.push_back({kModesRow, modes});
  for (const std::string& jam :
       animation::CrankJamLines(*m, rightDrives ? "right link" : "left link", true))
    lines.push_back({kJamRow, jam});
  return lines;
}

}  // namespace

void ShowFourBarPass(Context& ctx, const animation::SolvedLinkage& solved,
                     animation::SweepRun& sweep) {
  Console& con = ctx.con;
  const Point left = solved.linkage.left.pivot;
  const Point right = solved.linkage.right.pivot;
  const double A = solved.leftLinkLength;
  const double C = solved.rightLinkLength;
  const animation::StepTables& steps = sweep.steps;

  // The box covers the solved positions, both fixed pivots and the link ends, so that one window
  // can serve the whole pass.
  std::vector<Point> box = animation::PositionPoints(solved);
  box.push_back(left);
  box.push_back(right);
  // Always the first 11 entries, whatever this pass filled.
  for (int k = 1; k <= 11; ++k) {
    // Each end lies one link length from its pivot, so even an entry this pass did not write adds
    // a point on that link's circle.
    box.push_back(animation::Along(left, A, steps.leftStepAngle[k]));
    box.push_back(animation::Along(right, C, steps.rightStepAngle[k]));
  }
  const animation::WorldWindow window = animation::FitWorldWindow(box);
  // Pin and body mark sizes follow the window, so they look alike at any scale: a width of 50
  // gives 0.5 and 10.
  const double r = window.width / 100;
  const double L = window.width / 5;

  animation::PassLook look = FourBarLook(solved);
  look.findings = FourBarFindings(solved);
  animation::RunDisplayPass(ctx, solved, sweep, look, window, [&](int k) {
    const Point M2 = animation::Along(left, A, steps.leftStepAngle[k]);
    const Point M4 = animation::Along(right, C, steps.rightStepAngle[k]);
    con.DrawLine(left, M2);
    con.DrawLine(M4, right);
    animation::DrawPin(ctx, M2, r);
    animation::DrawPin(ctx, M4, r);
    // Measured from the left fixed pivot, the same origin FourBarStep gave to SetBodyPoint.
    const Point Bp = animation::Along(left, steps.bodyPointDistance[k], steps.bodyPointAngle[k]);
    const Point T1 =
        animation::DrawBodyMark(ctx, Bp, steps.linkAngle[k] + sweep.bodyOffsetAngle, L);
    con.DrawLine(Bp, M2, 1);
    con.DrawLine(T1, M4, 1);
  });
}

}  // namespace kynex::animate12
