// The results of a converged side: link length or guide angle, the angles in
// the three body positions, and after the right side the connecting link.
#include <cmath>
#include <string>

#include "common/console.h"
#include "solve/side_figures.h"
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

namespace kin = kinematics;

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
double ShownGuideAngle(double angle) {
  const double degrees = angle / DegreesToRadians();
  return degrees < 0 ? degrees + 180 : degrees;
}

// A crank side on screen. `col` is the first column of the side's half.
void ShowCrank(Context& ctx, int col, const std::array<kin::Point, 3>& pins, const SideFigures& f,
               const char* title) {
  Console& con = ctx.con;
  con.SetColor(colour::kCyan, colour::kBlack);
  Label(con, 12, col, title);
  Label(con, 13, col, kCrankHeading);
  for (int i = 1; i <= 3; ++i) Label(con, 13 + i, col, kCrankRows[i - 1]);
  con.SetColor(colour::kGreen, colour::kBlack);
  Number(con, 12, col + 18, kLengthPicture, f.length);
  for (int i = 1; i <= 3; ++i) {
    const kin::Point pin = pins[static_cast<unsigned>(i - 1)];
    Number(con, 13 + i, col + 7, kLinkAnglePicture,
           f.angles[static_cast<unsigned>(i)] / DegreesToRadians());
    Number(con, 13 + i, col + 16, kCoordinatePicture, pin.x);
    Number(con, 13 + i, col + 25, kCoordinatePicture, pin.y);
  }
}

// A slider side on screen: the guide direction (pin position 1 to 2) and
// the pin positions. The angle's column differs between the halves.
void ShowSlider(Context& ctx, const StageProblem& problem, int side, int col, int angleCol,
                const std::array<kin::Point, 3>& pins, double guideAngle, const char* title) {
  Console& con = ctx.con;
  con.SetColor(colour::kCyan, colour::kBlack);
  Label(con, 12, col, title);
  Label(con, 13, col, kSliderHeading);
  for (int i = 1; i <= 3; ++i) Label(con, 13 + i, col + 7, kSliderRows[i - 1]);
  con.SetColor(colour::kGreen, colour::kBlack);
  Number(con, 12, angleCol, kSliderAnglePicture, ShownGuideAngle(guideAngle));
  for (int i = 1; i <= 3; ++i) {
    Number(con, 13 + i, col + 16, kCoordinatePicture, pins[static_cast<unsigned>(i - 1)].x);
    Number(con, 13 + i, col + 25, kCoordinatePicture, pins[static_cast<unsigned>(i - 1)].y);
  }
  // Which of a pin-coordinate slider's two solutions this is, on the row
  // between the sides and the coupler.
  const std::string found = FoundLine(problem, side, pins[0], kHalfWidth);
  if (!found.empty()) {
    con.SetColor(colour::kCyan, colour::kBlack);
    Label(con, kFoundRow, col, found.c_str());
  }
}

void ShowCoupler(Context& ctx, const CouplerFigures& coupler) {
  Console& con = ctx.con;
  con.SetColor(colour::kCyan, colour::kBlack);
  Label(con, 18, 26, kCouplerLength);
  Label(con, 19, 26, kCouplerHeadingBlank.c_str());
  Label(con, 19, 26, kCouplerHeading);
  for (int i = 1; i <= 3; ++i) Label(con, 19 + i, 26, kCrankRows[i - 1]);
  con.SetColor(colour::kGreen, colour::kBlack);
  Number(con, 18, 48, kLengthPicture, coupler.length);
  for (unsigned i = 1; i <= 3; ++i)
    Number(con, 19 + static_cast<int>(i), 34, kSliderAnglePicture,
           coupler.angles[i] / DegreesToRadians());
}

// The check in one line, and how to see all of it.
void ShowCheckLine(Context& ctx, const kin::Linkage& linkage) {
  Console& con = ctx.con;
  con.SetColor(colour::kCyan, colour::kBlack);
  Label(con, kCheckRow, 1, CheckLine(linkage).c_str());
  con.Locate(kCheckKeyRow, 1);
  con.PrintText(kCheckKey, false);
}

// The report's key wait: F2 shows the whole check and comes back to it.
void WaitAfterReport(Context& ctx, const kin::Linkage& linkage) {
  Console& con = ctx.con;
  con.SetColor(colour::kCyan, colour::kBlack);
  con.Locate(23, 1);
  con.PrintText(kHitAnyKey, true);
  while (con.WaitKey() == kF2) ShowCheckPage(ctx, linkage);
  con.Locate(23, 1);
  con.PrintText(kPleaseWait, true);
}

}  // namespace

void ReportSide(Context& ctx, const StageProblem& problem, const SolveRun& run, int side) {
  const kin::Linkage& linkage = run.linkage;
  const bool left = side == kLeftSide;
  const kin::SideSolution& s = linkage.side(HandOf(side));
  const SideFigures f = FiguresOf(s, left ? 1 : 2);
  if (kin::IsSlider(s.kind))
    ShowSlider(ctx, problem, side, left ? 1 : 40, left ? 19 : 60, s.pins, f.guideAngle,
               left ? kLeftSliderAngle : kRightSliderAngle);
  else
    ShowCrank(ctx, left ? 1 : 40, s.pins, f, left ? kLeftLinkLength : kRightLinkLength);
  if (left) return;
  ShowCoupler(ctx, CouplerOf(linkage));
  ShowCheckLine(ctx, linkage);
  WaitAfterReport(ctx, linkage);
}

}  // namespace kynex::solve
