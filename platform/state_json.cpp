#include "platform/state_json.h"

#include <iconv.h>

#include <cmath>
#include <stdexcept>

#include "common/record_problem.h"
#include "kinematics/check_motion.h"
#include "kinematics/displacement.h"
#include "kinematics/problem_scale.h"
#include "kinematics/solve_side.h"
#include "platform/check_json.h"

namespace kynex {

namespace {

// The record's texts are what the screen shows, in code page 437; JSON wants
// UTF-8. Every byte has a character in that code page, so nothing is lost.
class Cp437ToUtf8 {
 public:
  Cp437ToUtf8() : cd_(::iconv_open("UTF-8", "CP437")) {
    if (cd_ == reinterpret_cast<iconv_t>(-1))
      throw std::runtime_error("iconv can not convert code page 437");
  }
  ~Cp437ToUtf8() { ::iconv_close(cd_); }
  Cp437ToUtf8(const Cp437ToUtf8&) = delete;
  Cp437ToUtf8& operator=(const Cp437ToUtf8&) = delete;

  std::string operator()(const std::string& text) {
    std::string out(text.size() * 3, '\0');  // at most three bytes a character
    char* in = const_cast<char*>(text.data());
    char* to = out.data();
    std::size_t inLeft = text.size(), outLeft = out.size();
    ::iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    if (::iconv(cd_, &in, &inLeft, &to, &outLeft) == static_cast<std::size_t>(-1))
      throw std::runtime_error("a text of the record is not in code page 437");
    out.resize(out.size() - outLeft);
    return out;
  }

 private:
  iconv_t cd_;
};

// Every text anywhere in a JSON value, converted in place.
void TextsToUtf8(nlohmann::json& j, Cp437ToUtf8& convert) {
  if (j.is_string()) {
    j = convert(j.get_ref<const std::string&>());
  } else if (j.is_structured()) {
    for (auto& element : j) TextsToUtf8(element, convert);
  }
}

namespace kin = kinematics;

// How close, in problem spans, the record's pins must be to solve a side.
constexpr double kSolvedTolerance = 1e-9;

double Span(kin::Point a, kin::Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Whether the pins in the record solve the side of the record's problem: the
// body carries pin 1 to pins 2 and 3, and they keep the side's condition
// (one of the core's roots; or, where the positions allow a whole line of
// pins, the condition itself).
bool SideSolved(const kin::Motion& motion, const kin::Side& side, const kin::SideSolution& pins,
                double scale) {
  const double tol = kSolvedTolerance * scale;
  const std::array<kin::Point, 3> carried = motion.Carry(pins.pins[0]);
  for (int i = 1; i < 3; ++i)
    if (!(Span(carried[i], pins.pins[i]) <= tol)) return false;
  const kin::SideResult exact = kin::SolveSide(motion, side, scale);
  if (exact.status == kin::SynthesisStatus::Solved) {
    const kin::NearestPin near = kin::NearestSolution(exact, pins.pins[0], scale);
    return near.index >= 0 && near.relativeDistance <= kSolvedTolerance;
  }
  if (exact.status != kin::SynthesisStatus::Singular) return false;
  const auto& p = pins.pins;
  if (side.kind == kin::SideKind::Crank) {
    const double r = Span(p[0], side.pivot);
    return std::fabs(Span(p[1], side.pivot) - r) <= tol &&
           std::fabs(Span(p[2], side.pivot) - r) <= tol;
  }
  const kin::Point m2 = p[1] - p[0], m3 = p[2] - p[0];
  const bool inLine = std::fabs(kin::Cross(m2, m3)) <= tol * (kin::Norm1(m2) + kin::Norm1(m3));
  if (side.kind == kin::SideKind::PinX) return inLine && p[0].x == side.value;
  if (side.kind == kin::SideKind::PinY) return inLine && p[0].y == side.value;
  const kin::CosSin g = kin::CosSinDeg(side.value);
  const kin::Point n{-g.s, g.c};
  return std::fabs(kin::Dot(n, m2)) <= tol && std::fabs(kin::Dot(n, m3)) <= tol;
}

// Beside the record: the linkage check once the record holds a solved
// linkage of its problem, and every real root of each slider side whose pin
// has a given coordinate. Both are worked out from the record, so the dump
// never shows a check of results the record no longer stands behind.
void AddSolverObjects(nlohmann::json& j, const SharedState& st) {
  kin::Problem problem;
  if (!kin::IsKnownCase(st.caseNumber) || !ProblemFromRecord(st, problem)) return;
  const double scale = kin::ProblemScale(problem);
  const kin::Motion motion = kin::BodyMotion(problem.poses);

  nlohmann::json roots = nlohmann::json::object();
  for (kin::Hand h : {kin::Hand::Left, kin::Hand::Right}) {
    const kin::Side& side = problem.side(h);
    if (side.kind == kin::SideKind::PinX || side.kind == kin::SideKind::PinY)
      roots[std::string(kin::HandWord(h))] =
          SliderSolutionsToJson(kin::SolveSide(motion, side, scale));
  }
  if (!roots.empty()) j["sliderSolutions"] = roots;

  const kin::Linkage linkage = LinkageFromRecord(st);
  if (!SideSolved(motion, problem.left, linkage.left, scale) ||
      !SideSolved(motion, problem.right, linkage.right, scale))
    return;
  const std::optional<kin::MotionCheck> check = kin::CheckMotion(linkage);
  if (!check) return;
  nlohmann::json c = CheckToJson(*check);
  const kin::Hand other = check->driver == kin::Hand::Left ? kin::Hand::Right : kin::Hand::Left;
  const std::optional<kin::MotionCheck> otherCheck = kin::CheckMotion(linkage, other);
  c["otherDriver"] = otherCheck ? CheckToJson(*otherCheck) : nlohmann::json(nullptr);
  j["linkageCheck"] = c;
}

}  // namespace

nlohmann::json StateToJson(const SharedState& st) {
  nlohmann::json j;
#define KYNEX_FIELD(name) j[#name] = st.name
  KYNEX_FIELD(modeAccepted);
  KYNEX_FIELD(displayKind);
  KYNEX_FIELD(cursorRow);
  KYNEX_FIELD(cursorCol);
  KYNEX_FIELD(lastRow);
  KYNEX_FIELD(lastCol);
  KYNEX_FIELD(caseNumber);
  KYNEX_FIELD(bodyText);
  KYNEX_FIELD(leftPivotXText);
  KYNEX_FIELD(leftPivotYText);
  KYNEX_FIELD(rightPivotXText);
  KYNEX_FIELD(rightPivotYText);
  KYNEX_FIELD(rightSliderTypeText);
  KYNEX_FIELD(leftSliderTypeText);
  KYNEX_FIELD(rightSliderValueText);
  KYNEX_FIELD(leftSliderValueText);
  KYNEX_FIELD(cursorMoved);
  KYNEX_FIELD(typedCount);
  KYNEX_FIELD(backspacePressed);
  KYNEX_FIELD(currentFileName);
  KYNEX_FIELD(openedExisting);
  KYNEX_FIELD(sketchScaleX);
  KYNEX_FIELD(sketchScaleY);
  KYNEX_FIELD(sketchOffsetX);
  KYNEX_FIELD(sketchOffsetY);
  KYNEX_FIELD(goBack);
  KYNEX_FIELD(f1Pressed);
  KYNEX_FIELD(guessDone);
  KYNEX_FIELD(guessLeftXText);
  KYNEX_FIELD(guessLeftYText);
  KYNEX_FIELD(guessRightXText);
  KYNEX_FIELD(guessRightYText);
  KYNEX_FIELD(guessLeftX);
  KYNEX_FIELD(guessLeftY);
  KYNEX_FIELD(guessRightX);
  KYNEX_FIELD(guessRightY);
  KYNEX_FIELD(redoForm);
  KYNEX_FIELD(zeroDeterminant);
  KYNEX_FIELD(bodyPose);
  KYNEX_FIELD(designData);
  KYNEX_FIELD(leftMovingPoint);
  KYNEX_FIELD(rightMovingPoint);
  KYNEX_FIELD(notConverged);
  KYNEX_FIELD(failedSide);
  KYNEX_FIELD(leftLinkAngle);
  KYNEX_FIELD(rightLinkAngle);
  KYNEX_FIELD(couplerAngle);
  KYNEX_FIELD(degToRad);
  KYNEX_FIELD(pi);
  KYNEX_FIELD(positionMode);
  KYNEX_FIELD(leftLinkLength);
  KYNEX_FIELD(couplerLength);
  KYNEX_FIELD(rightLinkLength);
  KYNEX_FIELD(backFromAnimation);
  KYNEX_FIELD(leftStepAngle);
  KYNEX_FIELD(linkAngle);
  KYNEX_FIELD(rightStepAngle);
  KYNEX_FIELD(bodyPointAngle);
  KYNEX_FIELD(bodyPointDistance);
  KYNEX_FIELD(bodyOffsetAngle);
  KYNEX_FIELD(frameCount);
  KYNEX_FIELD(secondModeNeeded);
  KYNEX_FIELD(rightGuideAngle);
  KYNEX_FIELD(leftGuideAngle);
  KYNEX_FIELD(startPosition);
  KYNEX_FIELD(secondPass);
  KYNEX_FIELD(displacement);
  KYNEX_FIELD(escPressed);
  KYNEX_FIELD(specialCase);
  KYNEX_FIELD(previousCase);
  KYNEX_FIELD(jammed);
#undef KYNEX_FIELD
  j["windowWidth"] = st.windowWidth();
  AddSolverObjects(j, st);
  // Working values of the stages, each under its own name.
  for (const auto& [name, value] : st.workingValues)
    if (!j.contains(name)) j[name] = value;
  for (const auto& [name, table] : st.workingTables)
    if (!j.contains(name)) j[name] = table;
  Cp437ToUtf8 convert;
  TextsToUtf8(j, convert);
  return j;
}

}  // namespace kynex
