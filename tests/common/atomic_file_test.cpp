// Files written through a temporary: the target is the old file or the new
// one, never a part; only the writer's own temporary is ever removed.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "common/atomic_file.h"
#include "tests/support/files.h"

namespace kynex {
namespace {

namespace fs = std::filesystem;
using test::ReadWholeFile;
using test::WriteWholeFile;

// Exercises AtomicFile and WriteFileAtomically on real files: commit, abandonment, failure, a
// killed writer, and targets that are pipes, links or unwritable. New text goes first to a
// temporary whose name starts with ".kynex-", and the target changes at Commit. The tests
// therefore look at two things after each step, the target's contents and the number of
// temporaries left in the working folder.
struct AtomicFileTest : ::testing::Test {
  test::WorkingFolder here;
};

// The temporaries of ours in the working folder.
int Temporaries() {
  int n = 0;
  // Searching backwards from position 0 can match only at the start of the name, so this is a
  // prefix test.
  for (const auto& e : fs::directory_iterator("."))
    if (e.path().filename().string().rfind(".kynex-", 0) == 0) ++n;
  return n;
}

void Put(AtomicFile& f, const std::string& text) {
  ASSERT_TRUE(f.ok()) << f.error();
  ASSERT_EQ(std::fwrite(text.data(), 1, text.size(), f.stream()), text.size());
  // Flushing moves the text out of the stream's buffer and into the file, so a target that still
  // reads as old is not merely waiting for buffered bytes.
  std::fflush(f.stream());
}

TEST_F(AtomicFileTest, TheTargetChangesOnlyWhenTheWholeFileIsCommitted) {
  WriteWholeFile("t.csv", "old");
  {
    // The inner block ends the writer's life before the temporaries are counted below.
    AtomicFile f("t.csv");
    Put(f, "new contents");
    EXPECT_EQ(ReadWholeFile("t.csv"), "old") << "nothing shows before the commit";
    EXPECT_EQ(Temporaries(), 1);
    ASSERT_TRUE(f.Commit()) << f.error();
  }
  EXPECT_EQ(ReadWholeFile("t.csv"), "new contents");
  EXPECT_EQ(Temporaries(), 0);

  // A writer that gives up, or whose contents failed, leaves the target.
  {
    AtomicFile f("t.csv");
    Put(f, "half");
    f.Abandon();
  }
  {
    AtomicFile f("t.csv");
    Put(f, "broken");
    f.Fail("the encoder stopped");
    EXPECT_FALSE(f.Commit());
    EXPECT_EQ(f.error(), "the encoder stopped");
  }
  {
    // Neither Commit nor Abandon is called here, so the destructor alone has to discard the
    // temporary.
    AtomicFile f("t.csv");
    Put(f, "never committed");
  }
  EXPECT_EQ(ReadWholeFile("t.csv"), "new contents");
  EXPECT_EQ(Temporaries(), 0);
}

TEST_F(AtomicFileTest, AKilledWriterLeavesTheOldFileAndTheNextWriteClearsItsTemporary) {
  WriteWholeFile("map.csv", "old");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    AtomicFile f("map.csv");
    std::fputs("x,y,verdict\n0,0,works\n", f.stream());
    // Without the flush the kill would lose the buffered text. SIGKILL cannot be caught, so no
    // destructor runs and the temporary stays behind.
    std::fflush(f.stream());
    ::kill(::getpid(), SIGKILL);
    ::_exit(0);
  }
  int status = 0;
  // Waiting also reaps the child; until then its process id would still exist and the writer would
  // not count as gone.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(ReadWholeFile("map.csv"), "old");
  EXPECT_EQ(Temporaries(), 1) << "the killed writer's temporary";
  std::string why;
  // The target differs from the killed writer's, which shows that the clearing is not tied to one
  // file name.
  ASSERT_TRUE(WriteFileAtomically("other.csv", "a", why)) << why;
  EXPECT_EQ(Temporaries(), 0) << "its process is gone, so the next write removes it";
}

TEST_F(AtomicFileTest, APipeIsWrittenAsItIsAndStaysAPipe) {
  ASSERT_EQ(::mkfifo("pipe", 0600), 0);
  std::string received;
  // Opening a pipe blocks until its other end is open too, so reader and writer have to run at the
  // same time.
  std::thread reader([&received] { received = ReadWholeFile("pipe"); });
  std::string why;
  EXPECT_TRUE(WriteFileAtomically("pipe", "through the pipe", why)) << why;
  reader.join();
  EXPECT_EQ(received, "through the pipe");
  struct stat sb;
  // Renaming a temporary over the pipe would have left a regular file under this name.
  ASSERT_EQ(::lstat("pipe", &sb), 0);
  EXPECT_TRUE(S_ISFIFO(sb.st_mode));
  EXPECT_EQ(Temporaries(), 0);
}

TEST_F(AtomicFileTest, ALinkStaysALinkAndTheFileItNamesIsReplaced) {
  fs::create_directory("real");
  WriteWholeFile("real/out.svg", "old");
  ::chmod("real/out.svg", 0640);
  fs::create_symlink("real/out.svg", "link.svg");
  std::string why;
  ASSERT_TRUE(WriteFileAtomically("link.svg", "new", why)) << why;
  EXPECT_TRUE(fs::is_symlink("link.svg"));
  EXPECT_EQ(ReadWholeFile("real/out.svg"), "new");
  // Mode 0640 is read and write for the owner and read for the group.
  EXPECT_EQ(fs::status("real/out.svg").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read)
      << "a replaced file keeps its permissions";
}

TEST_F(AtomicFileTest, AFolderThatCannotHoldTheFileIsSaidInOneLine) {
  WriteWholeFile("plain", "a file, not a folder");
  std::string why;
  EXPECT_FALSE(WriteFileAtomically("plain/out.png", "x", why));
  EXPECT_EQ(why, "cannot write plain/out.png: Not a directory");
  // This device accepts being opened but refuses the data, so the error comes from writing and not
  // from opening.
  EXPECT_FALSE(WriteFileAtomically("/dev/full", "x", why));
  EXPECT_EQ(why, "cannot write /dev/full: No space left on device");
  EXPECT_TRUE(fs::exists("/dev/full"));
}

}  // namespace
}  // namespace kynex
