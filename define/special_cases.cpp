// The two inputs the solver can not handle, refused before the sketch, and
// the conversion of the stored field texts to numbers.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "common/console.h"
#include "common/numeric_value.h"
#include "define/case_figures.h"
#include "define/steps.h"

namespace kynex::define {

namespace {

const std::array<const char*, 8> kEqualAnglesScreen = {
    "The angle of the body in position #2 or #3 matches that of position #1.",
    "This is a special case of the Kynex synthesis problem. As it turns out",
    "the fact that the body angles are the same DEFINES what the angle",
    "of the slider guide must be. You can not specify this angle. ",
    "",
    "Please change the values of the slider types to either 2 or 3.",
    "This will allow you to specify either the x or y coordinate of",
    "the first slider position.",
};

const std::array<const char*, 4> kVerticalGuideScreen = {
    "The numerical analysis will fail if the specified guide angle is",
    "plus or minus 90 degrees. This will be fixed in the next version",
    "of the program. Meanwhile you must rotate the problem 90 degrees",
    "(i.e. put the guide at zero degrees) and try it again...",
};

constexpr const char* kHitAnyKey = " Hit any key to continue";
constexpr const char* kPleaseWait = "  please wait              ";

bool HasLeftSlider(int caseNumber) { return caseNumber == 3 || caseNumber == 4; }
bool HasRightSlider(int caseNumber) { return caseNumber == 2 || caseNumber == 4; }

// A slider whose guide angle is given.
bool GuideAngleGiven(const std::string& typeText) { return NumericValue(typeText) == 1; }

bool GuideVertical(const std::string& typeText, const std::string& valueText) {
  if (!GuideAngleGiven(typeText)) return false;
  const double angle = NumericValue(valueText);
  return angle == 90 || angle == -90;
}

// Body angles a whole number of turns apart put the body in the same
// orientation: 10, 370 and -350 repeat as surely as 10, 10 and 10 do. The
// remainder of a difference of typed values is exact but for the rounding of
// the values themselves, hence the allowance of a few units in their last
// place.
bool SameBodyAngle(double a, double b) {
  const double turns = std::remainder(a - b, 360.0);
  const double scale = std::max({360.0, std::abs(a), std::abs(b)});
  return std::abs(turns) <= 8 * std::numeric_limits<double>::epsilon() * scale;
}

template <typename Lines>
void ShowRefusal(Context& ctx, const Lines& lines) {
  SharedState& st = ctx.st;
  Console& con = ctx.con;
  st.specialCase = 1;
  con.SetColor(11, 0);
  con.ClearScreen(ClearRegion::GraphicsViewport);
  con.ClearScreen(ClearRegion::TextViewport);
  con.Locate(1, 1);
  for (const char* line : lines) con.PrintText(line, true);
  con.Locate(23, 1);
  con.PrintText(kHitAnyKey, false);
  con.WaitKey();
  con.Locate(23, 1);
  con.PrintText(kPleaseWait, false);
  // The form opens again on body position #1 X.
  st.cursorCol = 20;
  st.cursorRow = 6;
  st.lastCol = 20;
  st.lastRow = 6;
}

}  // namespace

void CheckSpecialCases(Context& ctx) {
  SharedState& st = ctx.st;
  const int c = st.caseNumber;
  st.specialCase = 0;

  const double angle1 = NumericValue(st.bodyText[1][kAngle]);
  const bool angleRepeats = SameBodyAngle(NumericValue(st.bodyText[2][kAngle]), angle1) ||
                            SameBodyAngle(NumericValue(st.bodyText[3][kAngle]), angle1);
  const bool guideGiven = (HasRightSlider(c) && GuideAngleGiven(st.rightSliderTypeText)) ||
                          (HasLeftSlider(c) && GuideAngleGiven(st.leftSliderTypeText));
  if (angleRepeats && guideGiven) ShowRefusal(ctx, kEqualAnglesScreen);

  const bool vertical =
      (HasRightSlider(c) && GuideVertical(st.rightSliderTypeText, st.rightSliderValueText)) ||
      (HasLeftSlider(c) && GuideVertical(st.leftSliderTypeText, st.leftSliderValueText));
  if (vertical) ShowRefusal(ctx, kVerticalGuideScreen);
}

void ConvertFields(Context& ctx) {
  SharedState& st = ctx.st;
  for (int p = 1; p <= 3; ++p)
    for (int c = kX; c <= kAngle; ++c) st.bodyPose[p][c] = NumericValue(st.bodyText[p][c]);
  st.leftPivotX() = NumericValue(st.leftPivotXText);
  st.leftPivotY() = NumericValue(st.leftPivotYText);
  st.rightPivotX() = NumericValue(st.rightPivotXText);
  st.rightPivotY() = NumericValue(st.rightPivotYText);
  st.leftSliderType() = NumericValue(st.leftSliderTypeText);
  st.leftSliderValue() = NumericValue(st.leftSliderValueText);
  st.rightSliderType() = NumericValue(st.rightSliderTypeText);
  st.rightSliderValue() = NumericValue(st.rightSliderValueText);
}

}  // namespace kynex::define
