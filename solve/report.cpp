// The results of a converged side: link length or guide angle, the angles in
// the three body positions, and after the right side the connecting link.
#include <cmath>
#include <string>

#include "common/console.h"
#include "common/geometry.h"
#include "solve/solver_steps.h"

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
constexpr const char* kHitAnyKey = "Hit any key to continue";
constexpr const char* kCheckKey = "F2: the whole linkage check";
const std::string kF2{'\0', static_cast<char>(scan::kF1 + 1)};

// Rows the report leaves blank: between the sides and the coupler, and
// below the key line.
constexpr int kFoundRow = 17;
constexpr int kCheckRow = 24;
constexpr int kCheckKeyRow = 25;
constexpr std::size_t kHalfWidth = 39;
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

// A crank side's length (from the pin in position `lengthPosition`) and its
// angle in each position.
void StoreCrank(const std::array<double, 7>& pin, double pivotX, double pivotY,
                double& length, std::array<double, 4>& angles, int lengthPosition) {
  const int p = 2 * lengthPosition - 1;
  length = Length(pin[p] - pivotX, pin[p + 1] - pivotY);
  for (int i = 1; i <= 3; ++i)
    angles[i] = AngleOfVector(pin[2 * i] - pivotY, pin[2 * i - 1] - pivotX);
}

// A crank side on screen. `col` is the first column of the side's half.
void ShowCrank(Context& ctx, int col, const std::array<double, 7>& pin, double length,
               const std::array<double, 4>& angles, const char* title) {
  SharedState& st = ctx.st;
  Console& con = ctx.con;
  con.SetColor(colour::kCyan, colour::kBlack);
  Label(con, 12, col, title);
  Label(con, 13, col, kCrankHeading);
  for (int i = 1; i <= 3; ++i) Label(con, 13 + i, col, kCrankRows[i - 1]);
  con.SetColor(colour::kGreen, colour::kBlack);
  Number(con, 12, col + 18, kLengthPicture, length);
  for (int i = 1; i <= 3; ++i) {
    Number(con, 13 + i, col + 7, kLinkAnglePicture, angles[i] / st.degToRad);
    Number(con, 13 + i, col + 16, kCoordinatePicture, pin[2 * i - 1]);
    Number(con, 13 + i, col + 25, kCoordinatePicture, pin[2 * i]);
  }
}

// A slider side on screen: the guide direction (pin position 1 to 2) and
// the pin positions. The angle's column differs between the halves.
void ShowSlider(Context& ctx, int side, int col, int angleCol, const std::array<double, 7>& pin,
                double guideAngle, const char* title) {
  SharedState& st = ctx.st;
  Console& con = ctx.con;
  con.SetColor(colour::kCyan, colour::kBlack);
  Label(con, 12, col, title);
  Label(con, 13, col, kSliderHeading);
  for (int i = 1; i <= 3; ++i) Label(con, 13 + i, col + 7, kSliderRows[i - 1]);
  con.SetColor(colour::kGreen, colour::kBlack);
  Number(con, 12, angleCol, kSliderAnglePicture, ShownGuideAngle(st, guideAngle));
  for (int i = 1; i <= 3; ++i) {
    Number(con, 13 + i, col + 16, kCoordinatePicture, pin[2 * i - 1]);
    Number(con, 13 + i, col + 25, kCoordinatePicture, pin[2 * i]);
  }
  // Which of a pin-coordinate slider's two solutions this is, on the row
  // between the sides and the coupler.
  const std::string found = FoundLine(st, side, kHalfWidth);
  if (!found.empty()) {
    con.SetColor(colour::kCyan, colour::kBlack);
    Label(con, kFoundRow, col, found.c_str());
  }
}

void ShowCoupler(Context& ctx) {
  SharedState& st = ctx.st;
  Console& con = ctx.con;
  con.SetColor(colour::kCyan, colour::kBlack);
  Label(con, 18, 26, kCouplerLength);
  Label(con, 19, 26, kCouplerHeadingBlank.c_str());
  Label(con, 19, 26, kCouplerHeading);
  for (int i = 1; i <= 3; ++i) Label(con, 19 + i, 26, kCrankRows[i - 1]);
  con.SetColor(colour::kGreen, colour::kBlack);
  Number(con, 18, 48, kLengthPicture, st.couplerLength);
  for (int i = 1; i <= 3; ++i)
    Number(con, 19 + i, 34, kSliderAnglePicture, st.couplerAngle[i] / st.degToRad);
}

// The check in one line, and how to see all of it.
void ShowCheckLine(Context& ctx) {
  Console& con = ctx.con;
  con.SetColor(colour::kCyan, colour::kBlack);
  Label(con, kCheckRow, 1, CheckLine(ctx.st).c_str());
  con.Locate(kCheckKeyRow, 1);
  con.PrintText(kCheckKey, false);
}

// The report's key wait: F2 shows the whole check and comes back to it.
void WaitAfterReport(Context& ctx) {
  Console& con = ctx.con;
  con.SetColor(colour::kCyan, colour::kBlack);
  con.Locate(23, 1);
  con.PrintText(kHitAnyKey, true);
  while (con.WaitKey() == kF2) ShowCheckPage(ctx);
  con.Locate(23, 1);
  con.PrintText(kPleaseWait, true);
}

// The guide's direction from the pin in position 1 towards position 2, or
// towards position 3 where the pin stands still between 1 and 2.
void StoreGuideAngle(const std::array<double, 7>& pin, double& angle) {
  const bool still = pin[3] == pin[1] && pin[4] == pin[2];
  const int i = still ? 5 : 3;
  angle = AngleOfVector(pin[i + 1] - pin[2], pin[i] - pin[1]);
}

}  // namespace

void StoreSideResults(SharedState& st, int side) {
  // The record shows the pi its angles are worked out with.
  st.pi = kRecordPi;
  if (side == kLeftSide) {
    if (IsSliderSide(st, kLeftSide)) {
      StoreGuideAngle(st.leftMovingPoint, st.leftGuideAngle);
    } else {
      StoreCrank(st.leftMovingPoint, st.leftPivotX(), st.leftPivotY(), st.leftLinkLength,
                 st.leftLinkAngle, 1);
    }
    return;
  }
  if (IsSliderSide(st, kRightSide)) {
    StoreGuideAngle(st.rightMovingPoint, st.rightGuideAngle);
  } else {
    StoreCrank(st.rightMovingPoint, st.rightPivotX(), st.rightPivotY(), st.rightLinkLength,
               st.rightLinkAngle, 2);
  }
}

void StoreCoupler(SharedState& st) {
  const auto& l = st.leftMovingPoint;
  const auto& r = st.rightMovingPoint;
  st.couplerLength = Length(r[1] - l[1], r[2] - l[2]);
  for (int i = 1; i <= 3; ++i)
    st.couplerAngle[i] = AngleOfVector(r[2 * i] - l[2 * i], r[2 * i - 1] - l[2 * i - 1]);
}

void ReportSide(Context& ctx, int side) {
  SharedState& st = ctx.st;
  StoreSideResults(st, side);
  if (side == kLeftSide) {
    if (IsSliderSide(st, kLeftSide))
      ShowSlider(ctx, kLeftSide, 1, 19, st.leftMovingPoint, st.leftGuideAngle, kLeftSliderAngle);
    else
      ShowCrank(ctx, 1, st.leftMovingPoint, st.leftLinkLength, st.leftLinkAngle, kLeftLinkLength);
    return;
  }
  if (IsSliderSide(st, kRightSide))
    ShowSlider(ctx, kRightSide, 40, 60, st.rightMovingPoint, st.rightGuideAngle, kRightSliderAngle);
  else
    ShowCrank(ctx, 40, st.rightMovingPoint, st.rightLinkLength, st.rightLinkAngle,
              kRightLinkLength);
  StoreCoupler(st);
  ShowCoupler(ctx);
  ShowCheckLine(ctx);
  WaitAfterReport(ctx);
}

}  // namespace kynex::solve
