/*
 * Solves a problem of many positions through the kinematics library and renders the result either
 * as JSON or as a text report. SolvePositions comes first and leaves its solutions, or a failure
 * line; PositionsJson and PositionsText then only read that result. Both rebuild the body's motion
 * from the stored poses and carry each side's pin through it, so the pins and angles they print
 * are worked out at that moment. `unit` is not set here: a caller that wants it shown fills it in
 * before printing. JSON takes the numbers unrounded, while the text goes through six-digit
 * formatting.
 */
#include "cli/positions_solve.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "cli/command_text.h"
#include "cli/solve_output.h"
#include "kinematics/burmester.h"
#include "kinematics/centre_point_curve.h"
#include "kinematics/linkage_case.h"
#include "kinematics/position_motion.h"
#include "platform/check_json.h"

namespace kynex::cli {

namespace {

using kinematics::Hand;
using kinematics::Point;
using kinematics::PositionsSide;
using kinematics::PositionsSolution;
using kinematics::SideKind;
using kinematics::SynthesisStatus;
using nlohmann::json;

double Degrees(double radians) { return radians * 180 / std::numbers::pi; }
const char* HandName(Hand h) { return h == Hand::Left ? "left" : "right"; }

std::string G(double v) { return SixDigits(v); }

// A length of the problem: zero where it is zero to the problem's precision.
std::string LengthText(double v, double scale) {
  // The threshold follows the size of the problem: with a scale of 100, anything within 1e-10 of
  // zero prints as 0, so rounding residue does not show up as a tiny coordinate.
  return G(std::fabs(v) <= 1e-12 * scale ? 0.0 : v);
}

// Meant for a status other than Solved, since the default branch words whatever is left as "has no
// solution". Any kind but Crank is called a slider, whichever way its guide was given.
std::string FitFailure(const kinematics::Side& side, Hand h, SynthesisStatus status) {
  const std::string name =
      std::string(HandName(h)) + (side.kind == SideKind::Crank ? " crank" : " slider");
  switch (status) {
    case SynthesisStatus::Singular:
      return "the " + name +
             " can not be fitted: the positions do not decide its moving pivot (positions "
             "alike, or the body never turns)";
    case SynthesisStatus::IllConditioned:
      return "the " + name +
             " can not be fitted: its moving pivot lies too far away to be placed to 8 "
             "digits (the pivot, seen from the body, keeps nearly to a line: a slider fits "
             "better)";
    case SynthesisStatus::InvalidProblem:
      return "the problem is not one of the four cases";
    default:
      return "the " + name + " has no solution";
  }
}

// A guide as a line, in [0, 180).
double GuideLineDegrees(double radians) {
  // fmod keeps the sign of its first operand: 270 gives 90, but -30 stays -30 and needs the 180
  // added to become 150. A tiny negative remainder plus 180 can round to exactly 180, which the
  // last line folds back to 0 to keep the range half open.
  double line = std::fmod(Degrees(radians), 180.0);
  if (line < 0) line += 180;
  return line >= 180 ? line - 180 : line;
}

json PointJson(Point p) { return json::array({p.x, p.y}); }

json ErrorsJson(const kinematics::SideFit& fit) {
  json list = json::array();
  for (int i = 0; i < fit.count; ++i) list.push_back(fit.errors[static_cast<unsigned>(i)]);
  return list;
}

// The fit holds one pin; the list has one entry for each position because the motion carries that
// pin to each of them in turn. The structural errors are written for an exact side too, as stored,
// where the text report prints a plain 0.
json SideJson(const PositionsSide& side, const kinematics::PositionMotion& motion) {
  const kinematics::SideFit& f = side.fit;
  json j;
  j["kind"] = f.kind == SideKind::Crank ? "crank" : "slider";
  j["fit"] = side.exact ? "exact" : "best";
  j["pins"] = json::array();
  for (int i = 0; i < motion.count; ++i) j["pins"].push_back(PointJson(motion.Carry(i, f.pin)));
  if (f.kind == SideKind::Crank) {
    j["pivot"] = PointJson(f.pivot);
    j["length"] = f.length;
    json angles = json::array();
    // The angle is that of the link seen from the fixed pivot towards the carried pin, so swapping
    // the operands would turn each value by 180 degrees.
    for (int i = 0; i < motion.count; ++i)
      angles.push_back(Degrees(kinematics::DirectionOf(motion.Carry(i, f.pin) - f.pivot)));
    j["angles"] = angles;
  } else {
    // A guide is a line without a sense, so its angle is folded to [0, 180). The length is written
    // as null to keep the key present for both kinds of side.
    j["guideAngle"] = GuideLineDegrees(f.guideAngle);
    j["length"] = nullptr;
  }
  j["structuralError"] = f.largestError;
  j["structuralErrors"] = ErrorsJson(f);
  // Listed whenever they were solved, even beside an exact side; SideText shows them only where
  // the side is not exact.
  if (side.exactSliders.status == SynthesisStatus::Solved) {
    json list = json::array();
    for (int i = 0; i < side.exactSliders.count; ++i) {
      const kinematics::SideFit& e = side.exactSliders.sliders[static_cast<unsigned>(i)];
      list.push_back({{"pin", PointJson(e.pin)}, {"guideAngle", GuideLineDegrees(e.guideAngle)}});
    }
    j["exactSliders"] = list;
  }
  // These keys appear only where the curve question was put for this side, so a missing `onCurve`
  // is not the same as false. After a snap `pivot` is the moved point and `typedPivot` keeps the
  // one asked for.
  if (side.onCurveQuestion) {
    j["onCurve"] = side.exact;
    j["nearestCurvePoint"] = PointJson(side.nearestCurvePoint);
    if (side.snapped) j["typedPivot"] = PointJson(side.typedPivot);
  }
  return j;
}

}  // namespace

PositionsSolutions SolvePositions(const kinematics::Problem& problem, const std::string& file,
                                  bool snap) {
  PositionsSolutions out;
  // Assigns the base part alone; the members added by the derived struct keep their defaults until
  // the lines below fill them.
  static_cast<kinematics::PositionsSolutions&>(out) = kinematics::SolvePositions(problem, snap);
  // Copies just the first `count` items, so that size(), which the text report loops over, agrees
  // with the `count` that PositionsJson uses.
  out.solutions.assign(out.items.begin(), out.items.begin() + out.count);
  if (out.status == SynthesisStatus::InvalidProblem)
    out.failure = file + ": the problem is not one of the four cases";
  else if (out.status != SynthesisStatus::Solved)
    out.failure =
        file + ": " + FitFailure(problem.side(out.failedSide), out.failedSide, out.status);
  return out;
}

json PositionsJson(const PositionsSolutions& solutions) {
  Solutions typed;
  typed.problem = solutions.problem;
  typed.unit = solutions.unit;
  // Borrows the problem object from SolutionsJson by way of a Solutions that holds no results,
  // which keeps the sides and the unit in one format. Its positions are then replaced by the
  // complete list of poses.
  json problem = SolutionsJson(typed)["problem"];
  problem["positions"] = json::array();
  for (const kinematics::Pose& pose : solutions.poses)
    problem["positions"].push_back({pose.point.x, pose.point.y, pose.angleDeg});
  const kinematics::PositionMotion motion = kinematics::MotionOf(solutions.poses);
  json list = json::array();
  for (int k = 0; k < solutions.count; ++k) {
    const kinematics::PositionsSolution& s = solutions[k];
    // Measured between the pins of the first position; both pins sit on the same rigid body, so
    // one length holds for the others.
    const Point d = s.linkage.right.pins[0] - s.linkage.left.pins[0];
    json couplerAngles = json::array();
    for (int i = 0; i < motion.count; ++i)
      couplerAngles.push_back(Degrees(kinematics::DirectionOf(motion.Carry(i, s.right.fit.pin) -
                                                              motion.Carry(i, s.left.fit.pin))));
    json j = {{"case", s.linkage.caseNumber},
              {"source", s.burmester ? "burmester" : "given"},
              {"fit", s.exact() ? "exact" : "best"},
              {"left", SideJson(s.left, motion)},
              {"right", SideJson(s.right, motion)},
              {"coupler", {{"length", std::hypot(d.x, d.y)}, {"angles", couplerAngles}}},
              {"check", s.check ? CheckToJson(*s.check) : json(nullptr)}};
    if (!s.exact()) {
      j["structuralError"] = s.structuralError;
      json errors = json::array();
      for (int i = 0; i < solutions.poses.size(); ++i)
        errors.push_back(s.structuralErrors[static_cast<unsigned>(i)]);
      j["structuralErrors"] = errors;
      // The left side is looked at first and the loop stops at the first hit, so when both pivots
      // miss the curve this key gives the left one's point. Each side's own object still has its
      // own.
      for (const PositionsSide* side : {&s.left, &s.right})
        if (side->onCurveQuestion && !side->exact) {
          j["nearestCurvePoint"] = PointJson(side->nearestCurvePoint);
          break;
        }
    }
    list.push_back(j);
  }
  json out = {{"problem", problem}, {"solutions", list}};
  // Written only after a search: 0 means that the search gave no linkage, a missing key that none
  // was made.
  if (solutions.burmesterSearched) {
    int points = 0;
    for (int k = 0; k < solutions.count; ++k) points += solutions[k].burmester ? 1 : 0;
    out["burmesterLinkages"] = points;
  }
  return out;
}

namespace {

std::string Numbers(const kinematics::PerPosition<int>& list) {
  std::string s;
  for (int v : list) s += (s.empty() ? "" : " ") + std::to_string(v);
  return s;
}

std::string SideText(const PositionsSide& side, Hand h, const kinematics::PositionMotion& motion,
                     double scale) {
  const kinematics::SideFit& f = side.fit;
  auto L = [scale](double v) { return LengthText(v, scale); };
  const std::string hand = h == Hand::Left ? "Left" : "Right";
  std::string out;
  if (f.kind == SideKind::Crank)
    out += "  " + hand + " crank, fixed pivot (" + L(f.pivot.x) + ", " + L(f.pivot.y) +
           "), length " + L(f.length);
  else
    out += "  " + hand + " slider, guide angle " + G(GuideLineDegrees(f.guideAngle)) + " degrees";
  out += side.exact ? ", exact\n" : ", best fit (largest miss " + L(f.largestError) + ")\n";
  // A snapped side has already taken the curve's point, so the hint about --snap is left for a
  // side that is still off the curve.
  if (side.snapped)
    out += "      snapped from (" + L(side.typedPivot.x) + ", " + L(side.typedPivot.y) +
           ") onto the centre-point curve\n";
  else if (side.onCurveQuestion && !side.exact)
    out += "      nearest point of the centre-point curve (" + L(side.nearestCurvePoint.x) + ", " +
           L(side.nearestCurvePoint.y) + "); --snap takes it\n";
  if (side.exactSliders.status == SynthesisStatus::Solved && !side.exact) {
    out += "      exact sliders of the four positions:";
    for (int i = 0; i < side.exactSliders.count; ++i) {
      const kinematics::SideFit& e = side.exactSliders.sliders[static_cast<unsigned>(i)];
      out += std::string(i ? ";" : "") + " guide angle " + G(GuideLineDegrees(e.guideAngle)) +
             " with the pin at (" + L(e.pin.x) + ", " + L(e.pin.y) + ")";
    }
    out += "\n";
  }
  // The link angle heading and the value in the rows below hang on the same test for a crank;
  // changing one alone would shift the Miss column.
  out += "      Position" + Column("x") + Column("y") +
         (f.kind == SideKind::Crank ? Column("Link angle") : "") + Column("Miss") + "\n";
  for (int i = 0; i < motion.count; ++i) {
    const Point pin = motion.Carry(i, f.pin);
    // The 14 matches the heading's six spaces and the eight letters of "Position". Positions count
    // from 1 in the report and from 0 in the motion.
    out += Column(std::to_string(i + 1), 14) + Column(L(pin.x)) + Column(L(pin.y));
    if (f.kind == SideKind::Crank)
      out += Column(G(Degrees(kinematics::DirectionOf(pin - f.pivot))));
    out += Column(side.exact ? "0" : L(f.errors[static_cast<unsigned>(i)])) + "\n";
  }
  return out;
}

std::string CheckText(const std::optional<kinematics::MotionCheck>& check) {
  if (!check) return "  Check: none (the connecting link has no length)\n";
  const kinematics::MotionCheck& c = *check;
  return "  Check: " + std::string(kinematics::VerdictWord(c.verdict)) + ": driven by the " +
         std::string(kinematics::HandWord(c.driver)) + (c.driverSlides ? " slider" : " crank") +
         ", positions reached in the order " + Numbers(c.order) + ", assembly modes " +
         Numbers(c.modes) + (c.closes ? "" : ", the loop stops closing on the way") + "; " +
         std::string(kinematics::LinkageClassWord(c.linkageClass)) + "; transmission angle " +
         G(c.transmissionMinDeg) + " to " + G(c.transmissionMaxDeg) + " degrees\n";
}

}  // namespace

std::string PositionsText(const PositionsSolutions& solutions, const std::string& file) {
  const kinematics::PositionMotion motion = kinematics::MotionOf(solutions.poses);
  const std::size_t n = solutions.size();
  std::string out = file + ": case " + std::to_string(solutions.problem.caseNumber) + ", " +
                    std::to_string(solutions.poses.size()) + " positions, " + std::to_string(n) +
                    (n == 1 ? " solution" : " solutions") + LengthsIn(solutions.unit) + "\n";
  // One solution is taken to be that of the given sides, so n = 5 reports 4 Burmester linkages and
  // n = 1 reports none. The subtraction is unsigned and needs n to be at least 1, so print only a
  // solved result.
  if (solutions.burmesterSearched)
    out += "Burmester linkages of the five positions: " + std::to_string(n - 1) +
           (n == 1 ? " (no two real Burmester points)\n" : "\n");
  for (std::size_t k = 0; k < n; ++k) {
    const PositionsSolution& s = solutions[static_cast<int>(k)];
    out += "\nSolution " + std::to_string(k + 1) + " (case " +
           std::to_string(s.linkage.caseNumber) +
           (s.burmester ? ", Burmester"
            : s.exact() ? ", the given sides"
                        : ", the given sides fitted") +
           ")\n";
    out += SideText(s.left, Hand::Left, motion, solutions.scale);
    out += SideText(s.right, Hand::Right, motion, solutions.scale);
    const Point d = s.linkage.right.pins[0] - s.linkage.left.pins[0];
    out += "  Connecting link, length " + LengthText(std::hypot(d.x, d.y), solutions.scale) + "\n";
    if (!s.exact())
      out += "  Structural error, largest " + LengthText(s.structuralError, solutions.scale) + "\n";
    out += CheckText(s.check);
  }
  return out;
}

}  // namespace kynex::cli
