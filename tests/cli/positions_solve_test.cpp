// kynex solve with four, five and more positions, through what it prints as
// JSON: the numbers read back from the output are checked against the known
// linkage the positions were made from and against plain geometry (a
// crank's pin keeps its distance from the pivot in every position).
#include "cli/positions_solve.h"

#include <gtest/gtest.h>

#include <cmath>

#include "../kinematics/positions_fixture.h"

namespace kynex::cli {
namespace {

using kinematics::Hand;
using kinematics::Point;
using kinematics::Problem;
using kinematics::SideKind;
using nlohmann::json;
namespace kt = kinematics::test;

// The first three poses fill the problem's fixed array and any later ones go to `extra`, so five
// poses split as 3 + 2. The motion must hold at least three poses. Both sides start as cranks; a
// test that wants a slider overwrites `caseNumber` and `right` afterwards.
Problem ProblemOf(const kt::KnownMotion& m, Point left, Point right) {
  Problem p;
  p.caseNumber = 1;
  for (int i = 0; i < 3; ++i) p.poses[static_cast<unsigned>(i)] = m.poses[i];
  for (int i = 3; i < m.poses.size(); ++i) p.extra.push_back(m.poses[i]);
  p.left = {SideKind::Crank, left, 0};
  p.right = {SideKind::Crank, right, 0};
  return p;
}

// Reads only elements 0 and 1, so it serves pins, pivots and curve points alike.
Point At(const json& j) { return {j[0].get<double>(), j[1].get<double>()}; }

// Largest minus least distance of the printed pins from the printed pivot.
double LengthSpread(const json& side) {
  const Point pivot = At(side["pivot"]);
  // The bounds start outside any finite distance, so the first pin replaces both and a single pin
  // gives a spread of 0.
  double lo = INFINITY, hi = 0;
  for (const json& pin : side["pins"]) {
    const double d = kt::Dist(At(pin), pivot);
    lo = std::fmin(lo, d);
    hi = std::fmax(hi, d);
  }
  return hi - lo;
}

TEST(PositionsSolve, FourPositionsOnTheCurveGiveTheKnownLinkage) {
  const kt::KnownMotion m = kt::FourBarMotion({40, 70, 95, 130});
  // Both pivots are the known ones, so the fit has to come out exact with snapping off (the last
  // argument).
  const json out =
      PositionsJson(SolvePositions(ProblemOf(m, m.leftPivot, m.rightPivot), "f", false));
  ASSERT_EQ(out["solutions"].size(), 1u);
  const json& s = out["solutions"][0];
  EXPECT_EQ(s["fit"], "exact");
  EXPECT_FALSE(s.contains("structuralError"));
  EXPECT_EQ(out["problem"]["positions"].size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_LT(kt::Dist(At(s["left"]["pins"][i]), m.leftPins[static_cast<unsigned>(i)]), 1e-9);
    EXPECT_LT(kt::Dist(At(s["right"]["pins"][i]), m.rightPins[static_cast<unsigned>(i)]), 1e-9);
  }
  EXPECT_EQ(s["check"]["modes"].size(), 4u);
  EXPECT_EQ(s["check"]["verdict"], "works");
}

TEST(PositionsSolve, OffTheCurveTheBestFitStatesItsMissesAndSnapMakesItExact) {
  // The same problem at three sizes. The typed pivot is scaled with the linkage and the tolerances
  // with `k`, so 1e-12 * k means 1e-8 at k = 1e4 and 1e-15 at k = 1e-3: the accuracy asked for is
  // relative to the size.
  for (double k : {1e-3, 1.0, 1e4}) {
    const kt::KnownMotion m = kt::FourBarMotion({40, 70, 95, 130}, k);
    const Point typed = kt::Scale({0.25, 0.3}, k);
    const Problem p = ProblemOf(m, typed, m.rightPivot);
    const json fitted = PositionsJson(SolvePositions(p, "f", false))["solutions"][0];
    EXPECT_EQ(fitted["fit"], "best");
    const json& left = fitted["left"];
    // Each miss is the change of length the link would need in that position.
    const double length = left["length"].get<double>();
    double largest = 0;
    ASSERT_EQ(fitted["structuralErrors"].size(), 4u);
    for (int i = 0; i < 4; ++i) {
      const double miss = kt::Dist(At(left["pins"][i]), typed) - length;
      // The side's errors keep their sign (positive when the pin is farther from the typed pivot
      // than the link is long), while the solution's are magnitudes. The right pivot is the known
      // one, so the left crank's misses alone must account for the solution's figures.
      EXPECT_NEAR(left["structuralErrors"][i].get<double>(), miss, 1e-12 * k);
      EXPECT_NEAR(fitted["structuralErrors"][i].get<double>(), std::fabs(miss), 1e-12 * k);
      largest = std::fmax(largest, std::fabs(miss));
    }
    EXPECT_NEAR(fitted["structuralError"].get<double>(), largest, 1e-12 * k);
    // Makes sure the typed pivot really is off the curve; with misses near zero the comparisons
    // above would prove little.
    EXPECT_GT(largest, 1e-3 * k);
    const Point nearest = At(fitted["nearestCurvePoint"]);
    // The known pivot lies on the curve too, so the point reported as nearest must beat it.
    EXPECT_LT(kt::Dist(nearest, typed), kt::Dist(m.leftPivot, typed));

    // Only the snap argument changes: the pivot moves to the nearest point found above, and the
    // typed one is still reported beside it.
    const json snapped = PositionsJson(SolvePositions(p, "f", true))["solutions"][0];
    EXPECT_EQ(snapped["fit"], "exact");
    EXPECT_LT(kt::Dist(At(snapped["left"]["pivot"]), nearest), 1e-12 * k);
    EXPECT_LT(LengthSpread(snapped["left"]), 1e-9 * k);
    EXPECT_LT(kt::Dist(At(snapped["left"]["typedPivot"]), typed), 1e-15 * k);
  }
}

TEST(PositionsSolve, FivePositionsListEveryBurmesterLinkageWithTheKnownOne) {
  const kt::KnownMotion m = kt::FourBarMotion({40, 70, 95, 130, 160});
  // The left pivot is deliberately not the known one, so the given pair can only be a best fit,
  // and the known linkage has to turn up among the Burmester ones.
  const json out =
      PositionsJson(SolvePositions(ProblemOf(m, {0.1, 0.1}, m.rightPivot), "f", false));
  const json& list = out["solutions"];
  EXPECT_EQ(list[0]["source"], "given");
  EXPECT_EQ(list[0]["fit"], "best");
  EXPECT_FALSE(list[0].contains("nearestCurvePoint"));  // five positions have no curve
  EXPECT_EQ(out["burmesterLinkages"], 6);
  // One given solution plus six. Five positions admit at most four cranks, and four cranks taken
  // two at a time make 4 * 3 / 2 = 6 linkages.
  ASSERT_EQ(list.size(), 7u);
  int known = 0;
  for (std::size_t k = 1; k < list.size(); ++k) {
    const json& s = list[k];
    EXPECT_EQ(s["source"], "burmester");
    EXPECT_EQ(s["fit"], "exact");
    EXPECT_EQ(s["check"]["order"].size(), 5u);
    for (const char* side : {"left", "right"}) EXPECT_LT(LengthSpread(s[side]), 1e-9);
    const Point a = At(s["left"]["pivot"]), b = At(s["right"]["pivot"]);
    // A pair of cranks may be listed with its sides exchanged, so either assignment of the two
    // known pivots counts. The total must still be 1, which also catches the same pair being
    // listed twice.
    if ((kt::Dist(a, m.leftPivot) < 1e-8 && kt::Dist(b, m.rightPivot) < 1e-8) ||
        (kt::Dist(b, m.leftPivot) < 1e-8 && kt::Dist(a, m.rightPivot) < 1e-8))
      ++known;
  }
  EXPECT_EQ(known, 1);
}

TEST(PositionsSolve, ManyPositionsFitAndRefusalsNameTheSide) {
  const kt::KnownMotion m = kt::FourBarMotion({30, 45, 60, 75, 90, 105, 120, 135});
  const PositionsSolutions s = SolvePositions(ProblemOf(m, m.leftPivot, m.rightPivot), "f", false);
  ASSERT_EQ(s.count, 1);
  EXPECT_EQ(s.solutions.size(), 1u);
  EXPECT_TRUE(s[0].exact());
  EXPECT_EQ(s[0].check->order.size(), 8);

  // Four identical poses: the body never moves, so every point of it keeps its distance from any
  // pivot and nothing determines a crank pin.
  kinematics::Problem same;
  same.caseNumber = 1;
  for (int i = 0; i < 3; ++i) same.poses[static_cast<unsigned>(i)] = {{1, 2}, 10};
  same.extra.push_back({{1, 2}, 10});
  same.left = {SideKind::Crank, {0, 0}, 0};
  same.right = {SideKind::Crank, {3, 0}, 0};
  const PositionsSolutions refused = SolvePositions(same, "same.json", false);
  EXPECT_EQ(refused.count, 0);
  EXPECT_TRUE(refused.solutions.empty());
  // `rfind` with start 0 can match only at the beginning, so this checks that the message starts
  // with the file name and the side.
  EXPECT_EQ(refused.failure.rfind("same.json: the left crank can not be fitted", 0), 0u)
      << refused.failure;
}

TEST(PositionsSolve, AGuideOffTheFourPositionsNamesTheExactSliders) {
  const kt::KnownMotion m = kt::SliderCrankMotion({20, 35, 50, 70}, 10, 80);
  // The empty right pivot is a placeholder; the loop replaces the whole right side with a guide
  // angle.
  Problem p = ProblemOf(m, m.leftPivot, {});
  p.caseNumber = 2;
  // 80 is the direction the motion was made with and 85 is off it. The exact slider at 80 must be
  // listed for both, whatever was typed.
  for (double typed : {80.0, 85.0}) {
    p.right = {SideKind::GuideAngle, {}, typed};
    const json s = PositionsJson(SolvePositions(p, "f", false))["solutions"][0];
    EXPECT_EQ(s["fit"], typed == 80 ? "exact" : "best");
    EXPECT_EQ(s["right"]["guideAngle"], typed);
    bool known = false;
    for (const json& e : s["right"]["exactSliders"])
      known = known || (kt::Dist(At(e["pin"]), m.rightPins[0]) < 1e-8 * 10 &&
                        std::fabs(e["guideAngle"].get<double>() - 80) < 1e-8);
    EXPECT_TRUE(known) << s["right"].dump();
    // The misses are the pins' distances from one line of the typed direction.
    const Point along{std::cos(kt::Rad(typed)), std::sin(kt::Rad(typed))};
    const Point p1 = At(s["right"]["pins"][0]);
    const json& e = s["right"]["structuralErrors"];
    ASSERT_EQ(e.size(), 4u);
    for (int i = 0; i < 4; ++i) {
      // The cross product with a unit vector is the pin's signed distance from the line through
      // pin 1 in the typed direction.
      const double off = kt::CrossOf(along, kt::Sub(At(s["right"]["pins"][i]), p1));
      // The fitted line need not pass through pin 1, so its own offset is unknown. Subtracting the
      // first error cancels it, leaving distances relative to pin 1; for i = 0 both sides are 0.
      EXPECT_NEAR(e[i].get<double>() - e[0].get<double>(), off, 1e-9 * 10);
      if (typed == 80) {
        EXPECT_NEAR(off, 0, 1e-9 * 10);
      }
    }
    if (typed != 80) {
      EXPECT_GT(s["right"]["structuralError"].get<double>(), 1e-3);
    }
  }
}

TEST(PositionsSolve, TextNamesTheFitAndTheNearestPoint) {
  const kt::KnownMotion m = kt::FourBarMotion({40, 70, 95, 130});
  const std::string text = PositionsText(
      SolvePositions(ProblemOf(m, {0.25, 0.3}, m.rightPivot), "four.json", false), "four.json");
  EXPECT_NE(text.find("four.json: case 1, 4 positions, 1 solution\n"), std::string::npos) << text;
  EXPECT_NE(text.find("best fit (largest miss "), std::string::npos);
  EXPECT_NE(text.find("nearest point of the centre-point curve ("), std::string::npos);
  // The typed left pivot spoils only the left side; the right crank keeps its known pivot and is
  // still called exact on its own line.
  EXPECT_NE(text.find("Right crank, fixed pivot (4, 0.5), length 2.7, exact"), std::string::npos);
  EXPECT_NE(text.find("positions reached in the order 1 2 3 4"), std::string::npos);
}

}  // namespace
}  // namespace kynex::cli

namespace kynex::cli {
namespace {

// A problem that names its unit says it in the text and in the JSON, as
// the three-position output does.
TEST(PositionsSolve, TheProblemsUnitIsNamedInTextAndJson) {
  const kt::KnownMotion m = kt::FourBarMotion({40, 70, 95, 130});
  PositionsSolutions solved =
      SolvePositions(ProblemOf(m, m.leftPivot, m.rightPivot), "four.json", false);
  // The unit is set on the solved result, after the solve, so this checks the printing alone: the
  // numbers are labelled, not converted.
  solved.unit = "mm";
  EXPECT_NE(PositionsText(solved, "four.json")
                .find("four.json: case 1, 4 positions, 1 solution, lengths in mm\n"),
            std::string::npos);
  EXPECT_EQ(PositionsJson(solved)["problem"]["unit"], "mm");
}

}  // namespace
}  // namespace kynex::cli
