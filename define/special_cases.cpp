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
#include "define/special_cases.h"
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

std::optional<double> GivenGuideAngle(SharedState& st, const FormSide& side) {
  if (!GuideAngleGiven(st, side)) return std::nullopt;
  return NumericValue(FieldSpec(side.sliderValue).text(st));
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

// The first sentence of a refusal's text, its lines read as one.
template <typename Lines>
std::string FirstSentenceOf(const Lines& lines) {
  std::string text;
  for (const char* line : lines) {
    std::string row = line;
    row.erase(row.find_last_not_of(' ') + 1);
    if (row.empty()) continue;
    if (!text.empty()) text += ' ';
    text += row;
  }
  const std::size_t end = text.find(". ");
  return end == std::string::npos ? text : text.substr(0, end + 1);
}

}  // namespace

SpecialCases FindSpecialCases(const std::array<double, 3>& angles,
                              const std::array<std::optional<double>, 2>& guides) {
  SpecialCases found;
  const bool guideGiven = guides[0].has_value() || guides[1].has_value();
  found.anglesRepeat =
      guideGiven && (SameBodyAngle(angles[1], angles[0]) || SameBodyAngle(angles[2], angles[0]));
  for (const std::optional<double>& g : guides)
    if (g && (*g == 90 || *g == -90)) found.guideVertical = true;
  return found;
}

SpecialCases FindSpecialCases(SharedState& st) {
  std::array<double, 3> angles{};
  for (int p = 1; p <= 3; ++p) angles[p - 1] = NumericValue(st.bodyText[p][kAngle]);
  return FindSpecialCases(
      angles, {GivenGuideAngle(st, kLeftFormSide), GivenGuideAngle(st, kRightFormSide)});
}

std::string SpecialCaseSentence(const SpecialCases& found) {
  if (found.anglesRepeat) return FirstSentenceOf(kEqualAnglesScreen);
  if (found.guideVertical) return FirstSentenceOf(kVerticalGuideScreen);
  return "";
}

void CheckSpecialCases(Context& ctx) {
  SharedState& st = ctx.st;
  st.specialCase = 0;
  const SpecialCases found = FindSpecialCases(st);
  if (found.anglesRepeat) ShowRefusal(ctx, kEqualAnglesScreen);
  if (found.guideVertical) ShowRefusal(ctx, kVerticalGuideScreen);
}

std::optional<kinematics::Problem> ConvertFields(SharedState& st) {
  for (const FormFieldSpec& field : TextFields()) field.number(st) = NumericValue(field.text(st));
  kinematics::Problem problem;
  if (!ProblemFromRecord(st, problem)) return std::nullopt;
  return problem;
}

void ConvertFields(Context& ctx) { ctx.handedProblem = ConvertFields(ctx.st); }

}  // namespace kynex::define
