// The two refused inputs and the conversion of the field texts to numbers.
#include <gtest/gtest.h>

#include "tests/define/define_runs.h"

namespace kynex {
namespace {

using define_test::StepOnly;
using test::ScreenShows;

// The two refusal screens, whole: the explanation from the top, the key on
// row 23.
const std::string kEqualAngles = R"(
The angle of the body in position #2 or #3 matches that of position #1.
This is a special case of the Kynex synthesis problem. As it turns out
the fact that the body angles are the same DEFINES what the angle
of the slider guide must be. You can not specify this angle.

Please change the values of the slider types to either 2 or 3.
This will allow you to specify either the x or y coordinate of
the first slider position.














 Hit any key to continue
)";
// The four lines of text and the 18 blank lines under them put the prompt on row 23 (4 + 18 + 1);
// the line break right after the opening parenthesis is not a row. A text line added or removed
// needs one blank line fewer or more, or the prompt no longer matches the screen.
const std::string kVertical = R"(
The numerical analysis will fail if the specified guide angle is
plus or minus 90 degrees. This will be fixed in the next version
of the program. Meanwhile you must rotate the problem 90 degrees
(i.e. put the guide at zero degrees) and try it again...


















 Hit any key to continue
)";

// One filled-in form, held as the texts a user would type, because the check works on the field
// texts before any conversion. Blanks after a number, as in "45.00  ", are therefore part of the
// input under test.
struct Problem {
  int caseNumber;
  std::array<const char*, 3> angles;
  const char* leftType;
  const char* leftValue;
  const char* rightType;
  const char* rightValue;
};

// Fills the form's texts from the problem. The angles count from 0 in the problem but from 1 in
// the state, hence the i - 1.
void Prepare(Context& ctx, const Problem& p) {
  SharedState& st = ctx.st;
  st.caseNumber = static_cast<int16>(p.caseNumber);
  for (int i = 1; i <= 3; ++i) st.bodyText[i][kAngle] = p.angles[i - 1];
  st.leftSliderTypeText = p.leftType;
  st.leftSliderValueText = p.leftValue;
  st.rightSliderTypeText = p.rightType;
  st.rightSliderValueText = p.rightValue;
  // Row 13, column 5 is a start value that differs from the place a refusal sets (row 6, column
  // 20), so the test can tell a moved cursor from an untouched one.
  st.cursorRow = st.lastRow = 13;
  st.cursorCol = st.lastCol = 5;
}

// Runs the check once per row of the table. A shot is taken only when the program asks for a key,
// so the number of shots equals the number of refusal screens shown, and an accepted problem
// leaves none.
TEST(SpecialCases, RefusalsByCaseSliderTypeAndAngles) {
  struct Row {
    const char* what;
    Problem problem;
    // Empty when the problem has to pass.
    std::vector<std::string> screens;  // in order
  };
  // Case 2 has its slider on the right, case 3 on the left, case 4 on both sides. Only a slider of
  // type 1, whose value is the guide angle, can be refused; in case 4 one such slider is enough.
  // Position 1 is compared with 2 and with 3 by whole turns: 370 - 10 = 360 is equal, 180 - 0 is
  // not. The comparison has to absorb the rounding in .1 and 360.1 yet keep 360.001 apart from 0.
  const Row table[] = {
      {"case 1 has no slider", {1, {"45", "45", "45"}, "1", "90", "1", "90"}, {}},
      {"case 2, equal angles, type 2", {2, {"0", "0", "30"}, "1", "", "2", "1"}, {}},
      {"case 2, equal angles, type 3", {2, {"0", "0", "30"}, "1", "", "3", "1"}, {}},
      {"case 2, equal angles, type 1", {2, {"0", "0", "30"}, "1", "", "1", "10"}, {kEqualAngles}},
      {"45 and 45.00 are equal",
       {2, {"45     ", "10", "45.00  "}, "1", "", "1", "10"},
       {kEqualAngles}},
      // A full turn more or less is the same body angle.
      {"0, 360, 720", {2, {"0", "360", "720"}, "1", "", "1", "10"}, {kEqualAngles}},
      {"10, 370, -350", {4, {"10", "370", "-350"}, "1", "5", "2", "3"}, {kEqualAngles}},
      {"position 3 a turn back", {3, {"30", "45", "-330"}, "1", "5", "1", "5"}, {kEqualAngles}},
      {"0.1 and 360.1", {2, {".1", "360.1", "30"}, "1", "", "1", "10"}, {kEqualAngles}},
      {"-0 and 0", {2, {"-0", "0", "30"}, "1", "", "1", "10"}, {kEqualAngles}},
      {"180 and -180", {2, {"180", "-180", "30"}, "1", "", "1", "10"}, {kEqualAngles}},
      {"half a turn is not equal", {2, {"0", "180", "540"}, "1", "", "1", "10"}, {}},
      {"a hair off a turn is not equal", {2, {"0", "360.001", "359.999"}, "1", "", "1", "10"}, {}},
      {"0, 360, 720 with type 2 passes", {2, {"0", "360", "720"}, "1", "", "2", "10"}, {}},
      {"positions 2 and 3 alike do not count", {2, {"10", "20", "20"}, "1", "", "1", "10"}, {}},
      {"the left slider of case 2 is not one", {2, {"0", "0", "30"}, "1", "90", "2", "1"}, {}},
      {"case 3, position 3 like 1", {3, {"10", "20", "10"}, "1", "5", "1", "5"}, {kEqualAngles}},
      {"case 2 at 90.0", {2, {"0", "10", "30"}, "1", "", "1", "90.0   "}, {kVertical}},
      {"case 2 at -90", {2, {"0", "10", "30"}, "1", "", "1", "-90    "}, {kVertical}},
      {"case 2 at 89.9", {2, {"0", "10", "30"}, "1", "", "1", "89.9   "}, {}},
      {"case 2 at 270", {2, {"0", "10", "30"}, "1", "", "1", "270    "}, {}},
      {"case 2 at 90 but given by X", {2, {"0", "10", "30"}, "1", "", "2", "90"}, {}},
      {"case 3 tests only the left", {3, {"0", "10", "30"}, "2", "90", "1", "90"}, {}},
      {"case 4 equal and left at 90",
       {4, {"5", "5", "30"}, "1", "90", "2", "3"},
       {kEqualAngles, kVertical}},
      {"case 4 both at 90: shown once", {4, {"0", "10", "30"}, "1", "90", "1", "-90"}, {kVertical}},
  };
  for (const Row& row : table) {
    const Problem p = row.problem;
    // The script holds one shot more than the two screens a problem can lead to, so an unexpected
    // third screen would show up in the count.
    const test::ScriptRun run = test::RunScript(
        "shot s1\nkey x\nshot s2\nkey x\nshot s3\n",
        StepOnly([p](Context& ctx) { Prepare(ctx, p); }, define::CheckSpecialCases));
    EXPECT_EQ(run.exitCode, 0) << row.what << run.error;
    const bool refused = !row.screens.empty();
    // The flag is 1 even when both screens were shown; it does not count them.
    EXPECT_EQ(run.st.specialCase, refused ? 1 : 0) << row.what;
    EXPECT_EQ(run.shots.size(), row.screens.size()) << row.what;
    // Bounded by both sizes because the expectation above does not stop the test: with a screen
    // missing, at() would throw for a shot that was never taken.
    for (std::size_t i = 0; i < row.screens.size() && i < run.shots.size(); ++i) {
      const test::Shot& s = run.shots.at("s" + std::to_string(i + 1));
      EXPECT_TRUE(ScreenShows(s.rows, 1, 1, 80, row.screens[i])) << row.what;
      EXPECT_EQ(s.cell(1, 1).fg, 11);
    }
    // A refusal sends the form back to body position #1 X.
    EXPECT_EQ(run.st.cursorRow, refused ? 6 : 13) << row.what;
    // The current and the last position move together; an accepted problem leaves all four values
    // as Prepare set them.
    EXPECT_EQ(run.st.cursorCol, refused ? 20 : 5) << row.what;
    EXPECT_EQ(run.st.lastRow, refused ? 6 : 13) << row.what;
    EXPECT_EQ(run.st.lastCol, refused ? 20 : 5) << row.what;
    if (refused) {
      // The prompt is 24 characters long and the wait text is shorter, so the blanks compared up
      // to column 27 prove that no end of the prompt is left over.
      EXPECT_EQ(run.last.text(23, 1, 27), "  please wait              ");
    }
  }
}

TEST(SpecialCases, TheScreensShowEveryLine) {
  // Meets both conditions through the left slider alone: angles 5 and 5 with type 1 bring the
  // first screen, its value 90 the second. The right slider, of type 2, adds nothing.
  const Problem p{4, {"5", "5", "30"}, "1", "90", "2", "3"};
  const test::ScriptRun run =
      test::RunScript("shot s1\nkey x\nshot s2\nkey x\n",
                      StepOnly([p](Context& ctx) { Prepare(ctx, p); }, define::CheckSpecialCases));
  // Each screen whole: the second shows nothing of the first.
  EXPECT_TRUE(ScreenShows(run.shots.at("s1").rows, 1, 1, 80, kEqualAngles));
  EXPECT_TRUE(ScreenShows(run.shots.at("s2").rows, 1, 1, 80, kVertical));
  // The explanation in light cyan.
  EXPECT_TRUE(test::ColoursShow(run.shots.at("s1"), 1, 1, R"(
CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCC
CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCC
CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCC
CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCC

CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCC
CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCC
CCCCCCCCCCCCCCCCCCCCCCCCCC)",
                                {{'C', {11, 0}}}));
}

// Puts a text in every field, runs the conversion and compares the numbers. Case 2 is chosen
// because fields it does not use must be converted too.
TEST(ConvertFields, EveryTextBecomesItsNumberWhateverTheCase) {
  const test::ScriptRun run =
      test::RunScript("", StepOnly(
                              [](Context& ctx) {
                                SharedState& st = ctx.st;
                                st.caseNumber = 2;
                                // Besides plain numbers, the rows hold a lone sign, a lone point,
                                // a number without a leading zero and one that ends in its point.
                                const char* body[3][3] = {{"1.25   ", "-2     ", "45     "},
                                                          {"-      ", ".      ", "-.5    "},
                                                          {"10.    ", "0.001  ", "-180   "}};
                                // The columns kX to kAngle count from 1 like the positions, so
                                // both indices drop by one for the local table.
                                for (int p = 1; p <= 3; ++p)
                                  for (int c = kX; c <= kAngle; ++c)
                                    st.bodyText[p][c] = body[p - 1][c - 1];
                                st.leftPivotXText = "3      ";
                                st.leftPivotYText = "-4.5   ";
                                st.rightPivotXText = "       ";  // not shown in case 2: blanks
                                st.rightPivotYText = "?       ";
                                st.leftSliderTypeText = " ";
                                st.leftSliderValueText = "       ";
                                st.rightSliderTypeText = "3";
                                st.rightSliderValueText = "7.5    ";
                                st.designData[3] = 99;  // stale numbers are overwritten
                              },
                              define::ConvertFields));
  const SharedState& st = run.st;
  // A text without a digit gives 0, so "-" and "." both do, while "-.5" gives -0.5. The comparison
  // is exact: "0.001" must become the same double as the literal here.
  const double body[3][3] = {{1.25, -2, 45}, {0, 0, -0.5}, {10, 0.001, -180}};
  for (int p = 1; p <= 3; ++p)
    for (int c = kX; c <= kAngle; ++c) EXPECT_EQ(st.bodyPose[p][c], body[p - 1][c - 1]);
  EXPECT_EQ(st.leftPivotX(), 3);
  EXPECT_EQ(st.leftPivotY(), -4.5);
  // Blanks and a question mark both become 0 rather than an error.
  EXPECT_EQ(st.rightPivotX(), 0);
  EXPECT_EQ(st.rightPivotY(), 0);
  // A blank type becomes 0, which is none of the types 1 to 3 used in the table above.
  EXPECT_EQ(st.leftSliderType(), 0);
  EXPECT_EQ(st.leftSliderValue(), 0);
  EXPECT_EQ(st.rightSliderType(), 3);
  EXPECT_EQ(st.rightSliderValue(), 7.5);
}

}  // namespace
}  // namespace kynex
