// The two inputs the solver can not handle, refused before the sketch, and
// the conversion of the stored field texts to numbers.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "common/console.h"
#include "common/message_screen.h"
#include "common/numeric_value.h"
#include "common/record_problem.h"
#include "define/case_figures.h"
#include "define/form_fields.h"
#include "define/stage.h"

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

// A slider of the case whose guide angle is given.
bool GuideAngleGiven(SharedState& st, const FormSide& side) {
  return HasSlider(side, st.caseNumber) &&
         SliderKindOfText(FieldSpec(side.sliderType).text(st)) == kinematics::SideKind::GuideAngle;
}

bool GuideVertical(SharedState& st, const FormSide& side) {
  if (!GuideAngleGiven(st, side)) return false;
  const double angle = NumericValue(FieldSpec(side.sliderValue).text(st));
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
  con.SetColor(colour::kLightCyan, colour::kBlack);
  con.ClearScreen(ClearRegion::GraphicsViewport);
  con.ClearScreen(ClearRegion::TextViewport);
  ShowMessageAndWait(con, 1, lines, kHitAnyKey, kPleaseWait);
  PlaceCursorOnFirstField(st);
}

}  // namespace

void CheckSpecialCases(Context& ctx) {
  SharedState& st = ctx.st;
  st.specialCase = 0;

  const double angle1 = NumericValue(st.bodyText[1][kAngle]);
  const bool angleRepeats = SameBodyAngle(NumericValue(st.bodyText[2][kAngle]), angle1) ||
                            SameBodyAngle(NumericValue(st.bodyText[3][kAngle]), angle1);
  const bool guideGiven =
      GuideAngleGiven(st, kRightFormSide) || GuideAngleGiven(st, kLeftFormSide);
  if (angleRepeats && guideGiven) ShowRefusal(ctx, kEqualAnglesScreen);

  const bool vertical = GuideVertical(st, kRightFormSide) || GuideVertical(st, kLeftFormSide);
  if (vertical) ShowRefusal(ctx, kVerticalGuideScreen);
}

void ConvertFields(Context& ctx) {
  SharedState& st = ctx.st;
  for (const FormFieldSpec& field : TextFields()) field.number(st) = NumericValue(field.text(st));
}

}  // namespace kynex::define
