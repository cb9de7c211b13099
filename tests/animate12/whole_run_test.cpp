// Whole runs of the program: a problem file is opened in the form, solved,
// animated, and the form comes back with the same problem reloaded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "animation/display_pass.h"
#include "tests/support/whole_run.h"

namespace kynex::animate12 {
namespace {

// The rules and texts both animation stages share.
using namespace kynex::animation;

// A data file: the case, then the seventeen field texts, one quoted item per
// line. The body positions put hand-built linkages through three positions
// (link lengths 1.5, 3.5, 2.5 on pivots (0, 0), (4, 0); crank 1.5 and
// connecting link 4 on a guide at 80 degrees).
using Problem = kynex::test::ProblemFile;
const Problem kProblems[] = {
    {"fourbar",
     {"1", "1.9131", "2.9261", "37.252", "1.5228", "3.0285", "33.674", "0.8231", "2.8977", "30.893",
      "0", "0", "4", "0", "1", "1", "?      ", "?      "},
     false},
    {"flipped",
     {"1", "1.9131", "2.9261", "37.252", "2.0698", "0.6251", "-42.408", "0.8231", "2.8977",
      "30.893", "0", "0", "4", "0", "1", "1", "?      ", "?      "},
     true},
    {"slider",
     {"2", "2.1043", "2.3885", "52.483", "2.0487", "2.8295", "39.973", "2.0453", "2.6949", "22.802",
      "0", "0", "?      ", "?      ", "1", "1", "80", "?      "},
     false},
};

TEST(WholeRun, FormSolverAnimationAndBackToTheSameProblem) {
  for (const Problem& p : kProblems) {
    SCOPED_TRACE(p.name);
    const auto run = kynex::test::RunThroughAnimation(p);
    ASSERT_EQ(run.exitCode, 0) << run.error;
    EXPECT_EQ(run.stagesStarted,
              (std::vector<Stage>{kStageDefine, kStageSolve, kStageAnimate12, kStageDefine}));

    const auto& pass1 = run.shots.at("pass1");
    EXPECT_EQ(pass1.mode, 9);
    if (p.twoModes) {
      EXPECT_EQ(pass1.text(1, 1, static_cast<int>(kTwoModeLine1.size())), kTwoModeLine1);
      EXPECT_EQ(run.shots.at("pass2").text(1, 1, static_cast<int>(kSecondModeLine.size())),
                kSecondModeLine);
      EXPECT_EQ(run.shots.at("page").text(1, 30, 20), "EXPLANATION OF MODES");
    } else {
      const std::string_view line = p.items[0][0] == '1' ? kContinueLine : kShortContinueLine;
      EXPECT_EQ(pass1.text(24, 1, static_cast<int>(line.size())), line);
    }

    kynex::test::ExpectBackInForm(run, p);
  }
}

}  // namespace
}  // namespace kynex::animate12
