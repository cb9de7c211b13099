// Whole runs of the program for cases 3 and 4: a problem file is opened in
// the form, solved, animated by kynex4, and the form comes back with the same
// problem reloaded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/whole_run.h"

namespace kynex::animate34::test {
namespace {

// A data file: the case, then the seventeen field texts, one quoted item per
// line. The body positions are those of hand-built linkages (rounded to the
// fields): case 3 a crank of 2 about (10, 0) and a coupler of 13 to a pin on
// a guide at 73.3 degrees; case 4 a coupler of 8 between guides at 63.4 and
// 45 degrees. The "two" problems put position 2 on the other root.
using Problem = kynex::test::ProblemFile;
const Problem kProblems[] = {
    {"sliderleft",
     {"3", "5.4828", "13.1066", "-41.894", "5.4166", "12.9578", "-46.321", "5.1801", "12.2068",
      "-48.105", "?      ", "?      ", "10", "0", "1", "1", "?      ", "73.3008"},
     false},
    {"sliderlefttwo",
     {"3", "5.4828", "13.1066", "-41.894", "-1.4598", "-4.6248", "58.759", "5.1801", "12.2068",
      "-48.105", "?      ", "?      ", "10", "0", "1", "1", "?      ", "73.3008"},
     true},
    {"twosliders",
     {"4", "0.9011", "1.1992", "35.891", "1.6554", "2.4733", "31.788", "2.9106", "4.5736", "24.411",
      "?      ", "?      ", "?      ", "?      ", "1", "1", "45", "63.4349"},
     false},
    {"twoslidertwo",
     {"4", "0.9011", "1.1992", "35.891", "1.4487", "0.0591", "-75.951", "2.9106", "4.5736",
      "24.411", "?      ", "?      ", "?      ", "?      ", "1", "1", "45", "63.4349"},
     true},
};

TEST(WholeRun34, FormSolverAnimationAndBackToTheSameProblem) {
  for (const Problem& p : kProblems) {
    SCOPED_TRACE(p.name);
    const auto run = kynex::test::RunThroughAnimation(p);
    ASSERT_EQ(run.exitCode, 0) << run.error;
    EXPECT_EQ(run.stagesStarted, (std::vector<Stage>{kStageDefine, kStageSolve, kStageAnimate12,
                                                     kStageAnimate34, kStageDefine}));

    const auto& pass1 = run.shots.at("pass1");
    EXPECT_EQ(pass1.mode, 9);
    if (p.twoModes) {
      EXPECT_EQ(pass1.text(2, 1, 75),
                "The solution found seems to require that the linkage to be assembled in two");
      EXPECT_EQ(run.shots.at("pass2").text(3, 1, 41), "This is the second mode.. Hit any key end");
      const auto& page = run.shots.at("page");
      EXPECT_EQ(page.text(1, 30, 20), "EXPLANATION OF MODES");
      // The case-4 page blames the coupler, the case-3 page the crank.
      if (p.items[0][0] == '4')
        EXPECT_EQ(page.text(6, 1, 58),
                  "slider. The latter case occurs because the conecting link ");
      else
        EXPECT_EQ(page.text(7, 1, 65),
                  "slider. The latter case occurs because the crank and moving link ");
    } else {
      const std::string line =
          p.items[0][0] == '4' ? "Hit any key to continue" : "Hit any key continue   ";
      EXPECT_EQ(pass1.text(24, 1, 23), line);
    }

    kynex::test::ExpectBackInForm(run, p);
    EXPECT_EQ(run.st.jammed, 0);
  }
}

}  // namespace
}  // namespace kynex::animate34::test
