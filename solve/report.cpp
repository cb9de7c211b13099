// The results of a converged side: link length or guide angle, the angles in
// the three body positions, and after the right side the connecting link.
#include <cmath>
#include <string>

#include "common/console.h"
#include "common/geometry.h"
#include "solve/solver.h"

namespace kynex::solve {

namespace {

constexpr const char* kLengthPicture = "##.###";
constexpr const char* kLinkAnglePicture = "####.#";
constexpr const char* kSliderAnglePicture = "####.###";
constexpr const char* kCoordinatePicture = "###.###";

constexpr const char* kLeftLinkLength = "Left link length                      ";
constexpr const char* kRightLinkLength = "Right link length                      ";
constexpr const char* kLeftSliderAngle = "Left Slider Angle                          ";
constexpr const char* kRightSliderAngle = "Right Slider Angle                      ";
constexpr const char* kCrankHeading = "Body    Angle   X-Coord  Y-Coord";
constexpr const char* kSliderHeading = "Slider Position X-Coord  Y-Coord";
constexpr const char* kCrankRows[3] = {"Pos #1", "    #2", "    #3"};
constexpr const char* kSliderRows[3] = {"    #1", "    #2", "    #3"};
constexpr const char* kCouplerLength = "Conecting link length                      ";
constexpr const char* kCouplerHeading = "Body      Link Angle                ";
constexpr const char* kPleaseWait = "     please wait       ";
const std::string kCouplerHeadingBlank(38, ' ');

double Length(double dx, double dy) { return std::pow(dx * dx + dy * dy, 0.5); }

void Label(Console& con, int row, int col, const char* text) {
  con.Locate(row, col);
  con.PrintText(text, true);
}

void Number(Console& con, int row, int col, const char* picture, double value) {
  con.Locate(row, col);
  con.PrintFormatted(picture, value, true);
}

// A guide is shown as a direction between 0 and 180 degrees; the stored
// angle keeps its sign.
double ShownGuideAngle(const SharedState& st, double angle) {
  const double degrees = angle / st.degToRad;
  return degrees < 0 ? degrees + 180 : degrees;
}

// A crank side: length, its angle in each position and the pin positions.
// `col` is the first column of the side's half of the screen.
void ReportCrank(Context& ctx, int col, const std::array<double, 7>& pin, double pivotX,
                 double pivotY, double& length, std::array<double, 4>& angles, const char* title,
                 bool lengthInPosition2) {
  SharedState& st = ctx.st;
  Console& con = ctx.con;
  const int p = lengthInPosition2 ? 3 : 1;
  length = Length(pin[p] - pivotX, pin[p + 1] - pivotY);
  for (int i = 1; i <= 3; ++i)
    AngleOfVector(st, pin[2 * i] - pivotY, pin[2 * i - 1] - pivotX, angles[i]);

  con.SetColor(3, 0);
  Label(con, 12, col, title);
  Label(con, 13, col, kCrankHeading);
  for (int i = 1; i <= 3; ++i) Label(con, 13 + i, col, kCrankRows[i - 1]);
  con.SetColor(2, 0);
  Number(con, 12, col + 18, kLengthPicture, length);
  for (int i = 1; i <= 3; ++i) {
    Number(con, 13 + i, col + 7, kLinkAnglePicture, angles[i] / st.degToRad);
    Number(con, 13 + i, col + 16, kCoordinatePicture, pin[2 * i - 1]);
    Number(con, 13 + i, col + 25, kCoordinatePicture, pin[2 * i]);
  }
}

// A slider side: the guide direction (pin position 1 to 2) and the pin
// positions. The angle's column differs between the halves.
void ReportSlider(Context& ctx, int col, int angleCol, const std::array<double, 7>& pin,
                  double& guideAngle, const char* title) {
  SharedState& st = ctx.st;
  Console& con = ctx.con;
  AngleOfVector(st, pin[4] - pin[2], pin[3] - pin[1], guideAngle);

  con.SetColor(3, 0);
  Label(con, 12, col, title);
  Label(con, 13, col, kSliderHeading);
  for (int i = 1; i <= 3; ++i) Label(con, 13 + i, col + 7, kSliderRows[i - 1]);
  con.SetColor(2, 0);
  Number(con, 12, angleCol, kSliderAnglePicture, ShownGuideAngle(st, guideAngle));
  for (int i = 1; i <= 3; ++i) {
    Number(con, 13 + i, col + 16, kCoordinatePicture, pin[2 * i - 1]);
    Number(con, 13 + i, col + 25, kCoordinatePicture, pin[2 * i]);
  }
}

void ReportCoupler(Context& ctx) {
  SharedState& st = ctx.st;
  Console& con = ctx.con;
  const auto& l = st.leftMovingPoint;
  const auto& r = st.rightMovingPoint;
  con.SetColor(3, 0);
  Label(con, 18, 26, kCouplerLength);
  Label(con, 19, 26, kCouplerHeadingBlank.c_str());
  Label(con, 19, 26, kCouplerHeading);
  for (int i = 1; i <= 3; ++i) Label(con, 19 + i, 26, kCrankRows[i - 1]);
  con.SetColor(2, 0);
  st.couplerLength = Length(r[1] - l[1], r[2] - l[2]);
  Number(con, 18, 48, kLengthPicture, st.couplerLength);
  for (int i = 1; i <= 3; ++i) {
    AngleOfVector(st, r[2 * i] - l[2 * i], r[2 * i - 1] - l[2 * i - 1], st.couplerAngle[i]);
    Number(con, 19 + i, 34, kSliderAnglePicture, st.couplerAngle[i] / st.degToRad);
  }
}

}  // namespace

void ReportSide(Context& ctx, int side) {
  SharedState& st = ctx.st;
  if (side == 1) {
    if (IsSliderSide(st, 1))
      ReportSlider(ctx, 1, 19, st.leftMovingPoint, st.leftGuideAngle, kLeftSliderAngle);
    else
      ReportCrank(ctx, 1, st.leftMovingPoint, st.leftPivotX(), st.leftPivotY(), st.leftLinkLength,
                  st.leftLinkAngle, kLeftLinkLength, false);
    return;
  }
  if (IsSliderSide(st, 2))
    ReportSlider(ctx, 40, 60, st.rightMovingPoint, st.rightGuideAngle, kRightSliderAngle);
  else
    ReportCrank(ctx, 40, st.rightMovingPoint, st.rightPivotX(), st.rightPivotY(),
                st.rightLinkLength, st.rightLinkAngle, kRightLinkLength, true);
  ReportCoupler(ctx);
  ctx.con.SetColor(3, 0);
  WaitForKey(ctx, 23, kPleaseWait, true);
}

}  // namespace kynex::solve
