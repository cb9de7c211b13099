/*
 * Drives a problem file through the whole program by keys and checks the form it returns to. The
 * file is written before the script starts, because the script opens it by name from the working
 * folder.
 */
#include "tests/support/whole_run.h"

#include <gtest/gtest.h>

#include "tests/support/files.h"

namespace kynex::test {

void WriteProblemFile(const std::string& folder, const ProblemFile& p) {
  WriteWholeFile(folder + "/" + p.name + ".kyx",
                 DataFile(std::vector<std::string>(p.items.begin(), p.items.end())));
}

ScriptRun RunThroughAnimation(const ProblemFile& p) {
  RunOptions o;
  // The folder is chosen here instead of by RunScript, since the problem file must already be in
  // it.
  o.folder = TempFolder();
  WriteProblemFile(o.folder, p);
  std::string script = "key r\nkey n\ntype " + std::string(p.name) +
                       "\nkey Enter\nkey F1\nkey Enter\nkey n\n"  // form, save, sketch
                       "key x\n"                                  // solver report
                       "wait 3\nshot pass1\nkey x\n";
  // A second mode adds another pass and a page to leave; without these keys the later ones would
  // reach the wrong screens.
  if (p.twoModes) script += "wait 3\nshot pass2\nkey x\nshot page\nkey x\n";
  script += "shot back\nkey F10\n";
  return RunScript(script, o);
}

void ExpectBackInForm(const ScriptRun& run, const ProblemFile& p) {
  // Ends the check here when the run never got back, as at() below would throw.
  ASSERT_TRUE(run.shots.count("back"));
  const Shot& back = run.shots.at("back");
  EXPECT_EQ(back.mode, 0);
  EXPECT_EQ(back.text(2, 5, 17), std::string("Linkage Case # ") + p.items[0] + " ");
  std::string x2 = p.items[4];  // body position 2, X, in its 7-character field
  // Pads or cuts to the field's width: "2.5" is expected with four blanks after it.
  x2.resize(7, ' ');
  EXPECT_EQ(back.text(7, 20, 7), x2);
  EXPECT_EQ(run.st.currentFileName, std::string(p.name) + ".kyx");
  EXPECT_EQ(run.st.backFromAnimation, 1);
  EXPECT_EQ(run.st.secondPass, 0);
  EXPECT_EQ(run.st.secondModeNeeded, 0);
}

}  // namespace kynex::test
