/*
 * Prints solved linkages as aligned text or as JSON, with angles turned from the core's radians
 * into degrees. SolutionsText and SolutionsJson walk the same list in the same order, and for each
 * linkage both give its sides, connecting link, motion check and further quantities. The check and
 * the quantities are worked out anew from the linkage at each call, so nothing has to be prepared
 * beforehand and no state is kept. The typed problem goes along with the linkage because a typed
 * guide angle is printed from it.
 */
#include "cli/solve_output.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>

#include "cli/command_text.h"
#include "cli/problem_json.h"
#include "kinematics/check_motion.h"
#include "kinematics/coupler.h"
#include "kinematics/displacement.h"
#include "kinematics/linkage_quantities.h"
#include "platform/check_json.h"

namespace kynex::cli {

namespace {

using kinematics::Hand;
using kinematics::Point;
using kinematics::SideKind;
using nlohmann::json;

double Degrees(double radians) { return radians * 180 / std::numbers::pi; }

// A guide is a line: its angle is given in [0, 180), as the screens show it.
// A typed guide angle is kept exactly (reduced only); a pin slider's guide
// is the direction of its pin from position 1 towards 2.
double GuideLineDegrees(const kinematics::Side& typed, const kinematics::SideSolution& solved) {
  // The typed angle is already in degrees; taking it directly avoids the rounding of a trip
  // through radians.
  const double deg = typed.kind == SideKind::GuideAngle ? typed.value : Degrees(solved.guideAngle);
  // fmod keeps the sign of its argument: 270 gives 90, but -30 stays -30 and needs the 180 added
  // to become 150. A tiny negative angle plus 180 can round to exactly 180, which the last line
  // turns into 0.
  double line = std::fmod(deg, 180.0);
  if (line < 0) line += 180;
  return line >= 180 ? line - 180 : line;
}

// The directions from the fixed pivot to the moving pin in the three positions. It is called for
// cranks alone, as it needs the side's pivot.
std::array<double, 3> LinkAnglesDeg(const kinematics::SideSolution& s) {
  std::array<double, 3> a{};
  for (int i = 0; i < 3; ++i) a[i] = Degrees(kinematics::DirectionOf(s.pins[i] - s.pivot));
  return a;
}

json PointJson(Point p) { return json::array({p.x, p.y}); }

// The side's kind decides the keys: a crank has a pivot, a length and angles, a slider a guide
// angle. A slider's length is written as null, so a reader finds that key for both kinds.
json SolvedSideJson(const kinematics::Side& typed, const kinematics::SideSolution& s) {
  json j;
  j["kind"] = s.kind == SideKind::Crank ? "crank" : "slider";
  j["pins"] = json::array();
  for (const Point& p : s.pins) j["pins"].push_back(PointJson(p));
  if (s.kind == SideKind::Crank) {
    j["pivot"] = PointJson(s.pivot);
    j["length"] = s.length;
    j["angles"] = LinkAnglesDeg(s);
  } else {
    j["guideAngle"] = GuideLineDegrees(typed, s);
    j["length"] = nullptr;
  }
  return j;
}

// A number without a case falls back to the name of the last entry, so the caller gets a name in
// any event.
const char* CaseName(int caseNumber) {
  const kinematics::CaseSpec* c = kinematics::FindCase(caseNumber);
  return c != nullptr ? c->name : kinematics::kCases.back().name;
}

std::string G(double v) { return SixDigits(v); }

// Shows the sign of each mode and not its size: 1, 1, -1 gives "+1 +1 -1". A zero is shown as "0".
std::string Modes(const kinematics::PerPosition<int>& modes) {
  std::string s;
  for (int m : modes) s += (s.empty() ? "" : " ") + std::string(m > 0 ? "+1" : m < 0 ? "-1" : "0");
  return s;
}

// The check on one line: the verdict, what it rests on, the linkage's class
// and how well it transmits motion.
std::string CheckLine(const std::optional<kinematics::MotionCheck>& check) {
  // Without a check there is nothing further to read, so the line ends here; SolutionCheckJson
  // writes null in the same case.
  if (!check) return "  Check: none (the connecting link has no length)\n";
  const kinematics::MotionCheck& c = *check;
  const std::string driver =
      std::string(kinematics::HandWord(c.driver)) + (c.driverSlides ? " slider" : " crank");
  const std::string value = c.driverSlides ? "slider travel" : "crank angle";
  std::string why;
  switch (c.verdict) {
    case kinematics::Verdict::Works:
      why = "the body passes positions " + std::to_string(c.order[0]) + " " +
            std::to_string(c.order[1]) + " " + std::to_string(c.order[2]) + " in one assembly mode";
      break;
    case kinematics::Verdict::Order:
      why = "one assembly mode, but the body passes the positions in the order " +
            std::to_string(c.order[0]) + " " + std::to_string(c.order[1]) + " " +
            std::to_string(c.order[2]);
      break;
    case kinematics::Verdict::TwoModes:
      // Two different causes share this verdict. When the driver would have to stand still between
      // two positions the modes explain nothing, so the shared driver value is named instead.
      why = c.standsStill
                ? "two positions need the same " + value +
                      ", so the driver cannot move the body between them"
                : "the positions are not all in one assembly mode (modes " + Modes(c.modes) + ")";
      break;
    case kinematics::Verdict::Jams:
      why = "the loop stops closing on the way between the positions";
      // A value that is not finite means that no place of the jam is known, and the sentence goes
      // without it. A sliding driver's value is a distance and is printed as it is; a crank's is
      // in radians and is turned into degrees.
      if (std::isfinite(c.jamDriverValue))
        why += c.driverSlides
                   ? ", " + G(c.jamDriverValue) + " along the guide from the slider's position 1"
                   : ", at a crank angle of " + G(Degrees(c.jamDriverValue)) + " degrees";
      // This kind gets wording of its own because it concerns a guide and not a joint. With None
      // the sentence ends without a cause.
      if (c.jamKind == kinematics::DeadJoint::SquareToGuide)
        why += ", the connecting link square to the " +
               std::string(kinematics::HandWord(c.jamJoint)) + " guide";
      else if (c.jamKind != kinematics::DeadJoint::None)
        why += ", the " + std::string(kinematics::HandWord(c.jamJoint)) + " joint " +
               std::string(kinematics::DeadJointWord(c.jamKind));
      break;
  }
  const std::string code = c.grashofCode.empty() ? "" : " " + std::string(c.grashofCode);
  // The range over a whole turn is added only when its least value is finite; the greatest is then
  // printed without a test of its own.
  const std::string turn = std::isfinite(c.transmissionMinFullTurnDeg)
                               ? " (over a whole turn " + G(c.transmissionMinFullTurnDeg) + " to " +
                                     G(c.transmissionMaxFullTurnDeg) + ")"
                               : "";
  return "  Check: " + std::string(kinematics::VerdictWord(c.verdict)) + ": driven by the " +
         driver + ", " + why + "; " + std::string(kinematics::LinkageClassWord(c.linkageClass)) +
         code + "; transmission angle " + G(c.transmissionMinDeg) + " to " +
         G(c.transmissionMaxDeg) + " degrees" + turn + "\n";
}

// Builds the side's heading and a table with one row per position. The first column is 14 wide
// because "      Position" has 6 blanks and 8 letters; changing one means changing the other.
std::string SideText(const kinematics::Side& typed, const kinematics::SideSolution& s, Hand h) {
  const std::string hand = h == Hand::Left ? "Left" : "Right";
  std::string out;
  if (s.kind == SideKind::Crank) {
    out += "  " + hand + " crank, fixed pivot (" + G(s.pivot.x) + ", " + G(s.pivot.y) +
           "), length " + G(s.length) + "\n";
    out += "      Position" + Column("x") + Column("y") + Column("Link angle") + "\n";
    const std::array<double, 3> angles = LinkAnglesDeg(s);
    for (int i = 0; i < 3; ++i)
      out += Column(std::to_string(i + 1), 14) + Column(G(s.pins[i].x)) + Column(G(s.pins[i].y)) +
             Column(G(angles[i])) + "\n";
  } else {
    out += "  " + hand + " slider, guide angle " + G(GuideLineDegrees(typed, s)) + " degrees\n";
    out += "      Position" + Column("x") + Column("y") + "\n";
    for (int i = 0; i < 3; ++i)
      out += Column(std::to_string(i + 1), 14) + Column(G(s.pins[i].x)) + Column(G(s.pins[i].y)) +
             "\n";
  }
  return out;
}

// The ground link, the links' rotations and the pins' places on the body.
std::string QuantitiesText(const kinematics::Linkage& l) {
  const kinematics::LinkageQuantities q = kinematics::QuantitiesOf(l);
  std::string out;
  if (q.hasGround) out += "  Ground link, length " + G(q.groundLength) + "\n";
  auto pair = [](const std::array<double, 2>& r) { return G(r[0]) + " " + G(r[1]); };
  out += "  Rotation from position 1 to 2 and to 3, degrees:";
  // A crank's part ends in a comma because the connecting link's part follows without condition.
  // With two sliders the connecting link stands alone after the colon.
  if (q.leftTurns) out += " left crank " + pair(q.leftRotationDeg) + ",";
  if (q.rightTurns) out += " right crank " + pair(q.rightRotationDeg) + ",";
  out += " connecting link " + pair(q.couplerRotationDeg) + "\n";
  auto at = [](Point p) { return "(" + G(p.x) + ", " + G(p.y) + ")"; };
  out += "  From the body's reference point in position 1: left pin " + at(q.leftAttachment) +
         ", right pin " + at(q.rightAttachment) + "\n";
  return out;
}

// Takes the solution's object by value, adds its keys and hands it back. What the linkage does not
// have is written as null, so the keys are the same for every linkage. Both arms of each choice
// are wrapped in json because they need one common type.
json QuantitiesJson(const kinematics::Linkage& l, json solution) {
  const kinematics::LinkageQuantities q = kinematics::QuantitiesOf(l);
  solution["groundLength"] = q.hasGround ? json(q.groundLength) : json(nullptr);
  solution["rotations"] = {{"left", q.leftTurns ? json(q.leftRotationDeg) : json(nullptr)},
                           {"right", q.rightTurns ? json(q.rightRotationDeg) : json(nullptr)},
                           {"coupler", q.couplerRotationDeg}};
  solution["attachments"] = {{"left", PointJson(q.leftAttachment)},
                             {"right", PointJson(q.rightAttachment)}};
  return solution;
}

}  // namespace

json ProblemJson(const kinematics::Problem& p) { return ProblemToJson(p, ""); }

json SolutionCheckJson(const kinematics::Linkage& l) {
  const std::optional<kinematics::MotionCheck> check = kinematics::CheckMotion(l);
  return check ? CheckToJson(*check) : json(nullptr);
}

json SolutionJson(const kinematics::Problem& p, const kinematics::Linkage& l) {
  const kinematics::Coupler coupler = kinematics::CouplerOf(l);
  std::array<double, 3> couplerDeg{};
  for (int i = 0; i < 3; ++i) couplerDeg[i] = Degrees(coupler.angle[i]);
  // Braced pairs of a string and a value become a JSON object, which QuantitiesJson then
  // completes.
  return QuantitiesJson(l, {{"left", SolvedSideJson(p.left, l.left)},
                            {"right", SolvedSideJson(p.right, l.right)},
                            {"coupler", {{"length", coupler.length}, {"angles", couplerDeg}}},
                            {"check", SolutionCheckJson(l)}});
}

json SolutionsJson(const Solutions& solutions, const std::string& unit) {
  json list = json::array();
  for (const kinematics::Linkage& l : solutions.linkages)
    list.push_back(SolutionJson(solutions.problem, l));
  // A unit passed in goes before the one kept with the solutions. SearchJson depends on the
  // parameter, as the Solutions it builds carry no unit.
  return {{"problem", ProblemToJson(solutions.problem, unit.empty() ? solutions.unit : unit)},
          {"solutions", list}};
}

std::string SolutionsText(const Solutions& solutions, const std::string& file,
                          const std::string& unit) {
  const kinematics::Problem& p = solutions.problem;
  const std::size_t n = solutions.linkages.size();
  std::string out = file + ": case " + std::to_string(p.caseNumber) + " (" +
                    CaseName(p.caseNumber) + "), " + std::to_string(n) +
                    (n == 1 ? " solution" : " solutions") + LengthsIn(unit) + "\n";
  // The printed number is the index plus 1, the same numbering that --solution takes.
  for (std::size_t k = 0; k < n; ++k) {
    const kinematics::Linkage& l = solutions.linkages[k];
    out += "\nSolution " + std::to_string(k + 1) + "\n";
    out += SideText(p.left, l.left, Hand::Left);
    out += SideText(p.right, l.right, Hand::Right);
    const kinematics::Coupler coupler = kinematics::CouplerOf(l);
    out += "  Connecting link, length " + G(coupler.length) + "\n";
    out += "      Position" + Column("Link angle") + "\n";
    // The connecting link's angles come in radians, one for each position, and stand under the
    // same 14 wide first column as the sides' tables.
    for (int i = 0; i < 3; ++i)
      out += Column(std::to_string(i + 1), 14) + Column(G(Degrees(coupler.angle[i]))) + "\n";
    out += CheckLine(kinematics::CheckMotion(l));
    out += QuantitiesText(l);
  }
  return out;
}

}  // namespace kynex::cli
