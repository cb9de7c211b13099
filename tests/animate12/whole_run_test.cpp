// Whole runs of the program: a problem file is opened in the form, solved,
// animated, and the form comes back with the same problem reloaded.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "animate12/display_pass.h"
#include "tests/support/script_run.h"

namespace kynex::animate12 {
namespace {

// A data file: the case, then the seventeen field texts, one quoted item per
// line. The body positions put hand-built linkages through three positions
// (link lengths 1.5, 3.5, 2.5 on pivots (0, 0), (4, 0); crank 1.5 and
// connecting link 4 on a guide at 80 degrees).
struct Problem {
  const char* name;
  std::vector<const char*> items;
  bool twoModes;
};
const Problem kProblems[] = {
    {"fourbar", {"1", "1.9131", "2.9261", "37.252", "1.5228", "3.0285", "33.674", "0.8231",
                 "2.8977", "30.893", "0", "0", "4", "0", "1", "1", "?      ", "?      "},
     false},
    {"flipped", {"1", "1.9131", "2.9261", "37.252", "2.0698", "0.6251", "-42.408", "0.8231",
                 "2.8977", "30.893", "0", "0", "4", "0", "1", "1", "?      ", "?      "},
     true},
    {"slider", {"2", "2.1043", "2.3885", "52.483", "2.0487", "2.8295", "39.973", "2.0453",
                "2.6949", "22.802", "0", "0", "?      ", "?      ", "1", "1", "80", "?      "},
     false},
};

void WriteProblem(const std::string& folder, const Problem& p) {
  std::ofstream out(folder + "/" + p.name + ".kyx", std::ios::binary);
  for (const char* item : p.items) out << '"' << item << "\"\r\n";
}

TEST(WholeRun, FormSolverAnimationAndBackToTheSameProblem) {
  for (const Problem& p : kProblems) {
    SCOPED_TRACE(p.name);
    kynex::test::RunOptions o;
    o.folder = kynex::test::TempFolder();
    WriteProblem(o.folder, p);
    std::string script = "key r\nkey n\ntype " + std::string(p.name) +
                         "\nkey Enter\nkey F1\nkey Enter\nkey n\n"  // form, save, sketch
                         "key x\n"                                   // solver report
                         "wait 3\nshot pass1\nkey x\n";
    if (p.twoModes) script += "wait 3\nshot pass2\nkey x\nshot page\nkey x\n";
    script += "shot back\nkey F10\n";
    const auto run = kynex::test::RunScript(script, o);
    ASSERT_EQ(run.exitCode, 0) << run.error;
    EXPECT_EQ(run.stagesStarted,
              (std::vector<std::string>{"kynex", "kynex2", "kynex3", "kynex"}));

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

    // The form again, on the same problem.
    const auto& back = run.shots.at("back");
    EXPECT_EQ(back.mode, 0);
    EXPECT_EQ(back.text(2, 5, 17), std::string("Linkage Case # ") + p.items[0] + " ");
    std::string x2 = p.items[4];  // body position 2, X, in its 7-character field
    x2.resize(7, ' ');
    EXPECT_EQ(back.text(7, 20, 7), x2);
    EXPECT_EQ(run.st.currentFileName, std::string(p.name) + ".kyx");
    EXPECT_EQ(run.st.backFromAnimation, 1);
    EXPECT_EQ(run.st.secondPass, 0);
    EXPECT_EQ(run.st.secondModeNeeded, 0);
  }
}

}  // namespace
}  // namespace kynex::animate12
