// The sub-commands refuse the files and problems the screens refuse, each
// with exit status 1 and its reason on one line.
#include "tests/cli/cli_runs.h"

namespace kynex::cli_test {
namespace {

using ProblemRefusals = InFolder;

std::vector<std::string> With(std::vector<std::string> items, int line, const std::string& text) {
  items.at(line - 1) = text;
  return items;
}

TEST_F(ProblemRefusals, FilesAndProblemsTheScreensRefuse) {
  std::ofstream("notes.kyx") << "a shopping list\n";
  WriteProblem("short.kyx", std::vector<std::string>(kFourBar.begin(), kFourBar.begin() + 9));
  WriteProblem("case7.kyx", With(kFourBar, 1, "7"));
  WriteProblem("blank.kyx", With(kFourBar, 6, "?      "));
  WriteProblem("minus.kyx", With(kFourBar, 11, "1-2"));
  WriteProblem("points.kyx", With(kSlider, 17, "8.0.1"));
  WriteProblem("long.kyx", With(kFourBar, 2, "1.913100"));
  WriteProblem("letters.kyx", With(kFourBar, 3, "2.9e1"));
  std::vector<std::string> longer = kFourBar;
  longer.push_back("1");
  WriteProblem("extra.kyx", longer);
  // Case 2 with the guide angle given while body angle 3 repeats angle 1.
  WriteProblem("repeats.kyx", With(kSlider, 10, "52.483"));
  WriteProblem("vertical.kyx", With(kSlider, 17, "-90"));
  std::filesystem::create_directory("folder.kyx");
  const struct {
    const char* file;
    const char* says;
  } cases[] = {
      {"missing.kyx", "This data file can not be opened: missing.kyx"},
      {"folder.kyx", "folder.kyx"},
      // What the screen says of the file, then the line that made it unusable.
      {"notes.kyx",
       "This file is not a problem data file; nothing was loaded: notes.kyx: "
       "line 1: This line is not one item in double quotes.\n"},
      {"short.kyx",
       "This file is not a problem data file; nothing was loaded: short.kyx: "
       "line 10: The file ends before this line; a problem has 18 lines.\n"},
      {"extra.kyx",
       "This file is not a problem data file; nothing was loaded: extra.kyx: "
       "line 19: A problem has 18 lines; this file goes on.\n"},
      {"case7.kyx",
       "This file is not a problem data file; nothing was loaded: case7.kyx: "
       "line 1 (case): The case is not 1, 2, 3 or 4.\n"},
      // A field the form would refuse makes the whole file unusable; the
      // reason is the form's own.
      {"blank.kyx",
       "This file is not a problem data file; nothing was loaded: blank.kyx: "
       "line 6 (position 2 y): This entry is blank.\n"},
      {"minus.kyx",
       "This file is not a problem data file; nothing was loaded: minus.kyx: "
       "line 11 (left fixed pivot x): This entry has a minus sign in the wrong "
       "place.\n"},
      {"points.kyx",
       "This file is not a problem data file; nothing was loaded: points.kyx: "
       "line 17 (right slider value): This entry has more than one decimal "
       "point.\n"},
      {"long.kyx",
       "This file is not a problem data file; nothing was loaded: long.kyx: "
       "line 2 (position 1 x): This entry is longer than its field.\n"},
      {"letters.kyx",
       "This file is not a problem data file; nothing was loaded: letters.kyx: "
       "line 3 (position 1 y): This entry holds a character the form does not "
       "take.\n"},
      {"repeats.kyx",
       "repeats.kyx: The angle of the body in position #2 or #3 matches that of "
       "position #1."},
      {"vertical.kyx",
       "vertical.kyx: The numerical analysis will fail if the specified guide "
       "angle is plus or minus 90 degrees."},
  };
  for (const auto& c : cases) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"animate", c.file, "--svg", "out.svg"},
          std::vector<std::string>{"solve", c.file},
          std::vector<std::string>{"map", c.file, "--side", "left", "--csv", "out.csv"}}) {
      SCOPED_TRACE(args[0] + " " + c.file);
      const Outcome o = RunKynex(args);
      EXPECT_EQ(o.code, 1);
      EXPECT_NE(o.err.find(c.says), std::string::npos) << o.err;
      EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
      EXPECT_EQ(o.out, "");
    }
  }
  EXPECT_FALSE(std::filesystem::exists("out.svg"));
  EXPECT_FALSE(std::filesystem::exists("out.csv"));
  // Reading never writes: no `latest`, no temporary files.
  EXPECT_FALSE(std::filesystem::exists("latest"));
}

// A field the case does not show is not read, as on the form: the
// four-bar's unused slider values are "?" and it still loads.
TEST_F(ProblemRefusals, FieldsTheCaseDoesNotShowAreNotChecked) {
  WriteProblem("fourbar.kyx", kFourBar);
  const Outcome o = RunKynex({"animate", "fourbar.kyx", "--svg", "out.svg"});
  EXPECT_EQ(o.code, 0) << o.err;
  EXPECT_TRUE(std::filesystem::exists("out.svg"));
}

}  // namespace
}  // namespace kynex::cli_test
