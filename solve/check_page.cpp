// The linkage check of the solved linkage: whether the linkage, driven the
// way the animation drives it, reaches the three positions in one assembly
// mode and in their order without jamming, and how well it transmits motion.
// One line on the report; the whole check for each driver on a page of its
// own (F2), after which the report comes back as it was.
#include <cctype>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "common/console.h"
#include "kinematics/check_motion.h"
#include "kinematics/displacement.h"
#include "kinematics/linkage_quantities.h"
#include "kinematics/position_analysis.h"
#include "solve/kept_screen.h"
#include "solve/number_text.h"
#include "solve/solver_steps.h"

namespace kynex::solve {

namespace kin = kinematics;
using kin::Hand;

namespace {

constexpr int kWidth = 80;
constexpr const char* kBackKey = "Hit any key to return to the report";
constexpr const char* kPlotKey = "F5: plots of the motion";
const std::string kF5{'\0', static_cast<char>(scan::kF1 + 4)};

double Degrees(double radians) { return radians * 180 / std::numbers::pi; }

std::string SideName(int caseNumber, Hand h) {
  return std::string(kin::HandWord(h)) + (kin::CaseHasSlider(caseNumber, h) ? " slider" : " crank");
}

std::string ModeSign(int mode) { return mode > 0 ? "+" : mode < 0 ? "-" : "0"; }

std::string Modes(const kin::MotionCheck& c) {
  return ModeSign(c.modes[0]) + " " + ModeSign(c.modes[1]) + " " + ModeSign(c.modes[2]);
}

std::string Order(const kin::MotionCheck& c) {
  return std::to_string(c.order[0]) + " " + std::to_string(c.order[1]) + " " +
         std::to_string(c.order[2]);
}

std::string Transmission(const kin::MotionCheck& c) {
  return DegreesText(c.transmissionMinDeg) + " to " + DegreesText(c.transmissionMaxDeg) + " deg";
}

// The class word, and beside it a four-bar's code.
std::string ClassText(const kin::MotionCheck& c) {
  std::string text(kin::LinkageClassWord(c.linkageClass));
  if (!c.grashofCode.empty()) text += " " + std::string(c.grashofCode);
  return text;
}

// The driver's travel. Angles read as the report gives them, in (-180, 180];
// a travel, which runs upwards, says when it passes 180 on the way.
std::string TravelText(const kin::MotionCheck& c, double scale) {
  if (c.driverSlides)
    return "Driver travel from " + LengthText(c.travelFrom, scale) + " to " +
           LengthText(c.travelTo, scale);
  const double from = Degrees(kin::RadiansOf(Degrees(c.travelFrom)));
  const double to = Degrees(kin::RadiansOf(Degrees(c.travelTo)));
  return "Driver angle from " + DegreesText(from) + " to " + DegreesText(to) + " deg" +
         (to < from ? ", up through 180" : "");
}

// The first of the texts that fits the row from `col`.
std::string Fitting(std::initializer_list<std::string> texts, int col) {
  std::string last;
  for (const std::string& t : texts) {
    last = t;
    if (static_cast<int>(t.size()) <= kWidth - col + 1) break;
  }
  return last;
}

// The driver value where the loop stops closing: an angle, or a travel.
std::string JamValue(const kin::MotionCheck& c, double scale) {
  if (c.driverSlides) return "travel " + LengthText(c.jamDriverValue, scale);
  return DegreesText(Degrees(c.jamDriverValue)) + " deg";
}

std::string JamWhere(const kin::MotionCheck& c, int caseNumber, double scale) {
  std::string text = "at " + SideName(caseNumber, c.driver) + " " + JamValue(c, scale);
  if (c.jamKind != kin::DeadJoint::None)
    text += ", " + std::string(kin::HandWord(c.jamJoint)) + " joint " +
            std::string(kin::DeadJointWord(c.jamKind));
  return text;
}

std::string TurningLinks(const kin::MotionCheck& c, int caseNumber) {
  std::vector<std::string> links;
  if (c.turnsFully.left) links.push_back(SideName(caseNumber, Hand::Left));
  if (c.turnsFully.right) links.push_back(SideName(caseNumber, Hand::Right));
  if (c.turnsFully.coupler) links.push_back("coupler");
  if (links.empty()) return "no link turns fully";
  std::string text = "turns fully: ";
  for (std::size_t i = 0; i < links.size(); ++i)
    text += (i == 0 ? "" : i + 1 == links.size() ? " and " : ", ") + links[i];
  return text;
}

// What the verdict means, in words.
std::string Verdict(const kin::MotionCheck& c, int caseNumber, double scale) {
  switch (c.verdict) {
    case kin::Verdict::Works:
      return "works in one mode";
    case kin::Verdict::TwoModes:
      if (c.standsStill) return "two positions need the same driver value";
      return "needs two assembly modes (" + Modes(c) + ")";
    case kin::Verdict::Jams:
      return "jams " + JamWhere(c, caseNumber, scale);
    case kin::Verdict::Order:
      return "one mode, but reaches the positions in the order " + Order(c);
  }
  return "";
}

void Line(Console& con, int row, int col, const std::string& text) {
  con.Locate(row, col);
  con.PrintText(text.substr(0, static_cast<std::size_t>(kWidth - col + 1)), false);
}

// One driver's whole check from `row` on; returns the next free row.
int ShowDriver(Console& con, int row, const kin::Linkage& linkage, Hand driver, bool animated,
               double scale) {
  const int caseNumber = linkage.caseNumber;
  con.SetColor(14, 0);
  Line(con, row++, 1,
       "Driven by the " + SideName(caseNumber, driver) +
           (animated ? " (the animation drives this side)" : " (the other side)"));
  con.SetColor(3, 0);
  if (!kin::CanDrive(caseNumber, driver)) {
    Line(con, row++, 3, "It cannot drive: it carries the pin of the crank it would move.");
    return row;
  }
  const std::optional<kin::MotionCheck> check = kin::CheckMotion(linkage, driver);
  if (!check) {
    Line(con, row++, 3, "No check: the coupler has no length.");
    return row;
  }
  const kin::MotionCheck& c = *check;
  Line(con, row++, 3, "Verdict: " + Verdict(c, caseNumber, scale));
  Line(con, row++, 3, "Assembly mode at positions 1 2 3:  " + Modes(c));
  Line(con, row++, 3, "Order the driver reaches them:     " + Order(c));
  Line(con, row++, 3, TravelText(c, scale));
  Line(con, row++, 3,
       c.closes ? std::string("Closes over the whole travel")
                : "Stops closing " + JamWhere(c, caseNumber, scale));
  Line(con, row++, 3,
       "Transmission angle at positions 1 2 3:  " + DegreesText(c.transmissionDeg[0]) + "  " +
           DegreesText(c.transmissionDeg[1]) + "  " + DegreesText(c.transmissionDeg[2]) + " deg");
  // A driver that turns fully: the whole turn's range beside the travel's.
  const std::string turn = std::isfinite(c.transmissionMinFullTurnDeg)
                               ? "; a turn: " + DegreesText(c.transmissionMinFullTurnDeg) + " to " +
                                     DegreesText(c.transmissionMaxFullTurnDeg)
                               : "";
  Line(con, row++, 3, "Transmission angle over the travel:     " + Transmission(c) + turn);
  Line(con, row++, 3, "Class: " + ClassText(c) + "; " + TurningLinks(c, caseNumber));
  return row;
}

// The ground link and where the pins sit on the body, on the row under the
// case line.
std::string BodyRow(const kin::LinkageQuantities& q, double scale) {
  auto at = [&](kin::Point p) {
    return "(" + LengthText(p.x, scale, 8) + ", " + LengthText(p.y, scale, 8) + ")";
  };
  const std::string pins = "left " + at(q.leftAttachment) + ", right " + at(q.rightAttachment);
  auto ground = [&](const char* word) {
    return q.hasGround ? std::string(word) + " " + LengthText(q.groundLength, scale, 8) + "; "
                       : std::string();
  };
  std::string text = Fitting(
      {ground("Ground link") + "from the body point to the pins: " + pins,
       ground("Ground") + "body point to pins: " + pins, ground("Ground") + "pins: " + pins},
      1);
  text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text;
}

// Each link's rotation from position 1, on the row over the key line.
std::string RotationRow(const kin::LinkageQuantities& q, int caseNumber) {
  auto pair = [](const std::array<double, 2>& r) {
    return DegreesText(r[0]) + " " + DegreesText(r[1]);
  };
  // The cranks' (a slider has none), then the coupler's where it fits.
  std::vector<std::string> parts;
  if (q.leftTurns)
    parts.push_back(SideName(caseNumber, Hand::Left) + " " + pair(q.leftRotationDeg));
  if (q.rightTurns)
    parts.push_back(SideName(caseNumber, Hand::Right) + " " + pair(q.rightRotationDeg));
  auto join = [](const std::vector<std::string>& list) {
    std::string text = "Rotation 1 to 2, 1 to 3 (deg): ";
    for (std::size_t i = 0; i < list.size(); ++i) text += (i == 0 ? "" : "; ") + list[i];
    return text;
  };
  std::vector<std::string> all = parts;
  all.push_back("coupler " + pair(q.couplerRotationDeg));
  return parts.empty() ? join(all) : Fitting({join(all), join(parts)}, 1);
}

}  // namespace

std::string CheckLine(const kin::Linkage& linkage) {
  const std::string head = "Check: ";
  const std::optional<kin::MotionCheck> check = kin::CheckMotion(linkage);
  if (!check) return head + "the coupler has no length, so there is no motion to check";
  const kin::MotionCheck& c = *check;
  const std::string verdict = head + Verdict(c, linkage.caseNumber, linkage.scale);
  const std::string kind = ", " + std::string(kin::LinkageClassWord(c.linkageClass));
  // At a jam the least transmission angle is 0 by definition: not worth the room.
  const std::string transmission =
      c.verdict == kin::Verdict::Jams ? "" : ", transmission angle " + Transmission(c);
  // The longest that fits; the F2 page has the rest.
  for (const std::string& line : {verdict + transmission + kind, verdict + kind, verdict})
    if (line.size() <= kWidth) return line;
  return verdict.substr(0, kWidth);
}

void ShowCheckPage(Context& ctx, const kin::Linkage& linkage) {
  Console& con = ctx.con;
  const KeptScreen saved = KeepScreen(con);

  const int caseNumber = linkage.caseNumber;
  const double scale = linkage.scale;
  con.SetColor(7, 0);
  con.ClearScreen(ClearRegion::All);
  con.SetColor(15, 0);
  Line(con, 1, 1, "Linkage check");
  con.SetColor(3, 0);
  Line(con, 2, 1,
       "Case " + std::to_string(caseNumber) + ": " + SideName(caseNumber, Hand::Left) +
           ", coupler, " + SideName(caseNumber, Hand::Right) +
           ". Modes: + or -, 0 at a dead point.");
  const kin::LinkageQuantities quantities = kin::QuantitiesOf(linkage);
  Line(con, 3, 1, BodyRow(quantities, scale));
  const Hand animated = kin::DefaultDriver(linkage);
  const Hand other = animated == Hand::Left ? Hand::Right : Hand::Left;
  int row = ShowDriver(con, 4, linkage, animated, true, scale);
  ShowDriver(con, row + 1, linkage, other, false, scale);
  con.SetColor(3, 0);
  Line(con, 23, 1, RotationRow(quantities, caseNumber));
  con.SetColor(3, 0);
  Line(con, 24, 1, kBackKey);
  Line(con, 25, 1, kPlotKey);
  while (con.WaitKey() == kF5) ShowPlotPage(ctx, linkage);
  RestoreScreen(con, saved);
}

}  // namespace kynex::solve
