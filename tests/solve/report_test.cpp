// The results report: what it stores and where it shows it, for crank and
// slider sides, against linkages built in the test.
#include <gtest/gtest.h>

#include "common/console.h"
#include "tests/solve/solve_problems.h"
#include "tests/support/screen_text.h"

namespace kynex::solvetest {
namespace {

const test::ColourLegend kReportColours = {{'L', {3, 0}}, {'N', {2, 0}}};

std::string Shown(const char* picture, double value) {
  return Console::FormatPicture(picture, value);
}

// Labels are checked up to their last letter: the numbers are printed over
// their trailing blanks.
void ExpectText(const test::Shot& s, int row, int col, const std::string& text, int fg) {
  EXPECT_TRUE(test::ShowsInColours(s, row, col, text, fg, 0));
}

// The coupler's block, rows 18 to 22 from column 26, as one piece of
// screen: its length and its angle in each position, worked out from the
// pins the test placed. The labels are cyan, the numbers green.
void ExpectCoupler(const test::Shot& s, const std::array<Vec, 4>& left,
                   const std::array<Vec, 4>& right) {
  std::string block = "Conecting link length " + Shown("##.###", Distance(left[1], right[1])) +
                      "\nBody      Link Angle                  ";
  const char* labels[] = {"Pos #1  ", "    #2  ", "    #3  "};
  for (int i = 1; i <= 3; ++i)
    block += std::string("\n") + labels[i - 1] +
             Shown("####.###", Direction(left[i], right[i]) / kDegree);  // negative angles kept
  EXPECT_TRUE(test::ScreenShows(s.rows, 18, 26, block));
  EXPECT_TRUE(test::ColoursShow(s, 18, 26, R"(
LLLLLLLLLLLLLLLLLLLLL NNNNNN
LLLLLLLLLLLLLLLLLLLL
LLLLLL  NNNNNNNN
LLLLLL  NNNNNNNN
LLLLLL  NNNNNNNN)",
                                kReportColours));
  ExpectText(s, 23, 1, "Hit any key to continue", 3);
}

// Case 1. The left pin lies straight below its pivot in position 1.
TEST(ReportTest, CrankSidesShowLengthsAnglesAndPins) {
  Problem p;
  p.caseNumber = 1;
  const Vec pivot{1, 4}, leftInBody{1, -1}, rightInBody{4, 1};
  const double leftAngles[3] = {-90, -40, -10};
  const double bodyAngles[3] = {0, 30, 70};
  for (int i = 1; i <= 3; ++i) {
    const Vec pin = pivot + 3 * Unit(leftAngles[i - 1]);
    p.poses[i] = {pin - Rotate(leftInBody, bodyAngles[i - 1]), bodyAngles[i - 1]};
  }
  p.leftPivot = pivot;
  p.rightPivot = PivotFor(p, rightInBody);
  std::array<Vec, 4> left{}, right{};
  for (int i = 1; i <= 3; ++i) {
    left[i] = Place(p.poses[i], leftInBody);
    right[i] = Place(p.poses[i], rightInBody);
  }

  const ScriptRun run = RunSolver(p, "shot report\nkey a\nshot after\n");
  ASSERT_TRUE(Reached(run, kStageAnimate12)) << run.error;
  // Rows 12 to 16 as the report shows them: each side's length, its
  // heading and a row of angle and pin for each position.
  std::array<std::string, 5> rows;
  rows.fill(std::string(80, ' '));
  auto put = [&rows](int row, int col, const std::string& text) {
    rows[row - 12].replace(col - 1, text.size(), text);
  };
  put(12, 1, "Left link length");
  put(12, 19, Shown("##.###", 3));
  put(12, 40, "Right link length");
  put(12, 58, Shown("##.###", Distance(right[2], p.rightPivot)));
  put(13, 1, "Body    Angle   X-Coord  Y-Coord");
  put(13, 40, "Body    Angle   X-Coord  Y-Coord");
  const char* labels[] = {"Pos #1", "    #2", "    #3"};
  for (int i = 1; i <= 3; ++i) {
    put(13 + i, 1, labels[i - 1]);
    put(13 + i, 8, Shown("####.#", leftAngles[i - 1]));
    put(13 + i, 17, Shown("###.###", left[i].x));
    put(13 + i, 26, Shown("###.###", left[i].y));
    put(13 + i, 40, labels[i - 1]);
    put(13 + i, 47, Shown("####.#", Direction(p.rightPivot, right[i]) / kDegree));
    put(13 + i, 56, Shown("###.###", right[i].x));
    put(13 + i, 65, Shown("###.###", right[i].y));
  }
  const test::Shot& s = run.shots.at("report");
  EXPECT_TRUE(test::ScreenShows(
      s.rows, 12, 1, rows[0] + "\n" + rows[1] + "\n" + rows[2] + "\n" + rows[3] + "\n" + rows[4]));
  EXPECT_EQ(s.text(14, 8, 6), " -90.0");
  // Labels (L) in cyan, numbers (N) in green, all on black.
  EXPECT_TRUE(test::ColoursShow(s, 12, 1, R"(
LLLLLLLLLLLLLLLL  NNNNNN               LLLLLLLLLLLLLLLLL NNNNNN
LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLL       LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLL
LLLLLL NNNNNN   NNNNNNN  NNNNNNN       LLLLLL NNNNNN   NNNNNNN  NNNNNNN
LLLLLL NNNNNN   NNNNNNN  NNNNNNN       LLLLLL NNNNNN   NNNNNNN  NNNNNNN
LLLLLL NNNNNN   NNNNNNN  NNNNNNN       LLLLLL NNNNNN   NNNNNNN  NNNNNNN)",
                                kReportColours));
  ExpectCoupler(s, left, right);
  EXPECT_EQ(run.shots.at("after").text(23, 1, 23), "     please wait       ");

  EXPECT_NEAR(run.st.leftLinkLength, 3, 1e-6);
  for (int i = 1; i <= 3; ++i)
    EXPECT_NEAR(run.st.leftLinkAngle[i], leftAngles[i - 1] * kDegree, 1e-6);
}

// The same linkage in units a thousand times smaller: the pins no longer fit
// their pictures, yet every number keeps its columns and the blanks between
// them.
TEST(ReportTest, NumbersTooWideForTheirColumnsKeepThemApart) {
  Problem p;
  p.caseNumber = 1;
  const double k = 1000;
  const Vec pivot{1 * k, 4 * k}, leftInBody{1 * k, -1 * k}, rightInBody{4 * k, 1 * k};
  const double leftAngles[3] = {-90, -40, -10};
  const double bodyAngles[3] = {0, 30, 70};
  for (int i = 1; i <= 3; ++i) {
    const Vec pin = pivot + 3 * k * Unit(leftAngles[i - 1]);
    p.poses[i] = {pin - Rotate(leftInBody, bodyAngles[i - 1]), bodyAngles[i - 1]};
  }
  p.leftPivot = pivot;
  p.rightPivot = PivotFor(p, rightInBody);
  const ScriptRun run = RunSolver(p, "shot report\nkey a\n");
  ASSERT_TRUE(Reached(run, kStageAnimate12)) << run.error;
  const test::Shot& s = run.shots.at("report");
  EXPECT_EQ(s.text(12, 19, 6), "3000.0");  // ##.###: one decimal less
  for (int row = 14; row <= 16; ++row) {
    for (int side : {0, 39}) {
      SCOPED_TRACE("row " + std::to_string(row) + " side " + std::to_string(side));
      EXPECT_EQ(s.text(row, side + 14, 3), "   ");  // between the angle and X
      EXPECT_EQ(s.text(row, side + 24, 2), "  ");   // between X and Y
      EXPECT_EQ(s.text(row, side + 33, 1), " ");    // after Y
      const std::string x = s.text(row, side + 17, 7), y = s.text(row, side + 26, 7);
      for (const std::string& number : {x, y}) {
        EXPECT_EQ(number.find('%'), std::string::npos) << number;
        EXPECT_NE(number.back(), ' ') << number;
      }
    }
    const Vec pin = pivot + 3 * k * Unit(leftAngles[row - 14]);
    // Hand-rounded to the width of ###.###: one decimal less than the picture.
    char expected[32];
    std::snprintf(expected, sizeof expected, "%7.2f", pin.x);
    EXPECT_EQ(s.text(row, 17, 7), expected);
  }
}

// Case 2 with the right pin moving down and to the left from position 1 to
// 2: the guide is stored pointing that way and shown as a direction
// between 0 and 180 degrees.
TEST(ReportTest, SliderGuidePointingDownLeftIsShownPlus180) {
  const Vec sliderInBody{-1, 0.5}, crankInBody{1, 2};
  Problem p;
  p.caseNumber = 2;
  p.poses = PosesAlongGuide(sliderInBody, {6, 1}, 45, {0, -3, 2}, {0, 30, 70});
  p.rightType = "1";
  p.rightValue = "45";
  p.leftPivot = PivotFor(p, crankInBody);
  std::array<Vec, 4> left{}, right{};
  for (int i = 1; i <= 3; ++i) {
    left[i] = Place(p.poses[i], crankInBody);
    right[i] = Place(p.poses[i], sliderInBody);
  }
  const ScriptRun run = RunSolver(p, "shot report\nkey a\n");
  ASSERT_TRUE(Reached(run, kStageAnimate12)) << run.error;
  const test::Shot& s = run.shots.at("report");
  ExpectText(s, 12, 40, "Right Slider Angle", 3);
  ExpectText(s, 12, 60, "  45.000", 2);
  ExpectText(s, 13, 40, "Slider Position X-Coord  Y-Coord", 3);
  ExpectText(s, 14, 47, "    #1", 3);
  ExpectText(s, 15, 47, "    #2", 3);
  ExpectText(s, 16, 47, "    #3", 3);
  for (int i = 1; i <= 3; ++i) {
    ExpectText(s, 13 + i, 56, Shown("###.###", right[i].x), 2);
    ExpectText(s, 13 + i, 65, Shown("###.###", right[i].y), 2);
  }
  ExpectText(s, 12, 1, "Left link length", 3);
  ExpectCoupler(s, left, right);
  // The stored direction keeps its sign.
  EXPECT_NEAR(run.st.rightGuideAngle, -135 * kDegree, 1e-6);
}

// Case 4, the body only moving along the negative x axis: both guides lie
// along it, are stored as +pi and shown as 180.000. The residuals vanish at
// the guesses, so the pins are the guesses themselves.
TEST(ReportTest, GuidesAlongTheNegativeXAxisShow180) {
  Problem p;
  p.caseNumber = 4;
  p.poses = {Pose{}, Pose{{10, 0}, 0}, Pose{{6, 0}, 0}, Pose{{3, 0}, 0}};
  p.leftType = "2";
  p.leftValue = "1";
  p.rightType = "3";
  p.rightValue = "-1";
  const ScriptRun run = RunSolver(p, "type 2\nkey Right\ntype 4\nkey F1\nshot report\nkey a\n");
  ASSERT_TRUE(Reached(run, kStageAnimate12)) << run.error;
  EXPECT_EQ(run.st.leftMovingPoint[2], 2);
  EXPECT_EQ(run.st.rightMovingPoint[1], 4);
  EXPECT_EQ(run.st.leftGuideAngle, run.st.pi);
  EXPECT_EQ(run.st.rightGuideAngle, run.st.pi);

  // The pins (1, 2) and (4, -1) move by 0, -4 and -7 along x; the coupler
  // between them is sqrt(18) long at -45 degrees. The left position labels
  // start at column 8; the guess screen's key line was blanked when the
  // solve began.
  const test::Shot& s = run.shots.at("report");
  EXPECT_TRUE(test::ScreenShows(s.rows, 12, 1, 79, R"(
Left Slider Angle  180.000             Right Slider Angle   180.000
Slider Position X-Coord  Y-Coord       Slider Position X-Coord  Y-Coord
           #1     1.000    2.000                  #1     4.000   -1.000
           #2    -3.000    2.000                  #2     0.000   -1.000
           #3    -6.000    2.000                  #3    -3.000   -1.000

                         Conecting link length  4.243
                         Body      Link Angle
                         Pos #1   -45.000
                             #2   -45.000
                             #3   -45.000
Hit any key to continue)"));
  // Labels (L) in cyan, numbers (N) in green, all on black.
  EXPECT_TRUE(test::ColoursShow(s, 12, 1, R"(
LLLLLLLLLLLLLLLLL NNNNNNNN             LLLLLLLLLLLLLLLLLL  NNNNNNNN
LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLL       LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLL
       LLLLLL   NNNNNNN  NNNNNNN              LLLLLL   NNNNNNN  NNNNNNN
       LLLLLL   NNNNNNN  NNNNNNN              LLLLLL   NNNNNNN  NNNNNNN
       LLLLLL   NNNNNNN  NNNNNNN              LLLLLL   NNNNNNN  NNNNNNN

                         LLLLLLLLLLLLLLLLLLLLL NNNNNN
                         LLLLLLLLLLLLLLLLLLLL
                         LLLLLL  NNNNNNNN
                         LLLLLL  NNNNNNNN
                         LLLLLL  NNNNNNNN
LLLLLLLLLLLLLLLLLLLLLLL
)",
                                kReportColours));
  // The guess fields stay above the report.
  EXPECT_EQ(s.text(10, 21, 7), "2      ");
  EXPECT_EQ(s.text(10, 41, 7), "4      ");
}

}  // namespace
}  // namespace kynex::solvetest
