// Every file the command line writes goes through a temporary and a
// rename: a killed export leaves the old file, a failed one says why in one
// line and removes nothing but its own temporary; a pipe or /dev/stdout is
// written as it is; names in the files are valid UTF-8.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "cli/gif_writer.h"
#include "tests/cli/cli_runs.h"

namespace kynex::cli_test {
namespace {

namespace fs = std::filesystem;
using Exports = InFolder;

bool AnyTemporary() {
  for (const auto& e : fs::directory_iterator("."))
    if (e.path().filename().string().rfind(".kynex-", 0) == 0) return true;
  return false;
}

TEST_F(Exports, AFullDiskIsOneLineAndEveryExportSaysIt) {
  const std::vector<std::string> runs[] = {
      {"map", kHood, "--side", "left", "--grid", "600x450", "--png", "/dev/full"},
      {"map", kHood, "--side", "left", "--grid", "40x30", "--csv", "/dev/full"},
      {"animate", kHood, "--svg", "/dev/full"},
      {"animate", kHood, "--gif", "/dev/full"},
      {"convert", kHood, "--json", "--output", "/dev/full"},
  };
  for (const auto& args : runs) {
    SCOPED_TRACE(args[0] + " " + args.back());
    const Outcome o = RunKynex(args);
    EXPECT_EQ(o.code, 1);
    EXPECT_EQ(o.err, "kynex: cannot write /dev/full: No space left on device\n");
  }
  EXPECT_TRUE(fs::exists("/dev/full"));
}

// A GIF whose pipe closes half way fails; the pipe itself stays where it was
// (removing "the file that failed" would remove the pipe, or a device).
TEST_F(Exports, AFailedGifRemovesNothingButItsOwnTemporary) {
  ASSERT_EQ(::mkfifo("frames.gif", 0600), 0);
  std::vector<cli::Frame> frames(6);
  std::uint32_t seed = 12345;
  for (cli::Frame& f : frames) {
    // Noise does not compress: the file is far larger than a pipe holds.
    f.pixels.resize(static_cast<std::size_t>(kPixelWidth) * kMaxPixelHeight);
    for (std::uint8_t& p : f.pixels)
      p = static_cast<std::uint8_t>((seed = seed * 1664525 + 1013904223) >> 28);
  }
  std::thread reader([] {
    const int fd = ::open("frames.gif", O_RDONLY);
    char buf[16];
    (void)!::read(fd, buf, sizeof buf);
    ::close(fd);
  });
  const auto oldPipe = ::signal(SIGPIPE, SIG_IGN);
  std::string why;
  const bool ok = cli::WriteAnimatedGif(frames, 5, "frames.gif", &why);
  ::signal(SIGPIPE, oldPipe);
  reader.join();
  EXPECT_FALSE(ok);
  EXPECT_EQ(why, "cannot write frames.gif: Broken pipe");
  struct stat sb;
  ASSERT_EQ(::lstat("frames.gif", &sb), 0) << "the pipe was removed";
  EXPECT_TRUE(S_ISFIFO(sb.st_mode));
  EXPECT_FALSE(AnyTemporary());
}

TEST_F(Exports, StandardOutputIsWrittenAsItIs) {
  const Outcome o = RunKynex({"animate", kHood, "--svg", "/dev/stdout"});
  EXPECT_EQ(o.code, 0) << o.err;
  EXPECT_NE(o.out.find("<svg"), std::string::npos);
  EXPECT_NE(o.out.find("</svg>"), std::string::npos);
  EXPECT_FALSE(AnyTemporary());
}

// A map table killed while it is written: the file it replaces is still
// there, whole, and no part of the new one is.
TEST_F(Exports, AKilledExportLeavesTheOldFile) {
  test::WriteWholeFile("map.csv", "the old table\n");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::execl(KYNEX_BINARY, KYNEX_BINARY, "map", kHood.c_str(), "--side", "left", "--grid",
            "1500x1500", "--csv", "map.csv", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // Kill it as soon as its writing shows: a temporary, or a changed target.
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!AnyTemporary() && test::ReadWholeFile("map.csv") == "the old table\n" &&
         std::chrono::steady_clock::now() < give_up)
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ::kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  const std::string left = test::ReadWholeFile("map.csv");
  if (WIFSIGNALED(status)) {
    EXPECT_EQ(left, "the old table\n") << "a killed export left " << left.size() << " bytes";
  } else {
    // It finished first: then the table is whole.
    EXPECT_EQ(std::count(left.begin(), left.end(), '\n'), 1500 * 1500 + 1);
  }
}

// A file name in an SVG title is UTF-8 whatever bytes the name has: a
// Latin-1 name keeps its letters.
TEST_F(Exports, NamesInTheFilesAreUtf8) {
  const std::string latin1 = "caf\xe9.kyx";
  fs::copy_file(kHood, latin1);
  ASSERT_EQ(RunKynex({"animate", latin1, "--svg", "t.svg"}).code, 0);
  const std::string svg = test::ReadWholeFile("t.svg");
  EXPECT_NE(svg.find("<title>caf\xc3\xa9.kyx</title>"), std::string::npos);
  EXPECT_EQ(xvfb::RunTool({"xmllint", "--noout", "t.svg"}, "").code, 0);
}

}  // namespace
}  // namespace kynex::cli_test
