// The problem's unit in every output that gives lengths, and outputs that do
// not depend on the unit the problem is typed in.
#include <cstdio>

#include "cli/problem_loading.h"
#include "cli/solutions.h"
#include "cli/solve_output.h"
#include "cli/svg_writer.h"
#include "plots/motion_plots.h"
#include "tests/cli/cli_runs.h"

namespace kynex::cli_test {
namespace {

using Units = InFolder;

// Checks that a unit passed to the text, JSON, SVG and plot writers shows up in what they produce,
// and that multiplying a problem's lengths by a constant leaves its plots unchanged. Both tests go
// through Solved, which writes the items to a problem file, loads that file back and solves it. A
// failed load is recorded as a test failure and yields an empty Solutions, so callers check
// linkages before they index into it.
cli::Solutions Solved(const std::string& name, const std::vector<std::string>& items) {
  WriteProblem(name, items);
  std::string why;
  const auto problem = cli::LoadProblem(name, why);
  EXPECT_TRUE(problem) << why;
  return problem ? cli::SolvedRecords(*problem) : cli::Solutions{};
}

// A plain substring search, so a short text such as "mm" also matches inside a longer word; the
// check that no unit is shown therefore needs every label to be free of that pair of letters.
bool SceneSays(const plots::Scene& scene, const std::string& text) {
  for (const plots::SceneText& t : scene.texts)
    if (t.text.find(text) != std::string::npos) return true;
  return false;
}

TEST_F(Units, EveryOutputNamesTheUnit) {
  const cli::Solutions s = Solved("slider.kyx", kSlider);
  ASSERT_FALSE(s.linkages.empty()) << s.failure;
  const std::string text = cli::SolutionsText(s, "slider.kyx", "mm");
  // Only the heading, up to the first line break, is compared, so the lines after it can change
  // freely.
  EXPECT_EQ(text.substr(0, text.find('\n')),
            "slider.kyx: case 2 (link-link-slider), 1 solution, lengths in mm");
  EXPECT_EQ(cli::SolutionsJson(s, "mm")["problem"]["unit"], "mm");
  // Without a unit the key is left out altogether, rather than written with an empty value.
  EXPECT_FALSE(cli::SolutionsJson(s)["problem"].contains("unit"));
  EXPECT_NE(cli::LinkageSvg(s.records[0], "slider", "mm").find("Lengths in mm"), std::string::npos);
  plots::PlotLabels labels;
  labels.unit = "mm";
  const plots::Scene scene = plots::MotionPlots(s.linkages[0], labels);
  EXPECT_TRUE(SceneSays(scene, "lengths in mm"));
  EXPECT_TRUE(SceneSays(scene, "Right slider travel, mm"));
  EXPECT_FALSE(SceneSays(plots::MotionPlots(s.linkages[0], {}), "mm"));
}

// The same four-bar in metres and in millimetres: the plots are one picture.
TEST_F(Units, ThePlotsOfAProblemScaledAreTheSame) {
  std::vector<std::string> mm = kFourBar;
  // Only these items are multiplied by 1000; the others go in as they stand. Items are text, so
  // each is parsed and printed again: "1.25" would become "1250". Seven significant digits take at
  // most 14 characters, which fits the field.
  for (std::size_t k : {1, 2, 4, 5, 7, 8, 12}) {
    char field[16];
    std::snprintf(field, sizeof field, "%.7g", std::stod(mm[k]) * 1000);
    mm[k] = field;
  }
  const cli::Solutions m = Solved("m.kyx", kFourBar), milli = Solved("mm.kyx", mm);
  ASSERT_FALSE(m.linkages.empty() || milli.linkages.empty());
  const plots::Scene a = plots::MotionPlots(m.linkages[0], {}),
                     b = plots::MotionPlots(milli.linkages[0], {});
  ASSERT_EQ(a.lines.size(), b.lines.size());
  for (std::size_t k = 0; k < a.lines.size(); ++k) {
    // These are positions in the drawing: had lengths reached them unscaled, the two scenes would
    // differ by a factor of 1000.
    EXPECT_NEAR(a.lines[k].x1, b.lines[k].x1, 1e-6);
    EXPECT_NEAR(a.lines[k].y1, b.lines[k].y1, 1e-6);
    EXPECT_NEAR(a.lines[k].x2, b.lines[k].x2, 1e-6);
    EXPECT_NEAR(a.lines[k].y2, b.lines[k].y2, 1e-6);
  }
  ASSERT_EQ(a.texts.size(), b.texts.size());
  for (std::size_t k = 0; k < a.texts.size(); ++k) EXPECT_EQ(a.texts[k].text, b.texts[k].text);
}

}  // namespace
}  // namespace kynex::cli_test
