/*
 * Turns the candidate under the cross-hair into text for three status rows. ChooseValue comes
 * first, once per axis: it settles whether a field is rewritten and what it will then hold, and
 * ValueRow prints that next to the verdict. LinkageRow and RootsRow work from the candidate's
 * linkage; for Shade::None the former gives the cause of failure and the latter an empty row.
 * Nothing is kept between calls.
 */
#include "map/map_status.h"

#include <cmath>
#include <cstdio>

#include "common/numeric_value.h"
#include "map/value_text.h"

namespace kynex::map {

namespace {

using kinematics::SideKind;
using kinematics::SynthesisStatus;

const char* HandName(Hand h) { return h == Hand::Left ? "left" : "right"; }

// Transmission angles lie in 0..90: one decimal, as the report gives them.
std::string Angle(double deg) {
  // The digits are left to ShortNumber here, which spells these values as nan, inf or -inf.
  if (!std::isfinite(deg)) return ShortNumber(deg);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", deg);
  return buf;
}

}  // namespace

ChosenValue ChooseValue(double crossHair, double resolution, bool moved, bool given) {
  ChosenValue chosen;
  // A field is left alone only if it held a value and the cross-hair stayed put on its axis.
  // Resolution 0 then makes FieldText start from its most decimals instead of rounding to the
  // cell.
  chosen.written = moved || !given;
  // The field's own value is shown as the form shows it; a new one as Enter writes it.
  const std::optional<std::string> text = FieldText(crossHair, chosen.written ? resolution : 0);
  // An unwritten field counts as fitting even without a text, since nothing will be put into it.
  chosen.fits = text.has_value() || !chosen.written;
  chosen.shown = text ? Trimmed(*text) : ShortNumber(crossHair);
  // Reading the text back gives the rounded number: 1.23456 with cells of 0.03 gets three
  // decimals, so if 1.235 fits the field, value is 1.235.
  chosen.value = chosen.written && text ? NumericValue(*text) : crossHair;
  return chosen;
}

// For a slider only x is read, so its value must be passed there even when the kind is PinY; y's
// text and fit count for a crank alone.
std::string ValueRow(SideKind kind, const ChosenValue& x, const ChosenValue& y,
                     const Candidate& c) {
  std::string value;
  bool fits = x.fits;
  if (kind == SideKind::Crank) {
    value = " x " + x.shown + "   y " + y.shown;
    fits = fits && y.fits;
  } else {
    const char* what = kind == SideKind::GuideAngle ? " guide at "
                       : kind == SideKind::PinX     ? " pin x "
                                                    : " pin y ";
    value = what + x.shown + (kind == SideKind::GuideAngle ? " deg" : "");
  }
  if (!fits) value += " (too long)";

  std::string verdict;
  switch (c.shade) {
    case Shade::WorksWell:
    case Shade::WorksFair:
    case Shade::WorksPoor:
      verdict = "works: one assembly mode, positions in order";
      break;
    case Shade::TwoModes:
      verdict = c.check.standsStill ? "two-modes: two positions at one driver value"
                                    : "two-modes: needs both assembly modes";
      break;
    case Shade::Jams:
      verdict = "jams: the loop cannot close on the way";
      break;
    case Shade::Order:
      verdict = "order: the positions come out of order";
      break;
    case Shade::None:
      verdict = "none: no linkage";
      break;
  }
  return value + "  " + verdict;
}

std::string LinkageRow(const Candidate& c) {
  if (c.shade == Shade::None) {
    const std::string side = std::string(HandName(c.failedSide)) + " side";
    // Tested before the status because this cause belongs to neither side, while the messages
    // below blame failedSide.
    if (c.pinsCoincide) return " the two pins coincide: the coupler has no length";
    if (c.status == SynthesisStatus::Singular) return " the " + side + "'s equations are singular";
    if (c.status == SynthesisStatus::NoRealRoot)
      return " the " + side + " has no real slider position";
    return " the " + side + " is ill-conditioned: too far, or too nearly singular";
  }
  std::string row = " transmission " + Angle(c.check.transmissionMinDeg) + "-" +
                    Angle(c.check.transmissionMaxDeg) + " deg  links:";
  // Case 1 prints both side links, 2 the left one, 3 the right one; other cases show just the
  // coupler, measured between the two sides' first pins.
  const int n = c.linkage.caseNumber;
  if (n == 1 || n == 2) row += " left " + ShortNumber(c.linkage.left.length);
  const kinematics::Point d = c.linkage.right.pins[0] - c.linkage.left.pins[0];
  row += " coupler " + ShortNumber(std::hypot(d.x, d.y));
  if (n == 1 || n == 3) row += " right " + ShortNumber(c.linkage.right.length);
  return row;
}

std::string RootsRow(const kinematics::Problem& problem, const Candidate& c) {
  std::string row;
  if (c.shade == Shade::None) return row;
  for (Hand h : {Hand::Left, Hand::Right}) {
    const SideKind k = problem.side(h).kind;
    // Cranks and guide-angle sliders are skipped, so the row stays empty when neither side
    // qualifies.
    if (k != SideKind::PinX && k != SideKind::PinY) continue;
    const int index = h == Hand::Left ? c.leftSolution : c.rightSolution;
    const kinematics::Point pin = c.linkage.side(h).pins[0];
    if (!row.empty()) row += "  ";
    row += std::string(" ") + HandName(h) + " root " + std::to_string(index) + ": pin " +
           ShortNumber(pin.x) + ", " + ShortNumber(pin.y);
  }
  return row;
}

}  // namespace kynex::map
