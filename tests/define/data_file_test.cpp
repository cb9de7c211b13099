// The data-file reader without a screen: what a file holds, or which line
// makes it unusable and why; positions 4 and 5 on tagged lines after the
// eighteen a three-position reader reads.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include "define/data_file.h"
#include "tests/support/files.h"

namespace kynex::define {
namespace {

// The case number comes first, then x, y and angle of positions 1 to 3, so the y of position 2 is
// the sixth entry, 3.0285. A question mark with six blanks is an entry left blank.
const std::vector<std::string> kFourBar = {
    "1",      "1.9131", "2.9261", "37.252", "1.5228", "3.0285", "33.674", "0.8231",  "2.8977",
    "30.893", "0",      "0",      "4",      "0",      "1",      "1",      "?      ", "?      "};

// The size is a member apart from the text, so it has to be set along with it.
TextFileData Data(const std::string& text) {
  TextFileData d;
  d.data = text;
  d.size = text.size();
  return d;
}

// Gives one line such as "position 4","0.5","2.7","25" ended by CR LF. Nothing is escaped, so the
// arguments must not contain double quotes.
std::string Tagged(const std::string& tag, const std::string& x, const std::string& y,
                   const std::string& a) {
  return "\"" + tag + "\",\"" + x + "\",\"" + y + "\",\"" + a + "\"\r\n";
}

TEST(DataFile, PositionsFourAndFiveOnTaggedLines) {
  const std::string three = test::DataFile(kFourBar);
  const DataFileReading r = ParseDataFile(Data(three + Tagged("position 4", "0.5", "2.7", "25") +
                                               Tagged("position 5", "-.25", "3", "20.5")));
  // This has to be an ASSERT, since the lines below dereference the problem.
  ASSERT_TRUE(r.problem) << r.why;
  EXPECT_EQ(r.problem->caseNumber, 1);
  // Texts are padded with blanks to the seven characters of a field: the six of "1.9131" get one
  // blank. The case number is kept apart, so texts[0] is the file's second entry.
  EXPECT_EQ(r.problem->texts[0], "1.9131 ");
  ASSERT_EQ(r.problem->morePositions.size(), 2u);
  // The list counts from 0, so position 4 is at index 0 and position 5 at index 1. The entries
  // stay as written apart from the padding: "-.25" gains no zero.
  EXPECT_EQ(r.problem->morePositions[0],
            (std::array<std::string, 3>{"0.5    ", "2.7    ", "25     "}));
  EXPECT_EQ(r.problem->morePositions[1],
            (std::array<std::string, 3>{"-.25   ", "3      ", "20.5   "}));
  // What is written reads back the same, and its first 18 lines are the
  // three-position file's own.
  const std::string written = DataFileText(*r.problem);
  const DataFileReading back = ParseDataFile(Data(written));
  ASSERT_TRUE(back.problem);
  EXPECT_EQ(back.problem->morePositions, r.problem->morePositions);
  // With its extra positions cleared, the copy is written as a plain three-position file. The full
  // text must begin with exactly those bytes, so tagged lines may only be appended.
  DataFileProblem plain = *r.problem;
  plain.morePositions.clear();
  EXPECT_EQ(written.substr(0, DataFileText(plain).size()), DataFileText(plain));
}

TEST(DataFile, WhatMakesAFileUnusable) {
  const std::string three = test::DataFile(kFourBar);
  const struct {
    std::string text;
    std::string why;
  } cases[] = {
      // An untagged line after the eighteen is refused as it always was.
      {three + "\"1\"\r\n", "line 19: A problem has 18 lines; this file goes on."},
      {three + "\r\n", "line 19: A problem has 18 lines; this file goes on."},
      {three + Tagged("position 6", "1", "2", "3"),
       "line 19: A problem has 18 lines; this file goes on."},
      {three + Tagged("position 5", "1", "2", "3"),
       "line 19: This line is tagged position 5 where position 4 belongs; positions 4 and 5 "
       "come once each, in order."},
      {three + Tagged("position 4", "1", "2", "3") + Tagged("position 4", "1", "2", "3"),
       "line 20: This line is tagged position 4 where position 5 belongs; positions 4 and 5 "
       "come once each, in order."},
      {three + Tagged("position 4", "1", "2", "3") + Tagged("position 5", "1", "2", "3") +
           Tagged("position 5", "1", "2", "3"),
       "line 21: This line is tagged position 5 after position 5; positions 4 and 5 come once "
       "each, in order."},
      {three + "\"position 4\",\"1\",\"2\"\r\n",
       "line 19 (position 4): This line is not the tag and three items in double quotes."},
      {three + Tagged("position 4", "1", "?      ", "3"),
       "line 19 (position 4 y): This entry is blank."},
      {three + Tagged("position 4", "1", "2", "1234.5678"),
       "line 19 (position 4 angle): This entry is longer than its field."},
      {three + Tagged("position 4", "1-2", "2", "3"),
       "line 19 (position 4 x): This entry has a minus sign in the wrong place."},
      // A field of the eighteen is judged before the tagged lines.
      {test::DataFile({"1", "?      "}),
       "line 3: The file ends before this line; a problem has 18 lines."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const DataFileReading r = ParseDataFile(Data(c.text));
    EXPECT_FALSE(r.problem);
    EXPECT_EQ(r.trouble, DataFileTrouble::NotInFormat);
    // The whole sentence is compared, so rewording a message in the reader means changing it here
    // as well.
    EXPECT_EQ(r.why, c.why);
  }
}

// A huge file is named as too large, without being read: a sparse file of
// 2 GB costs nothing to make and nothing to refuse.
TEST(DataFile, AHugeFileIsTooLarge) {
  // The file names below are relative, so this object comes before the file is made and lives
  // until the last read.
  test::WorkingFolder here;
  const int fd = ::open("huge.kyx", O_CREAT | O_WRONLY, 0644);
  ASSERT_GE(fd, 0);
  // Growing the empty file by ftruncate writes no data. The size is 2 to the 31st, one more than a
  // signed 32-bit integer holds, so a size kept in such a type would not come out as this number.
  ASSERT_EQ(::ftruncate(fd, 2147483648LL), 0);
  ::close(fd);
  const DataFileReading r = ReadDataFile("huge.kyx");
  EXPECT_FALSE(r.problem);
  EXPECT_EQ(r.trouble, DataFileTrouble::NotInFormat);
  EXPECT_EQ(r.why,
            "The file is too large for a problem data file: 2147483648 bytes (at most 1048576).");
  // The line for the user is made of what the trouble means, the file's name and then the reason.
  EXPECT_EQ(DataFileTroubleLine(r, "huge.kyx"),
            "This file is not a problem data file; nothing was loaded: huge.kyx: The file is too "
            "large for a problem data file: 2147483648 bytes (at most 1048576).");
  // A file that is not there is a different trouble from one whose contents are refused.
  EXPECT_EQ(ReadDataFile("missing.kyx").trouble, DataFileTrouble::CannotOpen);
}

TEST(DataFile, TheRecordGetsTheFieldsItsCaseShows) {
  const DataFileReading r =
      ParseDataFile(Data(test::DataFile(kFourBar) + Tagged("position 4", "0.5", "2.7", "25")));
  ASSERT_TRUE(r.problem);
  SharedState st;
  // A leftover from an earlier problem: the file gives only position 4, so loading it must empty
  // this text, or the old value would pass for a fifth position.
  st.morePositionText[5][kX] = "9";
  PutIntoRecord(*r.problem, st);
  EXPECT_EQ(st.caseNumber, 1);
  EXPECT_EQ(st.bodyText[2][kY], "3.0285 ");
  // The expected text is one blank longer than the file's own entry, which tells the record's text
  // from one copied out of the file.
  EXPECT_EQ(st.rightSliderValueText, "?       ") << "the four-bar shows no slider value";
  // In the record these texts are indexed by the position's number, 4 or 5, unlike the list in the
  // parsed problem, which starts at 0.
  EXPECT_EQ(st.morePositionText[4][kAngle], "25     ");
  EXPECT_EQ(st.morePositionText[5][kX], "") << "a position the file does not give";
  EXPECT_TRUE(MorePositionGiven(st, 4));
  EXPECT_FALSE(MorePositionGiven(st, 5));
  // Only positions that are given are listed, so the emptied fifth one does not count.
  EXPECT_EQ(MorePositionsOf(st).size(), 1u);
}

}  // namespace
}  // namespace kynex::define
