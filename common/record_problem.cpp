/*
 * Translates the record into the kinematics core's types. SideFromRecord reads one side;
 * ProblemScale, ProblemFromRecord and LinkageFromRecord build on it and differ in what they do
 * when a slider type selects no equation. Poses and pivots come from the record's numbers, but
 * slider types, slider values and positions 4 and 5 come from its texts, so both must be filled in
 * first.
 */
#include "common/record_problem.h"

#include <cmath>

#include "common/numeric_value.h"
#include "kinematics/displacement.h"
#include "kinematics/problem_scale.h"

namespace kynex {

using kinematics::Hand;
using kinematics::Point;
using kinematics::Side;
using kinematics::SideKind;

namespace {

Point Pivot(const SharedState& st, Hand h) {
  return h == Hand::Left ? Point{st.leftPivotX(), st.leftPivotY()}
                         : Point{st.rightPivotX(), st.rightPivotY()};
}

const std::array<double, 7>& Pins(const SharedState& st, Hand h) {
  return h == Hand::Left ? st.leftMovingPoint : st.rightMovingPoint;
}

}  // namespace

std::optional<SideKind> SliderKindOfText(const std::string& typeText) {
  const double type = NumericValue(typeText);
  // Compared exactly: "1.0" selects a guide angle, while "1.5" or an empty text selects nothing.
  if (type == 1) return SideKind::GuideAngle;
  if (type == 2) return SideKind::PinX;
  if (type == 3) return SideKind::PinY;
  return std::nullopt;
}

// Any kind other than GuideAngle and PinX gives 3, a crank included, so pass slider kinds only.
int SliderTypeNumber(SideKind kind) {
  return kind == SideKind::GuideAngle ? 1 : kind == SideKind::PinX ? 2 : 3;
}

std::optional<SideKind> TypedSliderKind(const SharedState& st, Hand h) {
  return SliderKindOfText(h == Hand::Left ? st.leftSliderTypeText : st.rightSliderTypeText);
}

bool SideFromRecord(const SharedState& st, Hand h, Side& side) {
  side = Side{};
  if (!kinematics::CaseHasSlider(st.caseNumber, h)) {
    side.kind = SideKind::Crank;
    side.pivot = Pivot(st, h);
    return true;
  }
  const std::optional<SideKind> kind = TypedSliderKind(st, h);
  side.value = NumericValue(h == Hand::Left ? st.leftSliderValueText : st.rightSliderValueText);
  // The value is already stored, so a false return still leaves it in side, beside the default
  // kind.
  if (!kind) return false;
  side.kind = *kind;
  return true;
}

kinematics::Poses PosesFromRecord(const SharedState& st) {
  kinematics::Poses poses{};
  for (int i = 1; i <= 3; ++i) poses[i - 1] = {{st.bodyX(i), st.bodyY(i)}, st.bodyAngle(i)};
  return poses;
}

double ProblemScale(const SharedState& st) {
  Side left, right;
  // The whole side is replaced, so a value typed beside an unusable type does not reach the scale.
  if (!SideFromRecord(st, Hand::Left, left)) left = {SideKind::GuideAngle, {}, 0};
  if (!SideFromRecord(st, Hand::Right, right)) right = {SideKind::GuideAngle, {}, 0};
  return kinematics::ProblemScale(PosesFromRecord(st), left, right);
}

bool ProblemFromRecord(const SharedState& st, kinematics::Problem& problem) {
  problem = kinematics::Problem{};
  problem.caseNumber = st.caseNumber;
  problem.poses = PosesFromRecord(st);
  // Positions 4 and 5 as their page left them: each given one whole and
  // readable, none after one that is not given.
  for (std::size_t p = 4; p < st.morePositionText.size(); ++p) {
    const auto& t = st.morePositionText[p];
    // A text of only spaces and question marks counts as not given, and so does an empty one.
    const auto blank = [](const std::string& s) {
      return s.find_first_not_of(" ?") == std::string::npos;
    };
    // Stopping here keeps extra free of gaps: with position 4 blank, a filled position 5 is left
    // out.
    if (blank(t[kX]) && blank(t[kY]) && blank(t[kAngle])) break;
    problem.extra.push_back({{NumericValue(t[kX]), NumericValue(t[kY])}, NumericValue(t[kAngle])});
  }
  return SideFromRecord(st, Hand::Left, problem.left) &&
         SideFromRecord(st, Hand::Right, problem.right);
}

kinematics::SideSolution SideOfPins(const Side& side, const std::array<Point, 3>& pins) {
  kinematics::SideSolution s;
  s.kind = side.kind;
  s.pins = pins;
  if (side.kind == SideKind::Crank) {
    s.pivot = side.pivot;
    s.length = std::hypot(s.pins[0].x - s.pivot.x, s.pins[0].y - s.pivot.y);
  } else {
    const Point a = s.pins[0];
    Point b = s.pins[1];
    // The comparison is exact, so pins that differ only by rounding still set the guide's
    // direction.
    if (a == b) b = s.pins[2];
    s.guideAngle = kinematics::DirectionOf({b.x - a.x, b.y - a.y});
  }
  return s;
}

kinematics::Linkage LinkageFromRecord(const SharedState& st) {
  kinematics::Linkage linkage;
  linkage.caseNumber = st.caseNumber;
  linkage.poses = PosesFromRecord(st);
  linkage.scale = ProblemScale(st);
  for (Hand h : {Hand::Left, Hand::Right}) {
    Side side;
    // A slider whose type selects no equation is still a slider of this case.
    if (!SideFromRecord(st, h, side)) side.kind = SideKind::GuideAngle;
    const auto& pins = Pins(st, h);
    std::array<Point, 3> at{};
    // Element 0 is unused and x, y pairs follow from 1: i = 2 reads x from 5 and y from 6.
    for (int i = 0; i < 3; ++i) at[i] = {pins[1 + 2 * i], pins[2 + 2 * i]};
    (h == Hand::Left ? linkage.left : linkage.right) = SideOfPins(side, at);
  }
  return linkage;
}

}  // namespace kynex
