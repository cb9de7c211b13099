// A handful of pivots from the map, each saved on the form and run through
// the solver and the animation: what the animation shows is what the map's
// shade says.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "animation/display_pass.h"
#include "common/numeric_value.h"
#include "map/map_candidates.h"
#include "map/map_cells.h"
#include "map/map_window.h"
#include "map/value_text.h"
#include "tests/map/map_problems.h"
#include "tests/support/files.h"
#include "tests/support/script_run.h"
#include "tests/support/shots.h"

namespace kynex::map {
namespace {

namespace kin = kynex::kinematics;

bool Has(const test::Shot& s, std::string_view text) {
  return test::ScreenHas(s, std::string(text));
}

// The animation's passes for the hood with the left pivot given as texts.
test::ScriptRun Animate(const std::string& x, const std::string& y) {
  test::RunOptions o;
  o.folder = test::TempFolder();
  const std::vector<std::string> items = {"1",  "0", "0", "0", ".25",  ".25", "0", "1", ".5",
                                          "45", x,   y,   "3", "-2.5", " ",   " ", " ", " "};
  test::WriteWholeFile(o.folder + "/p.kyx", test::DataFile(items));
  return test::RunScript(
      "key r\nkey n\ntype p\nkey Enter\nkey F1\nkey Enter\nkey n\nkey x\n"
      "wait 3\nshot pass1\nkey x\nwait 3\nshot pass2\nkey x\nkey F10\n",
      o);
}

TEST(MapAndAnimation, TheShadeIsWhatTheAnimationShows) {
  const kin::Problem p = maptest::HoodProblem();
  const CandidateSpace space(p, Hand::Left);
  const MapAxes axes = PlaneAxes(FittedWindow(p, Hand::Left, p.left.pivot), 48, 28);
  WorkerPool pool(2);
  MapCells cells(space, axes);
  cells.RunAll(pool);
  // A pivot well inside a region of each shade, as the field would hold it.
  std::map<Shade, std::pair<std::string, std::string>> picked;
  for (int j = 1; j + 1 < axes.rows; ++j)
    for (int i = 1; i + 1 < axes.cols; ++i) {
      const Shade s = static_cast<Shade>(cells.Shown(i, j));
      if (picked.count(s)) continue;
      bool inside = true;
      for (int dj = -1; dj <= 1; ++dj)
        for (int di = -1; di <= 1; ++di)
          inside = inside && cells.Shown(i + di, j + dj) == cells.Shown(i, j);
      if (!inside) continue;
      const auto x = FieldText(axes.X(i), axes.dx), y = FieldText(axes.Y(j), axes.dy);
      ASSERT_TRUE(x && y);
      if (space.ShadeAt(kin::Point{NumericValue(*x), NumericValue(*y)}) != s) continue;
      picked[s] = {*x, *y};
    }
  ASSERT_TRUE(picked.count(Shade::WorksWell));
  ASSERT_TRUE(picked.count(Shade::TwoModes));
  ASSERT_TRUE(picked.count(Shade::Jams));
  for (const auto& [shade, pivot] : picked) {
    if (shade == Shade::None) continue;
    SCOPED_TRACE(std::string(ShadeVerdictWord(shade)) + " at " + pivot.first + pivot.second);
    const test::ScriptRun run = Animate(pivot.first, pivot.second);
    ASSERT_EQ(run.exitCode, 0) << run.error;
    ASSERT_TRUE(run.shots.count("pass1"));
    const test::Shot& pass1 = run.shots.at("pass1");
    EXPECT_EQ(pass1.mode, 9);
    const bool twoModes = Has(pass1, animation::kTwoModeLine1);
    switch (shade) {
      case Shade::WorksWell:
      case Shade::WorksFair:
      case Shade::WorksPoor:
      case Shade::Order:  // a single pass, like any linkage that works
        EXPECT_FALSE(twoModes);
        EXPECT_TRUE(Has(pass1, animation::kContinueLine));
        break;
      case Shade::TwoModes:
        EXPECT_TRUE(twoModes);
        EXPECT_FALSE(Has(run.shots.at("pass2"), animation::kJamLine));
        break;
      case Shade::Jams:
        EXPECT_TRUE(twoModes);
        EXPECT_TRUE(Has(pass1, animation::kJamLine) ||
                    Has(run.shots.at("pass2"), animation::kJamLine));
        break;
      case Shade::None:
        break;
    }
  }
}

}  // namespace
}  // namespace kynex::map
