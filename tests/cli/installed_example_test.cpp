// A problem opened from a folder that can not be written (the installed
// example) opens, saves into a folder that can, says where, and solves; a
// folder typed in a new name is refused in words instead of being cut off.
#include <cstdlib>

#include "app/problem_folder.h"
#include "tests/cli/cli_runs.h"

namespace kynex::cli_test {
namespace {

namespace fs = std::filesystem;

// Root writes anywhere, so the folders that "can not be written" are named
// to the program's check instead of made read-only.
struct InstalledExample : InFolder {
  void SetUp() override {
    fs::create_directory("installed");
    fs::copy_file(kHood, "installed/HOOD.kyx");
  }
  void TearDown() override { SetFolderWritableCheck(nullptr); }
  void ReadOnly(std::vector<std::string> folders) {
    SetFolderWritableCheck([folders](const std::string& f) {
      for (const std::string& ro : folders)
        if (fs::weakly_canonical(f) == fs::weakly_canonical(ro)) return false;
      return true;
    });
  }
  // The program enters the folder it works in; the test goes on in its own.
  Outcome Run(const std::vector<std::string>& args) {
    const Outcome o = RunKynex(args);
    fs::current_path(folder);
    return o;
  }
  std::string Row(const std::string& shot, int row) {
    std::istringstream rows(ReadWholeFile("shots/" + shot + ".txt"));
    std::string line;
    for (int r = 1; r <= row; ++r) std::getline(rows, line);
    return line.substr(0, line.find_last_not_of(' ') + 1);
  }
};

TEST_F(InstalledExample, ItSavesInTheCurrentFolderAndSolves) {
  ReadOnly({"installed"});
  std::ofstream("s.script") << "key F1\nshot dialog\nkey Enter\nshot sketch\nkey n\nshot solved\n";
  const Outcome o =
      Run({"--headless", "--script", "s.script", "--shots", "shots", "installed/HOOD.kyx"});
  ASSERT_EQ(o.code, 0) << o.err;
  EXPECT_EQ(Row("dialog", 21),
            "Save file under new name? [Default = n] <enter>  Current file=HOOD.kyx");
  EXPECT_EQ(Row("dialog", 25),
            "Its folder can not be written; it is saved in " + fs::current_path().string());
  EXPECT_EQ(ReadWholeFile("HOOD.kyx"), ReadWholeFile(kHood));
  EXPECT_EQ(ReadWholeFile("latest"), "\"HOOD.kyx\"\r\n");
  EXPECT_FALSE(fs::exists("installed/latest"));
  EXPECT_NE(ReadWholeFile("shots/sketch.txt").find("Go back and change data?"), std::string::npos)
      << ReadWholeFile("shots/sketch.txt");
  EXPECT_NE(ReadWholeFile("shots/solved.txt").find("Left link length   1.327"), std::string::npos)
      << "the report of a solved side";
}

TEST_F(InstalledExample, ElseInTheHomeFolder) {
  fs::create_directory("home");
  ReadOnly({"installed", "."});
  const char* wasHome = std::getenv("HOME");
  const std::string home = fs::absolute("home").string();
  ::setenv("HOME", home.c_str(), 1);
  std::ofstream("s.script") << "key F1\nshot dialog\nkey Enter\n";
  const Outcome o =
      Run({"--headless", "--script", "s.script", "--shots", "shots", "installed/HOOD.kyx"});
  if (wasHome) ::setenv("HOME", wasHome, 1);
  ASSERT_EQ(o.code, 0) << o.err;
  EXPECT_EQ(Row("dialog", 25), "Its folder can not be written; it is saved in " + home);
  EXPECT_TRUE(fs::exists("home/HOOD.kyx"));
  EXPECT_FALSE(fs::exists("HOOD.kyx"));
}

// A name typed with a folder is refused on the row the prompt uses, and the
// next name is saved in the working folder.
TEST_F(InstalledExample, AFolderInANewNameIsRefusedInWords) {
  std::ofstream("s.script") << "key F1\ntype y\nkey Enter\ntype /tmp/elsewhere/flap\nkey Enter\n"
                               "shot refused\ntype flap\nkey Enter\n";
  const Outcome o =
      Run({"--headless", "--script", "s.script", "--shots", "shots", "installed/HOOD.kyx"});
  ASSERT_EQ(o.code, 0) << o.err;
  EXPECT_EQ(Row("refused", 22),
            " Type the name alone, without a folder: data files are kept in this one");
  EXPECT_TRUE(fs::exists("installed/flap.kyx"));
  EXPECT_FALSE(fs::exists("/tmp/elsewhere/flap.kyx"));
}

}  // namespace
}  // namespace kynex::cli_test
