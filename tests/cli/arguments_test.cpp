// What the command line says to arguments it can not take, and its help.
#include <regex>

#include "tests/cli/cli_runs.h"

namespace kynex::cli_test {
namespace {

using Arguments = InFolder;

// Every usage error: exit status 2, one line on standard error naming the
// trouble, nothing on standard output.
TEST_F(Arguments, UsageErrorsExitWithTwoAndOneLine) {
  // The file has to load and solve: the cases that refuse a --solution number expect "numbered
  // from 1 to 1", a range known only once this four-bar is found to have exactly one solution.
  WriteProblem("p.kyx", kFourBar);
  // The unnamed stream is destroyed at the end of this statement, so the script is flushed and
  // closed before any run below could open it.
  std::ofstream("s.script") << "shot x\n";
  const struct {
    std::vector<std::string> args;
    // A fragment to look for anywhere in the error line, not the whole message, so a case pins
    // only the words that identify its trouble.
    const char* says;
  } cases[] = {
      {{"--bogus"}, "--bogus"},
      {{"--headless"}, "needs --script"},
      {{"--script", "s.script"}, "need --headless"},
      {{"--headless", "--script", "s.script", "--display", "vga"}, "unknown display 'vga'"},
      {{"--display", "none"}, "headless runs only"},
      {{"--headless", "--script", "s.script", "solve", "p.kyx"}, "do not go with a sub-command"},
      {{"solve"}, "FILE"},
      {{"solve", "p.kyx", "--gif", "a.gif"}, "--gif"},
      {{"solve", "--json"}, "FILE is required"},
      {{"solve", "p.kyx", "q.kyx"}, "not expected: q.kyx"},
      {{"solve", "p.kyx", "--solution", "2"}, "--solution"},
      {{"map", "p.kyx", "--png", "m.png"}, "--side is required"},
      {{"map", "p.kyx", "--side", "up", "--png", "m.png"}, "up not in"},
      {{"map", "p.kyx", "--side", "left"}, "--png,--csv"},
      {{"map", "p.kyx", "--side", "left", "--png", "a", "--csv", "b"}, "--png,--csv"},
      {{"map", "p.kyx", "--side", "left", "--grid", "1x5", "--png", "a"}, "--grid"},
      {{"map", "p.kyx", "--side", "left", "--grid", "20", "--png", "a"}, "'20' is not WxH"},
      {{"map", "p.kyx", "--side", "left", "--grid", "20x", "--png", "a"}, "--grid"},
      {{"map", "p.kyx", "--side", "left", "--grid", "5000x10", "--png", "a"}, "--grid"},
      {{"map", "p.kyx", "--side", "left", "--window", "0,0,1", "--png", "a"}, "four numbers"},
      {{"map", "p.kyx", "--side", "left", "--window", "0,0,1,2,3", "--png", "a"}, "four numbers"},
      {{"map", "p.kyx", "--side", "left", "--window", "a,b,c,d", "--png", "a"}, "four numbers"},
      {{"map", "p.kyx", "--side", "left", "--window", "0,0,inf,1", "--png", "a"}, "four numbers"},
      {{"map", "p.kyx", "--side", "left", "--window", "1,0,0,1", "--png", "a"}, "X0 < X1"},
      {{"map", "p.kyx", "--side", "left", "--window", "0,2,1,2", "--png", "a"}, "Y0 < Y1"},
      // Each number finite, but not the span the cells divide.
      {{"map", "p.kyx", "--side", "left", "--window", "-1e308,-1e308,1e308,1e308", "--csv", "a"},
       "spans more than a double can hold"},
      {{"map", "p.kyx", "--side", "left", "--window", "0,-1.7e308,1,1.7e308", "--csv", "a"},
       "spans more than a double can hold"},
      {{"animate", "p.kyx"}, "--gif,--svg"},
      {{"animate", "p.kyx", "--gif", "a", "--svg", "b"}, "--gif,--svg"},
      // Refused once the problem says how many there are.
      {{"animate", "p.kyx", "--gif", "a", "--solution", "0"},
       "--solution 0: solutions are numbered from 1 to 1"},
      {{"animate", "p.kyx", "--gif", "a", "--solution", "-3"},
       "--solution -3: solutions are numbered from 1 to 1"},
      {{"animate", "p.kyx", "--gif", "a", "--solution", "two"}, "--solution"},
      {{"animate", "p.kyx", "--dxf", "a", "--solution", "0"},
       "--solution 0: solutions are numbered from 1 to 1 (see kynex animate --help)"},
      {{"plot", "p.kyx", "--png", "a", "--solution", "0"},
       "--solution 0: solutions are numbered from 1 to 1 (see kynex plot --help)"},
      {{"plot", "p.kyx", "--svg", "a", "--solution", "-3"},
       "--solution -3: solutions are numbered from 1 to 1"},
  };
  for (const auto& c : cases) {
    std::string line;
    // The arguments joined by spaces, used only to label failures; the run itself takes the
    // vector.
    for (const std::string& a : c.args) line += a + " ";
    SCOPED_TRACE(line);
    const Outcome o = RunKynex(c.args);
    // EXPECT rather than ASSERT here and below, so one wrong case does not hide the results of
    // those after it.
    EXPECT_EQ(o.code, 2);
    EXPECT_NE(o.err.find(c.says), std::string::npos) << o.err;
    // Exactly one newline: 0 would mean silence or an unfinished line, 2 or more a message spread
    // over several lines.
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test: 0 if the text begins with "kynex: ", npos otherwise.
    EXPECT_EQ(o.err.rfind("kynex: ", 0), 0u) << o.err;
    EXPECT_EQ(o.out, "");
  }
  // Nothing was written by any of them.
  EXPECT_FALSE(std::filesystem::exists("a"));
  EXPECT_FALSE(std::filesystem::exists("m.png"));
}

// The help of the program and of each sub-command names its options; all
// of it goes to standard output with exit status 0.
TEST_F(Arguments, HelpOfTheProgramAndOfEachCommand) {
  const struct {
    std::vector<std::string> args;
    // Each of these must occur somewhere in the help; the list need not be complete, as further
    // text in the help does no harm.
    std::vector<const char*> names;
  } cases[] = {
      {{"--help"},
       {"--headless", "--script", "--display", "--shots", "--dump-state", "--version", "solve",
        "map", "animate", "Exit status"}},
      {{"-h"}, {"--headless"}},
      {{"solve", "--help"}, {"kynex solve", "FILE.kyx", "--json"}},
      {{"map", "--help"}, {"kynex map", "--side", "--grid", "--window", "--png", "--csv"}},
      {{"animate", "--help"}, {"kynex animate", "--gif", "--svg", "--solution"}},
      // Help wins over what else is wrong.
      {{"map", "--bogus-but-help", "--help"}, {"kynex map"}},
  };
  for (const auto& c : cases) {
    // Needs at least one argument in every case. The two cases that start with "map" carry the
    // same label.
    SCOPED_TRACE(c.args.front());
    const Outcome o = RunKynex(c.args);
    EXPECT_EQ(o.code, 0) << o.err;
    for (const char* name : c.names) EXPECT_NE(o.out.find(name), std::string::npos) << name;
  }
}

// The version is the project's, as the build files give it.
TEST_F(Arguments, VersionIsTheProjectVersion) {
  // The path starts from the source folder because the fixture has made a fresh folder the current
  // one.
  const std::string cmake = ReadWholeFile(std::string(KYNEX_SOURCE_DIR) + "/CMakeLists.txt");
  std::smatch m;
  // The match refers into the text of cmake, which must therefore stay alive and unchanged while m
  // is used. A failure stops the test here, since m[1] would hold no version to compare. With
  // "project(kynex VERSION 1.2.3", m[1] is "1.2.3".
  ASSERT_TRUE(std::regex_search(cmake, m, std::regex(R"(project\(kynex VERSION ([0-9.]+))")));
  const Outcome o = RunKynex({"--version"});
  EXPECT_EQ(o.code, 0);
  // Compared whole, so an extra word or a missing final newline fails too.
  EXPECT_EQ(o.out, "kynex " + m[1].str() + "\n");
}

// The help and the manual page describe the same options.
TEST_F(Arguments, ManualPageNamesEveryOptionOfTheHelp) {
  const std::string man = ReadWholeFile(std::string(KYNEX_SOURCE_DIR) + "/docs/kynex.1");
  std::string help;
  // The empty string stands for the program's own help; the others are sub-commands. A new
  // sub-command has to be added here for its options to be checked against the manual.
  for (const char* command : {"", "solve", "map", "animate", "search", "plot", "convert"}) {
    std::vector<std::string> args;
    // For the empty string the first character is the terminating zero, so nothing is added and
    // the run gets --help alone.
    if (*command) args.push_back(command);
    args.push_back("--help");
    help += RunKynex(args).out;
  }
  // A set, because options such as --png occur in several helps and need checking once.
  std::set<std::string> options;
  // Two dashes, a lower-case letter, then at least one more letter or dash: "--dump-state" is
  // taken whole, while "-h" is passed over.
  const std::regex option(R"(--[a-z][a-z-]+)");
  // The iterator keeps references to both help and option, so neither may be a temporary or change
  // during the loop.
  for (auto it = std::sregex_iterator(help.begin(), help.end(), option);
       it != std::sregex_iterator(); ++it)
    options.insert(it->str());
  // Guards the loop below, which would pass without checking anything if the helps came back empty
  // or the pattern stopped matching.
  EXPECT_GE(options.size(), 15u);
  for (const std::string& name : options) {
    if (name == "--bogus-but-help") continue;
    std::string roff;  // a minus in roff is written \-
    // Every dash is escaped, inner ones included: "--dump-state" is looked up as
    // "\-\-dump\-state".
    for (char ch : name) roff += ch == '-' ? std::string("\\-") : std::string(1, ch);
    EXPECT_NE(man.find(roff), std::string::npos) << name << " is not in docs/kynex.1";
  }
}

}  // namespace
}  // namespace kynex::cli_test
