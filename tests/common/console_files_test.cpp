// Sequential text files: exact bytes, round trips, atomic replacement.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/console.h"
#include "tests/support/consoles.h"
#include "tests/support/files.h"

namespace kynex {
namespace {

using test::ReadWholeFile;

// Exercises the console's numbered text files: the bytes written, the items read back, name
// matching, and saves that fail, stop or are killed. A save opens a number with OpenOutput, adds
// records and takes effect at Close; until then the data sits in a temporary beside the target.
// The tests use the inherited console, and start a second one or a child process where a save must
// end without Close. Each works with relative names in its own folder.
struct Files : ::testing::Test, test::HeadlessConsole {
  test::WorkingFolder folder;
};

TEST_F(Files, RecordsAreQuotedCommaSeparatedAndEndInCrLf) {
  ASSERT_TRUE(con.OpenOutput(2, "a.kyx"));
  ASSERT_TRUE(con.WriteRecord(2, {std::string("1.25   ")}));
  ASSERT_TRUE(con.WriteRecord(2, {std::string("x"), 2.5, -3.0}));
  ASSERT_TRUE(con.Close(2));
  // Text is quoted with its trailing blanks kept, while numbers go unquoted in their shortest
  // form, so -3.0 becomes -3.
  EXPECT_EQ(ReadWholeFile("a.kyx"), "\"1.25   \"\r\n\"x\",2.5,-3\r\n");
}

TEST_F(Files, ItemsReadBackWithTrailingBlanksFromLfOrCrLf) {
  std::ofstream("lf.kyx", std::ios::binary) << "\"1.25   \"\n\" \"\n\"x\",2.5\n";
  std::ofstream("crlf.kyx", std::ios::binary) << "\"1.25   \"\r\n\" \"\r\n\"x\",2.5\r\n";
  for (const char* name : {"lf.kyx", "crlf.kyx"}) {
    ASSERT_TRUE(con.OpenInput(1, name));
    EXPECT_EQ(con.ReadItem(1), "1.25   ") << name;
    EXPECT_EQ(con.ReadItem(1), " ") << name;
    // One line can hold several items: the third line gives "x" and then 2.5, which comes back as
    // text. After the last item the result is empty.
    EXPECT_EQ(con.ReadItem(1), "x") << name;
    EXPECT_EQ(con.ReadItem(1), "2.5") << name;
    EXPECT_EQ(con.ReadItem(1), std::nullopt) << name;
    con.Close(1);
  }
}

TEST_F(Files, BrokenRecordsGiveNothingInsteadOfAnItem) {
  std::ofstream("open.kyx", std::ios::binary) << "\"unterminated\r\n\"next\"\r\n";
  ASSERT_TRUE(con.OpenInput(1, "open.kyx"));
  // The missing quote is not made up for by running on into the next line.
  EXPECT_EQ(con.ReadItem(1), std::nullopt);
  // This item is properly quoted; its 5000 characters alone make it unacceptable.
  std::ofstream("huge.kyx", std::ios::binary) << "\"" << std::string(5000, '9') << "\"\r\n";
  ASSERT_TRUE(con.OpenInput(1, "huge.kyx"));
  EXPECT_EQ(con.ReadItem(1), std::nullopt);
}

TEST_F(Files, NamesAreFoundRegardlessOfLetterCase) {
  std::ofstream("HOOD.KYX", std::ios::binary) << "\"1\"\r\n";
  EXPECT_TRUE(con.OpenInput(1, "hood.kyx"));
  EXPECT_EQ(con.ReadItem(1), "1");
  EXPECT_FALSE(con.OpenInput(1, "other.kyx"));
  // The listing gives the name as it is spelled on disk, not as the pattern spells it.
  EXPECT_EQ(Console::MatchingFiles("*.kyx"), std::vector<std::string>{"HOOD.KYX"});
}

TEST_F(Files, AFailedWriteLeavesTheOldFileAndNoLeftovers) {
  std::ofstream("keep.kyx", std::ios::binary) << "\"old\"\r\n";
  con.SetWriteFailureAfter(5);
  ASSERT_TRUE(con.OpenOutput(2, "keep.kyx"));
  EXPECT_FALSE(con.WriteRecord(2, {std::string("a much longer new text")}));
  // Close reports the failure again, so a caller that ignored the result of WriteRecord still
  // learns that nothing was saved.
  EXPECT_FALSE(con.Close(2));
  EXPECT_EQ(ReadWholeFile("keep.kyx"), "\"old\"\r\n");
  int entries = 0;
  // Each existing entry adds one, so a total of 1 means that keep.kyx is alone and no temporary
  // was left.
  for (auto& e : std::filesystem::directory_iterator(".")) entries += e.exists();
  EXPECT_EQ(entries, 1);
}

TEST_F(Files, AnUnclosedWriteNeverReplacesTheFile) {
  std::ofstream("keep.kyx", std::ios::binary) << "\"old\"\r\n";
  {
    // This console is destroyed at the end of the block with its file still open, and that must
    // not count as a Close.
    test::HeadlessConsole other;
    ASSERT_TRUE(other.con.OpenOutput(2, "keep.kyx"));
    other.con.WriteRecord(2, {std::string("new")});
  }  // the program ended mid-write
  EXPECT_EQ(ReadWholeFile("keep.kyx"), "\"old\"\r\n");
}

TEST_F(Files, WritingIntoAReadOnlyFolderFailsCleanly) {
  // Permission bits do not stop root, so the open below would succeed and the check would fail.
  if (::geteuid() == 0) GTEST_SKIP() << "root writes anywhere";
  std::filesystem::create_directory("ro");
  std::filesystem::permissions(
      "ro", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  EXPECT_FALSE(con.OpenOutput(2, "ro/x.kyx"));
  std::filesystem::permissions("ro", std::filesystem::perms::owner_all);
}

// Names in the working folder that look like a save's temporary file.
std::vector<std::string> Temporaries() {
  // Matches "kynex-" anywhere in the name, which is wider than the program's own prefix, so that
  // look-alikes are listed too. The names are sorted because a folder is read in no fixed order.
  std::vector<std::string> found;
  for (auto& e : std::filesystem::directory_iterator(".")) {
    const std::string name = e.path().filename().string();
    if (name.find("kynex-") != std::string::npos) found.push_back(name);
  }
  std::sort(found.begin(), found.end());
  return found;
}

// A process that dies in the middle of a save, as a killed program would:
// its temporary file stays, under the name the program gives it.
TEST_F(Files, ASaveKilledHalfWayLeavesATemporaryTheNextSaveRemoves) {
  std::ofstream("keep.kyx", std::ios::binary) << "\"old\"\r\n";
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Never destroyed: the process just stops.
    auto* killed = new test::HeadlessConsole;
    // The child cannot use the test's assertions, so it passes the outcome on through its exit
    // status. Leaving by _exit skips the exit handlers and static destructors inherited from the
    // test program.
    const bool ok =
        killed->con.OpenOutput(2, "keep.kyx") && killed->con.WriteRecord(2, {std::string("half")});
    ::_exit(ok ? 0 : 1);
  }
  int status = 0;
  // The child must be reaped before the next save, since an unreaped process still holds its id.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const std::vector<std::string> left = Temporaries();
  ASSERT_EQ(left.size(), 1u);
  // The name carries the id of the writing process: for child 4242 it starts with ".kynex-4242-".
  EXPECT_EQ(left[0].rfind(".kynex-" + std::to_string(child) + "-", 0), 0u) << left[0];

  // Files of others, and the temporary of a save still running (this
  // process), are never touched.
  const std::string mine = ".kynex-" + std::to_string(::getpid()) + "-abcdef";
  // Each name misses in one way: the first belongs to a live process, the second has no number,
  // the third lacks the leading dot, and the last has a letter after its digit.
  for (const std::string& other : {mine, std::string(".kynex-notapid"),
                                   std::string("kynex-1-abcdef"), std::string(".kynex-1x-ab")})
    std::ofstream(other) << "x";
  ASSERT_TRUE(con.OpenOutput(2, "new.kyx"));
  ASSERT_TRUE(con.WriteRecord(2, {std::string("new")}));
  ASSERT_TRUE(con.Close(2));
  std::vector<std::string> kept = {mine, ".kynex-1x-ab", ".kynex-notapid", "kynex-1-abcdef"};
  // Where the first name sorts depends on the digits of the process id, so the expected list is
  // sorted instead of written in order.
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(Temporaries(), kept);
  EXPECT_EQ(ReadWholeFile("keep.kyx"), "\"old\"\r\n");
  EXPECT_EQ(ReadWholeFile("new.kyx"), "\"new\"\r\n");
}

TEST_F(Files, TheTemporaryOfASaveIntoAFolderLiesInThatFolder) {
  std::filesystem::create_directory("sub");
  ASSERT_TRUE(con.OpenOutput(2, "sub/x.kyx"));
  bool beside = false;
  // The folder is searched before Close, while the temporary still exists. Lying beside the target
  // keeps it on the same file system, which a rename requires.
  for (auto& e : std::filesystem::directory_iterator("sub"))
    beside |=
        e.path().filename().string().rfind(".kynex-" + std::to_string(::getpid()) + "-", 0) == 0;
  EXPECT_TRUE(beside);
  // Temporaries looks only at the working folder itself and does not descend into sub.
  EXPECT_TRUE(Temporaries().empty());
  ASSERT_TRUE(con.Close(2));
  EXPECT_TRUE(std::filesystem::exists("sub/x.kyx"));
}

// A file too large to be one of ours opens, but holds no items, so its
// reader reports it as not in the format rather than as missing.
TEST_F(Files, AFileOverAMegabyteOpensButGivesNoItems) {
  {
    std::ofstream big("big.kyx", std::ios::binary);
    big << "\"1\"\r\n";
    // With the 5 bytes of the first record the file is 1048591 bytes, 15 over a megabyte. The
    // small file below comes to 1048571, 5 under it, so the pair brackets the limit.
    big << std::string((1 << 20) + 10, ' ');
  }
  ASSERT_TRUE(con.OpenInput(1, "big.kyx"));
  // The valid first record is withheld as well; an oversized file is not read up to the limit.
  EXPECT_EQ(con.ReadItem(1), std::nullopt);
  EXPECT_EQ(con.ReadRecord(1), std::nullopt);
  con.Close(1);
  std::ofstream("small.kyx", std::ios::binary) << "\"1\"\r\n" << std::string((1 << 20) - 10, ' ');
  ASSERT_TRUE(con.OpenInput(1, "small.kyx"));
  EXPECT_EQ(con.ReadItem(1), "1");
}

TEST_F(Files, ListFilesPrintsTheMatchingNamesFromTheCursor) {
  for (const char* n : {"b.kyx", "A.KYX", "c.txt"}) std::ofstream(n) << "x";
  con.Locate(10, 1);
  con.ListFiles("*.kyx");
  std::string row;
  for (int c = 1; c <= 30; ++c) row += static_cast<char>(con.ReadCell(10, c));
  // Each name is padded to 20 columns, so the second starts at column 21. A.KYX matches despite
  // its capitals, and c.txt is left out.
  EXPECT_EQ(row, "A.KYX               b.kyx     ");
  // The listing ends its row, leaving the cursor on the line after row 10.
  EXPECT_EQ(con.cursorRow(), 11);
}

}  // namespace
}  // namespace kynex
