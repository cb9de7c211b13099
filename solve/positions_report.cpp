/*
 * Solves the problem once and lays the result out on a text screen, then waits for a single key
 * and leaves for the form. The block of given sides takes the row to start on and returns the next
 * free one, so the Burmester list below it moves down as misses and curve notes take up rows.
 * Entry 0 of the solutions is the given sides and later entries are Burmester linkages. When
 * solving fails, a refusal takes the place of both blocks.
 */
#include "solve/positions_report.h"

#include <numbers>
#include <string>

#include "common/console.h"
#include "kinematics/linkage_case.h"
#include "kinematics/positions_solution.h"
#include "solve/number_text.h"
#include "solve/positions_animation.h"

namespace kynex::solve {

namespace kin = kinematics;
using kin::Hand;

namespace {

constexpr int kWidth = 80;
// Misses and the Burmester list stop here, because the rows below hold the key lines.
constexpr int kLastRow = 22;
constexpr const char* kBackKey = "Hit any key to return to the form";
constexpr const char* kAnimateKey = "F5 animates the given sides through all the positions";
constexpr int kAnimateRow = 23;

double Degrees(double radians) { return radians * 180 / std::numbers::pi; }

// Clips the text at the right edge: from column 1 up to 80 characters fit, from column 71 only 10.
// `col` must not exceed 81, or the length turns negative and its cast to an unsigned size lifts
// the limit.
void Line(Console& con, int row, int col, const std::string& text) {
  con.Locate(row, col);
  con.PrintText(text.substr(0, static_cast<std::size_t>(kWidth - col + 1)), false);
}

std::string PointText(kin::Point p, double scale) {
  return "(" + LengthText(p.x, scale, 10) + ", " + LengthText(p.y, scale, 10) + ")";
}

std::string Numbers(const kin::PerPosition<int>& list) {
  std::string s;
  for (int v : list) s += (s.empty() ? "" : " ") + std::to_string(v);
  return s;
}

// A guide line has no sense of direction, so a negative angle is shown half a turn on: -30 reads
// as 150 degrees.
std::string SideLine(const kin::PositionsSide& side, Hand h, double scale) {
  const kin::SideFit& f = side.fit;
  std::string text = std::string(h == Hand::Left ? "Left" : "Right");
  if (f.kind == kin::SideKind::Crank)
    text +=
        " crank: pivot " + PointText(f.pivot, scale) + ", length " + LengthText(f.length, scale);
  else
    text += " slider: guide angle " +
            DegreesText(Degrees(f.guideAngle) < 0 ? Degrees(f.guideAngle) + 180
                                                  : Degrees(f.guideAngle)) +
            " deg, pin " + PointText(f.pin, scale);
  return text +
         (side.exact ? ", exact" : ", best fit, largest miss " + LengthText(f.largestError, scale));
}

std::string CheckText(const std::optional<kin::MotionCheck>& check) {
  if (!check) return "Check: the coupler has no length, so there is no motion to check";
  const kin::MotionCheck& c = *check;
  return "Check: " + std::string(kin::VerdictWord(c.verdict)) + ", order " + Numbers(c.order) +
         ", modes " + Numbers(c.modes) + ", transmission " + DegreesText(c.transmissionMinDeg) +
         " to " + DegreesText(c.transmissionMaxDeg) + " deg";
}

// The misses of one side, position by position, on as many rows as they
// need from `row`; returns the next free row.
int Misses(Console& con, int row, const kin::SideFit& f, double scale) {
  std::string text = "  misses:";
  for (int i = 0; i < f.count; ++i) {
    const std::string item = " " + std::to_string(i + 1) + ":" +
                             LengthText(f.errors[static_cast<unsigned>(i)], scale, 10);
    // An item is never split: with 75 characters in the row, one of 8 would make 83, so the row is
    // printed and the item opens the next, indented to line up under the first.
    if (text.size() + item.size() > kWidth) {
      // Past the last row the text is dropped and `row` stays put, so the returned row shows where
      // printing stopped.
      if (row <= kLastRow) Line(con, row++, 1, text);
      text = "         ";
    }
    text += item;
  }
  if (row <= kLastRow) Line(con, row++, 1, text);
  return row;
}

int GivenSides(Console& con, int row, const kin::PositionsSolutions& s) {
  const kin::PositionsSolution& given = s[0];
  con.SetColor(14, 0);
  Line(con, row++, 1, given.exact() ? "The given sides" : "The given sides, fitted");
  // Pairs hold pointers, so neither side is copied for the loop.
  for (const auto& [side, h] : {std::pair{&given.left, Hand::Left}, {&given.right, Hand::Right}}) {
    con.SetColor(2, 0);
    Line(con, row++, 1, SideLine(*side, h, s.scale));
    con.SetColor(3, 0);
    // A moved pivot takes precedence over the nearest-point note, so a side gets at most one of
    // the two lines.
    if (side->snapped)
      Line(con, row++, 1,
           "  moved from " + PointText(side->typedPivot, s.scale) + " onto the centre-point curve");
    else if (side->onCurveQuestion && !side->exact)
      Line(con, row++, 1,
           "  off the centre-point curve; its nearest point " +
               PointText(side->nearestCurvePoint, s.scale));
    if (!side->exact) row = Misses(con, row, side->fit, s.scale);
  }
  con.SetColor(3, 0);
  Line(con, row++, 1, CheckText(given.check));
  return row;
}

void Burmester(Console& con, int row, const kin::PositionsSolutions& s) {
  con.SetColor(14, 0);
  // The count includes the given sides at entry 0, so 1 means that no Burmester linkage was found,
  // and a count of 4 means three, numbered 1 to 3.
  if (s.count == 1) {
    Line(con, row++, 1, "No two real Burmester points: no crank pair passes all five exactly");
    return;
  }
  Line(con, row++, 1, "Burmester linkages: " + std::to_string(s.count - 1));
  // The list may end early at the last row; the heading above still gives the full number.
  for (int k = 1; k < s.count && row <= kLastRow; ++k) {
    const kin::PositionsSolution& b = s[k];
    auto where = [&](const kin::SideFit& f) {
      return f.kind == kin::SideKind::Crank
                 ? PointText(f.pivot, s.scale)
                 : "slider " + DegreesText(Degrees(f.guideAngle)) + " deg";
    };
    con.SetColor(2, 0);
    std::string text = std::to_string(k) + "  " + where(b.left.fit) + " and " + where(b.right.fit);
    // Without a check the linkage is still listed, just with no verdict or transmission range.
    if (b.check)
      text += ": " + std::string(kin::VerdictWord(b.check->verdict)) + ", transmission " +
              DegreesText(b.check->transmissionMinDeg) + " to " +
              DegreesText(b.check->transmissionMaxDeg);
    Line(con, row++, 1, text);
  }
}

// Why there is no solution, in the solver's own way.
std::string Refusal(const kin::PositionsSolutions& s) {
  const std::string side = s.failedSide == Hand::Left ? "Left" : "Right";
  switch (s.status) {
    case kin::SynthesisStatus::IllConditioned:
      return side + " side: its pin lies too far away to be placed; check your data.";
    case kin::SynthesisStatus::InvalidProblem:
      return "The sides do not fit the case; check your data.";
    default:
      return side + " side: the positions do not decide its pin; check your data.";
  }
}

}  // namespace

void PositionsReport(Context& ctx, const kin::Problem& problem) {
  SharedState& st = ctx.st;
  Console& con = ctx.con;
  const kin::PositionsSolutions s = kin::SolvePositions(problem, false);
  con.SetScreenMode(kModeText);
  con.SetColor(7, 0);
  con.ClearScreen(ClearRegion::All);
  con.SetColor(15, 0);
  Line(con, 1, 1, "Solution for " + std::to_string(s.poses.size()) + " body positions");
  con.SetColor(3, 0);
  // An unknown case number gives a null spec, and the line then shows the number alone.
  const kin::CaseSpec* spec = kin::FindCase(problem.caseNumber);
  Line(con, 2, 1,
       "Case " + std::to_string(problem.caseNumber) +
           (spec ? std::string(" (") + spec->name + ")" : ""));
  if (s.status != kin::SynthesisStatus::Solved) {
    con.SetColor(5, 0);
    Line(con, 4, 1, Refusal(s));
  } else {
    const int row = GivenSides(con, 4, s);
    // Starting one row further down leaves a blank row between the blocks.
    if (s.burmesterSearched) Burmester(con, row + 1, s);
  }
  // The given sides move through the positions when they have a motion.
  const bool animates = s.status == kin::SynthesisStatus::Solved && s[0].check.has_value();
  con.SetColor(3, 0);
  if (animates) Line(con, kAnimateRow, 1, kAnimateKey);
  Line(con, 24, 1, kBackKey);
  const std::string key = con.WaitKey();
  // A function key arrives as two characters, a zero and a scan code, and F5 lies four codes after
  // F1. The braces keep the zero, which would end a plain C string. `animates` is tested first
  // because it guarantees the check dereferenced below.
  if (animates && key == std::string{'\0', static_cast<char>(scan::kF1 + 4)})
    AnimatePositions(ctx, s[0].linkage, s.poses, *s[0].check);
  // Must be set before the transfer, which does not come back here.
  st.goBack = 1;
  TransferTo(kStageDefine);
}

}  // namespace kynex::solve
