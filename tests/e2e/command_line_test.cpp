// The command line as a user meets it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/kynex_app.h"
#include "tests/support/script_run.h"

namespace kynex {
namespace {

struct CommandLine : ::testing::Test {
  test::WorkingFolder folder;
  std::string Script(const std::string& text) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the program reads it. A second call overwrites the first script.
    std::ofstream("s.script") << text;
    return "s.script";
  }
};

TEST_F(CommandLine, AHeadlessRunThatFailsShowsWhatTheScreenSaid) {
  const std::string script = Script("key x\n");
  testing::internal::CaptureStderr();
  const int code = RunProgram({"--headless", "--display", "none", "--script", script});
  // Fetching the text also ends the capture. Exit code 1 stands for a run that started and failed,
  // 2 below for refused arguments.
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, 1);
  EXPECT_NE(err.find(" This program requires either CGA or EGA graphics\n"), std::string::npos)
      << err;
  EXPECT_NE(err.find(" This program can not be run\n"), std::string::npos) << err;
}

TEST_F(CommandLine, ARunThatEndsWellIsQuietAndWritesItsShotsAndDump) {
  const std::string script = Script("shot title\n");
  testing::internal::CaptureStderr();
  // The script gives no key: reaching its end counts as a normal end. One shot makes both a
  // picture and a text file.
  const int code = RunProgram(
      {"--headless", "--script", script, "--shots", "out", "--dump-state", "state.json"});
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(std::filesystem::exists("out/title.png"));
  EXPECT_TRUE(std::filesystem::exists("out/title.txt"));
  EXPECT_TRUE(std::filesystem::exists("state.json"));
}

TEST_F(CommandLine, WrongArgumentsAndBadScriptsAreRefusedWithAReason) {
  // Script() runs while the table is built, so s.script exists before the loop. The last row
  // reuses it, bad command included, and still expects the complaint about the display.
  const struct {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"--bogus"}, "not expected: --bogus"},
      {{"--headless"}, "needs --script"},
      {{"--headless", "--script", "missing.script"}, "cannot read the script"},
      {{"--headless", "--script", Script("press F1\n")}, "unknown command"},
      {{"--headless", "--script", "s.script", "--display", "vga"}, "unknown display"},
  };
  for (const auto& c : cases) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunProgram(c.args), 2) << c.says;
    EXPECT_NE(testing::internal::GetCapturedStderr().find(c.says), std::string::npos) << c.says;
  }
}

}  // namespace
}  // namespace kynex
