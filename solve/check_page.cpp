// The linkage check of the solved linkage: whether the linkage, driven the
// way the animation drives it, reaches the three positions in one assembly
// mode and in their order without jamming, and how well it transmits motion.
// One line on the report; the whole check for each driver on a page of its
// own (F2), after which the report comes back as it was.
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "common/console.h"
#include "common/record_problem.h"
#include "kinematics/check_motion.h"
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

std::optional<kin::MotionCheck> CheckOf(const SharedState& st) {
  return kin::CheckMotion(LinkageFromRecord(st));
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
  const std::string unit = c.driverSlides ? "" : " deg";
  auto value = [&](double v) {
    return c.driverSlides ? LengthText(v, scale) : DegreesText(Degrees(v));
  };
  Line(con, row++, 3, "Verdict: " + Verdict(c, caseNumber, scale));
  Line(con, row++, 3, "Assembly mode at positions 1 2 3:  " + Modes(c));
  Line(con, row++, 3, "Order the driver reaches them:     " + Order(c));
  Line(con, row++, 3,
       "Driver " + std::string(c.driverSlides ? "travel" : "angle") + " from " +
           value(c.travelFrom) + " to " + value(c.travelTo) + unit);
  Line(con, row++, 3,
       c.closes ? std::string("Closes over the whole travel")
                : "Stops closing " + JamWhere(c, caseNumber, scale));
  Line(con, row++, 3,
       "Transmission angle at positions 1 2 3:  " + DegreesText(c.transmissionDeg[0]) + "  " +
           DegreesText(c.transmissionDeg[1]) + "  " + DegreesText(c.transmissionDeg[2]) +
           " deg");
  Line(con, row++, 3, "Transmission angle over the travel:     " + Transmission(c));
  Line(con, row++, 3,
       "Class: " + std::string(kin::LinkageClassWord(c.linkageClass)) + "; " +
           TurningLinks(c, caseNumber));
  return row;
}

}  // namespace

std::string CheckLine(const SharedState& st) {
  const std::string head = "Check: ";
  const std::optional<kin::MotionCheck> check = CheckOf(st);
  if (!check) return head + "the coupler has no length, so there is no motion to check";
  const kin::MotionCheck& c = *check;
  const std::string verdict = head + Verdict(c, st.caseNumber, ProblemScale(st));
  const std::string kind = ", " + std::string(kin::LinkageClassWord(c.linkageClass));
  // At a jam the least transmission angle is 0 by definition: not worth the room.
  const std::string transmission =
      c.verdict == kin::Verdict::Jams ? "" : ", transmission angle " + Transmission(c);
  // The longest that fits; the F2 page has the rest.
  for (const std::string& line : {verdict + transmission + kind, verdict + kind, verdict})
    if (line.size() <= kWidth) return line;
  return verdict.substr(0, kWidth);
}

void ShowCheckPage(Context& ctx) {
  SharedState& st = ctx.st;
  Console& con = ctx.con;
  const KeptScreen saved = KeepScreen(con);

  const kin::Linkage linkage = LinkageFromRecord(st);
  const double scale = ProblemScale(st);
  con.SetColor(7, 0);
  con.ClearScreen(ClearRegion::All);
  con.SetColor(15, 0);
  Line(con, 1, 1, "Linkage check");
  con.SetColor(3, 0);
  Line(con, 2, 1,
       "Case " + std::to_string(st.caseNumber) + ": " + SideName(st.caseNumber, Hand::Left) +
           ", coupler, " + SideName(st.caseNumber, Hand::Right) +
           ". Modes: + or -, 0 at a dead point.");
  const Hand animated = kin::DefaultDriver(linkage);
  const Hand other = animated == Hand::Left ? Hand::Right : Hand::Left;
  int row = ShowDriver(con, 4, linkage, animated, true, scale);
  ShowDriver(con, row + 1, linkage, other, false, scale);
  con.SetColor(3, 0);
  Line(con, 24, 1, kBackKey);
  Line(con, 25, 1, kPlotKey);
  while (con.WaitKey() == kF5) ShowPlotPage(ctx);
  RestoreScreen(con, saved);
}

}  // namespace kynex::solve
