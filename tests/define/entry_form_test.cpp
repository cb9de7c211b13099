#include "define/entry_form.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "define/stage.h"
#include "tests/support/screen_text.h"
#include "tests/support/script_run.h"
#include "tests/support/shots.h"

namespace kynex::define {
namespace {

using test::RunOptions;
using test::RunScript;
using test::ScreenShows;
using test::ScriptRun;
using test::Shot;

// A text at its place with its colours.
struct Item {
  int row, col;
  std::string text;
  int fg, bg;
};

const char* kSelectLine = "     Select item using cursor keys, then enter desired values.        ";
const char* kAbortLine = "                         Hit ESC to abort                             ";
const char* kSaveLine = "     Hit the F1 key to save when finished with changes.               ";

// Distinct texts, so that the screen shows which text went where.
void FillTexts(SharedState& st) {
  for (int p = 1; p <= 3; ++p)
    for (int c = 1; c <= 3; ++c)
      st.bodyText[p][c] = std::to_string(p) + "." + std::to_string(c) + "    ";
  st.leftPivotXText = "-1     ";
  st.leftPivotYText = "-2     ";
  st.rightPivotXText = "3      ";
  st.rightPivotYText = "4.5    ";
  st.leftSliderTypeText = "3";
  st.rightSliderTypeText = "2";
  st.leftSliderValueText = "-7     ";
  st.rightSliderValueText = "8      ";
}

// Runs the form as the main flow does: the start's traps, then EditForm on
// the given case; `after` runs when the form returns.
ScriptRun RunForm(const std::string& script, int caseNumber,
                  std::function<void(SharedState&)> prepare = FillTexts,
                  std::function<void(Context&)> after = {}) {
  RunOptions options;
  options.firstStage = kStageDefine;
  options.stages = {{kStageDefine, [=](Context& ctx) {
                       InitialiseProblem(ctx);
                       ctx.st.caseNumber = static_cast<int16>(caseNumber);
                       ctx.st.previousCase = ctx.st.caseNumber;
                       if (prepare) prepare(ctx.st);
                       EditForm(ctx);
                       if (after) after(ctx);
                     }}};
  ScriptRun run = RunScript(script, options);
  EXPECT_EQ(run.error, "");
  return run;
}

std::vector<Item> UpperPart(int caseNumber, const char* description) {
  std::vector<Item> items = {
      {2, 5, "Linkage Case #", 7, 0},
      {2, 19, " " + std::to_string(caseNumber) + " ", 1, 11},
      {2, 23, description, 10, 0},
      {5, 5, "Body Position", 7, 0},
      {5, 20, "X Coords.", 7, 0},
      {5, 35, "Y Coords.", 7, 0},
      {5, 50, "Angle", 7, 0},
      {21, 1, kSelectLine, 13, 0},
      {22, 1, kAbortLine, 13, 0},
      {23, 1, kSaveLine, 13, 0},
      // The keys beyond the form's own, on a row it leaves blank.
      {24, 1, "     F2 map of a pivot or slider value    F3 positions 4 and 5    F4 search", 13, 0},
  };
  for (int p = 1; p <= 3; ++p) {
    items.push_back({5 + p, 12, "#" + std::to_string(p), 7, 0});
    for (int c = 1; c <= 3; ++c)
      items.push_back(
          {5 + p, 5 + 15 * c, std::to_string(p) + "." + std::to_string(c) + "    ", 1, 11});
  }
  return items;
}

const std::vector<Item> kLeftPivot = {{11, 5, "Left Fixed Pivot Point", 7, 0},
                                      {12, 5, "X Coords.", 7, 0},
                                      {12, 20, "Y Coords.", 7, 0},
                                      {13, 5, "-1     ", 1, 11},
                                      {13, 20, "-2     ", 1, 11}};
const std::vector<Item> kRightPivot = {{11, 35, "Right Fixed Pivot Point", 7, 0},
                                       {12, 35, "X Coords.", 7, 0},
                                       {12, 50, "Y Coords.", 7, 0},
                                       {13, 35, "3      ", 1, 11},
                                       {13, 50, "4.5    ", 1, 11}};
// Type 3 on the left, type 2 on the right.
const std::vector<Item> kLeftSlider = {
    {16, 5, "L Slider Type", 7, 0}, {16, 20, "3", 1, 11},         {18, 20, "-7     ", 1, 11},
    {17, 5, "Y Coord. of", 10, 0},  {18, 5, "1st slider", 10, 0}, {19, 5, "position", 10, 0}};
const std::vector<Item> kRightSlider = {
    {16, 35, "R Slider Type", 7, 0}, {16, 50, "2", 1, 11},          {18, 50, "8      ", 1, 11},
    {17, 35, "X Coord. of", 10, 0},  {18, 35, "1st slider", 10, 0}, {19, 35, "position", 10, 0}};

// A slider of type 1: its rod angle only; value as FillTexts gives it.
std::vector<Item> RodAngle(int col, const char* label, const std::string& value) {
  return {{16, col, label, 7, 0},
          {16, col + 15, "1", 1, 11},
          {18, col, "Rod Angle", 10, 0},
          {18, col + 15, value, 1, 11}};
}
const char* kDescriptions[5] = {"", "link - link - link style    ", "link - link - slider style  ",
                                "slider - link - link style  ", "slider - link - slider style"};

std::vector<Item> Join(std::vector<Item> a, const std::vector<Item>& b,
                       const std::vector<Item>& c) {
  a.insert(a.end(), b.begin(), b.end());
  a.insert(a.end(), c.begin(), c.end());
  return a;
}

// The whole screen must read as the items placed on blanks, and every item
// must carry its colours.
void ExpectScreen(const Shot& shot, const std::vector<Item>& items) {
  // The screen's text and a picture of its colours, a letter for each pair
  // of colours the items use.
  std::array<std::string, kRows> rows, colours;
  rows.fill(std::string(kCols, ' '));
  colours.fill(std::string(kCols, ' '));
  test::ColourLegend legend;
  auto letterFor = [&legend](int fg, int bg) {
    for (const auto& [letter, pair] : legend)
      if (pair == std::pair{fg, bg}) return letter;
    const char letter = static_cast<char>('A' + legend.size());
    legend[letter] = {fg, bg};
    return letter;
  };
  for (const Item& item : items) {
    const char letter = letterFor(item.fg, item.bg);
    rows[item.row - 1].replace(item.col - 1, item.text.size(), item.text);
    colours[item.row - 1].replace(item.col - 1, item.text.size(), item.text.size(), letter);
  }
  std::string text, picture;
  for (int r = 0; r < kRows; ++r) {
    text += rows[r] + (r + 1 < kRows ? "\n" : "");
    picture += colours[r] + (r + 1 < kRows ? "\n" : "");
  }
  EXPECT_TRUE(ScreenShows(shot.rows, 1, 1, "\n" + text));
  EXPECT_TRUE(test::ColoursShow(shot, 1, 1, "\n" + picture, legend));
}

// Cells that blink, as "row,col" of the first and the count.
std::vector<std::pair<int, int>> BlinkingCells(const Shot& shot) {
  std::vector<std::pair<int, int>> cells;
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kCols; ++c)
      if (shot.cell(r, c).blink) cells.emplace_back(r, c);
  return cells;
}

std::vector<std::pair<int, int>> FieldCells(int row, int col, int width) {
  std::vector<std::pair<int, int>> cells;
  for (int k = 0; k < width; ++k) cells.emplace_back(row, col + k);
  return cells;
}

TEST(EntryForm, LayoutOfEachCase) {
  const char* const* descriptions = kDescriptions;
  const std::vector<Item> lower[5] = {{},
                                      Join(kLeftPivot, kRightPivot, {}),
                                      Join(kLeftPivot, kRightSlider, {}),
                                      Join(kRightPivot, kLeftSlider, {}),
                                      Join(kLeftSlider, kRightSlider, {})};
  for (int c = 1; c <= 4; ++c) {
    SCOPED_TRACE("case " + std::to_string(c));
    const ScriptRun run = RunForm("shot form", c);
    const Shot& shot = run.shots.at("form");
    EXPECT_EQ(shot.mode, 0);
    ExpectScreen(shot, Join(UpperPart(c, descriptions[c]), lower[c], {}));
    // The form opens on body position #1 X, blinking blue on light cyan.
    EXPECT_EQ(BlinkingCells(shot), FieldCells(6, 20, 7));
    EXPECT_EQ(shot.cell(6, 20).fg, 1);
    EXPECT_EQ(shot.cell(6, 20).bg, 11);
  }
}

TEST(EntryForm, SliderTypeOneShowsOnlyRodAngle) {
  const ScriptRun run = RunForm("shot form", 4, [](SharedState& st) {
    FillTexts(st);
    st.leftSliderTypeText = "1";
    st.rightSliderTypeText = "1";
  });
  // Rows 17 and 19 stay blank: a rod angle needs no coordinate's words.
  ExpectScreen(run.shots.at("form"),
               Join(UpperPart(4, kDescriptions[4]), RodAngle(5, "L Slider Type", "-7     "),
                    RodAngle(35, "R Slider Type", "8      ")));
}

TEST(EntryForm, SwitchingCaseAndBackKeepsThePivotValues) {
  // Fill the four pivots of case 1, go up to the case field, switch to 2, then 1.
  const std::string script =
      "key Down\nkey KpDown\nkey Down\nkey Down\ntype 2\n"  // 13,20
      "key Left\ntype 1\nkey KpRight\nkey Right\ntype 3\nkey Right\ntype 4\n"
      "key Up\nkey KpUp\nkey Up\nkey Up\n"  // case field
      "type 2\nshot case2\ntype 1\nshot case1\nkey F1";
  const ScriptRun run = RunForm(script, 1, {});  // fields start as "?      "
  const Shot& two = run.shots.at("case2");
  EXPECT_EQ(two.text(2, 19, 32), " 2  link - link - slider style  ");
  // The left pivot kept, no right pivot in case 2 but the right slider.
  EXPECT_TRUE(ScreenShows(two.rows, 11, 1, 66, R"(
    Left Fixed Pivot Point
    X Coords.      Y Coords.
    1              2


                                  R Slider Type  1

                                  Rod Angle      ?
)"));
  EXPECT_EQ(BlinkingCells(two), FieldCells(2, 20, 1));
  const Shot& one = run.shots.at("case1");
  EXPECT_TRUE(ScreenShows(one.rows, 11, 1, 66, R"(
    Left Fixed Pivot Point        Right Fixed Pivot Point
    X Coords.      Y Coords.      X Coords.      Y Coords.
    1              2              3              4




)"));
  EXPECT_EQ(run.st.caseNumber, 1);
  EXPECT_EQ(run.st.previousCase, 1);
  EXPECT_EQ(run.st.leftPivotXText, "1      ");
  EXPECT_EQ(run.st.leftPivotYText, "2      ");
  EXPECT_EQ(run.st.rightPivotXText, "3      ");
  EXPECT_EQ(run.st.rightPivotYText, "4      ");
  EXPECT_EQ(run.st.f1Pressed, 1);
}

TEST(EntryForm, CaseFieldTakesOnlyOneToFour) {
  const ScriptRun run = RunForm("key Up\ntype 05a\nkey F5\nshot after\nkey F1", 3);
  // Still case 3's form, whole.
  ExpectScreen(run.shots.at("after"),
               Join(UpperPart(3, kDescriptions[3]), kRightPivot, kLeftSlider));
  EXPECT_EQ(run.st.caseNumber, 3);
}

TEST(EntryForm, SliderTypeChangeRedrawsFromStoredTexts) {
  // Case 2: overtype the left pivot X and the right slider value, then
  // change the right slider type: both come back as stored.
  const std::string script =
      "key Down\nkey Down\nkey Down\nkey Left\ntype 9\n"  // 13,5
      "key Down\nkey Down\ntype 55\nkey Up\n"             // 16,50 via 18,50
      "type 4\nshot refused\ntype 1\nshot rod\ntype 3\nshot ycoord\nkey F1";
  const ScriptRun run = RunForm(script, 2);
  // A type the form does not know changes nothing: what was typed stays.
  const std::vector<Item> upper = UpperPart(2, kDescriptions[2]);
  std::vector<Item> typedPivot = kLeftPivot;
  typedPivot[3].text = "91     ";
  std::vector<Item> typedSlider = kRightSlider;
  typedSlider[2].text = "55     ";
  ExpectScreen(run.shots.at("refused"), Join(upper, typedPivot, typedSlider));

  // A new type: the form below the pivots again, from the stored texts.
  const Shot& rod = run.shots.at("rod");
  ExpectScreen(rod, Join(upper, kLeftPivot, RodAngle(35, "R Slider Type", "8      ")));
  EXPECT_EQ(BlinkingCells(rod), FieldCells(16, 50, 1));

  std::vector<Item> yCoord = kRightSlider;
  yCoord[1].text = "3";
  yCoord[3].text = "Y Coord. of";
  ExpectScreen(run.shots.at("ycoord"), Join(upper, kLeftPivot, yCoord));
  EXPECT_EQ(run.st.rightSliderTypeText, "3");
  EXPECT_EQ(run.st.leftPivotXText, "-1     ");
}

TEST(EntryForm, LeftSliderTypeFeedsItsOwnText) {
  // Case 4: 8,20 down leads to the left slider type.
  const ScriptRun run = RunForm("key Down\nkey Down\nkey Down\ntype 2\nshot two\nkey F1", 4);
  EXPECT_EQ(run.st.leftSliderTypeText, "2");
  EXPECT_EQ(run.st.rightSliderTypeText, "2");
  std::vector<Item> left = kLeftSlider;
  left[1].text = "2";
  left[3].text = "X Coord. of";
  ExpectScreen(run.shots.at("two"), Join(UpperPart(4, kDescriptions[4]), left, kRightSlider));
}

TEST(EntryForm, RefusedSaveBringsTheFormBackAsItWas) {
  // 1.2.3 in body #1 X, then the cursor moves on; the save refuses the field.
  auto refuse = [](Context& ctx) {
    SharedState& st = ctx.st;
    st.cursorRow = 6;
    st.cursorCol = 20;
    const FieldReading r = ReadBackField(ctx, 6, 20, kValueFieldWidth);
    ASSERT_EQ(r.verdict, kFieldManyPoints);
    ReportFieldError(ctx, r.verdict);
    st.f1Pressed = 0;
    st.redoForm = 1;
    EditForm(ctx);
  };
  const ScriptRun run = RunForm("type 1.2.3\nkey Right\ntype 5\nkey F1\nshot redo\ntype 7\nkey F1",
                                1, FillTexts, refuse);
  const Shot& shot = run.shots.at("redo");
  EXPECT_EQ(shot.text(6, 20, 22), "1.2.3          5.2    ");
  EXPECT_EQ(BlinkingCells(shot), FieldCells(6, 20, 7));
  EXPECT_TRUE(ScreenShows(shot.rows, 21, 1, 80,
                          "         This entry has more than one decimal point.\n" +
                              std::string(kAbortLine) + "\n" + kSaveLine));
  EXPECT_TRUE(
      test::ShowsInColours(shot, 21, 10, "This entry has more than one decimal point.", 14, 0));
  EXPECT_TRUE(test::ShowsInColours(shot, 22, 1, kAbortLine, 13, 0));
  EXPECT_TRUE(test::ShowsInColours(shot, 23, 1, kSaveLine, 13, 0));
  EXPECT_EQ(run.beeps, 1);
  EXPECT_EQ(run.st.redoForm, 0);
  // The next typing starts over on the refused field.
  EXPECT_EQ(run.st.f1Pressed, 1);
  EXPECT_EQ(run.st.typedCount, 1);
  EXPECT_EQ(run.st.bodyText[1][1], "1.1    ");  // nothing is stored by the form
}

TEST(EntryForm, EscEndsTheFormAndClearsTheAnimationReturn) {
  const ScriptRun run = RunForm("type 3\nkey Esc\ntype 4", 1, [](SharedState& st) {
    FillTexts(st);
    st.backFromAnimation = 1;
  });
  EXPECT_EQ(run.st.escPressed, 1);
  EXPECT_EQ(run.st.backFromAnimation, 0);
  EXPECT_EQ(run.st.f1Pressed, 0);
}

TEST(EntryForm, FillEveryFieldOfEachCaseWithBothArrowKinds) {
  // Every field of the case in visiting order, with the way from the one
  // before, typed value and expected cell text.
  struct Step {
    const char* keys;
    const char* typed;
    int row, col;
  };
  const std::vector<Step> body = {{"", "1", 6, 20},
                                  {"key Right", "2", 6, 35},
                                  {"key KpRight", "3", 6, 50},
                                  {"key Down\nkey KpLeft\nkey Left", "4", 7, 20},
                                  {"key Right", "5", 7, 35},
                                  {"key KpRight", "6", 7, 50},
                                  {"key KpDown\nkey Left\nkey Left", "7", 8, 20},
                                  {"key Right", "8", 8, 35},
                                  {"key Right", "9", 8, 50}};
  struct CaseRun {
    int caseNumber;
    std::vector<Step> lower;
  };
  const CaseRun cases[] = {
      {1,
       {{"key Left\nkey Left\nkey KpDown\nkey Left", "-1", 13, 5},
        {"key Right", "-2", 13, 20},
        {"key KpRight", "-3", 13, 35},
        {"key Right", "-4", 13, 50}}},
      // A slider type change redraws the lower part from the stored texts,
      // so the types go first.
      {2,
       {{"key Down\nkey Down", "3", 16, 50},  // by 13,20
        {"key Down", "-5", 18, 50},
        {"key Up\nkey KpUp", "-2", 13, 20},
        {"key KpLeft", "-1", 13, 5}}},
      {3,
       {{"key Down\nkey Down", "2", 16, 20},
        {"key KpDown", "1.5", 18, 20},
        {"key Up\nkey Up", ".5", 13, 35},
        {"key Right", ".6", 13, 50}}},
      {4,
       {{"key Down", "3", 16, 50},
        {"key Left", "2", 16, 20},
        {"key Down", "7", 18, 20},
        {"key KpRight", "-5", 18, 50}}},
  };
  for (const CaseRun& c : cases) {
    SCOPED_TRACE("case " + std::to_string(c.caseNumber));
    // Choose the case on the case field first (starting from case 1).
    std::string script = "key Up\ntype " + std::to_string(c.caseNumber) + "\nkey Down\n";
    std::vector<Step> steps = body;
    steps.insert(steps.end(), c.lower.begin(), c.lower.end());
    for (const Step& s : steps) script += std::string(s.keys) + "\ntype " + s.typed + "\n";
    // Erase the last value and type it again differently.
    script += "key Backspace\nkey Backspace\ntype 42\nshot filled\nkey F1\n";
    const ScriptRun run = RunForm(script, 1, {});
    ASSERT_TRUE(run.shots.count("filled"));
    const Shot& shot = run.shots.at("filled");
    EXPECT_EQ(run.st.caseNumber, c.caseNumber);
    EXPECT_EQ(run.st.f1Pressed, 1);
    for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
      const Step& s = steps[i];
      const int width = s.row == 16 ? 1 : 7;
      std::string expected = s.typed;
      if (width == 7) expected += std::string(7 - expected.size(), ' ');
      EXPECT_EQ(shot.text(s.row, s.col, width), expected) << s.row << "," << s.col;
    }
    const Step& last = steps.back();
    EXPECT_EQ(shot.text(last.row, last.col, 7), "42     ");
    EXPECT_EQ(BlinkingCells(shot), FieldCells(last.row, last.col, 7));
  }
}

// A click on a cell of a field puts the cursor there as an arrow would:
// typing then writes from the field's first cell. A click on a field the
// case does not show, on a label or on a blank leaves the cursor where it
// is, and typing goes on there; the arrows move on from a clicked field.
TEST(EntryForm, AClickPutsTheCursorOnTheFieldClicked) {
  // The pixel in the middle of cell (row, col) of the 640x350 screen.
  auto click = [](int row, int col) {
    return "click " + std::to_string((col - 1) * 8 + 3) + " " + std::to_string((row - 1) * 14 + 6) +
           "\n";
  };
  struct Case {
    const char* name;
    int caseNumber;
    std::string script;
    int row, col;
    const char* shows;
  } cases[] = {
      {"left pivot y, its last cell", 2, click(13, 26) + "type 7\n", 13, 20, "72     "},
      {"then a hidden right pivot", 2, click(13, 26) + "type 7\n" + click(13, 36) + "type 9\n", 13,
       20, "79     "},
      {"then a label and a blank", 2,
       click(13, 20) + "type 7\n" + click(11, 6) + click(25, 1) + "type 8\n", 13, 20, "78     "},
      {"an arrow from it", 2, click(13, 20) + "key Up\ntype 5\n", 8, 20, "5.1    "},
      {"body 2 angle", 1, click(7, 50) + "type -\n", 7, 50, "-.3    "},
      {"the slider value of case 4", 4, click(18, 26) + "type 1\n", 18, 20, "17     "},
      {"a double-click as a click", 3, "doubleclick 155 244\ntype 4\n", 18, 20, "47     "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScriptRun run = RunForm(c.script + "shot s\nkey F1\n", c.caseNumber);
    const Shot& shot = run.shots.at("s");
    EXPECT_EQ(shot.text(c.row, c.col, 7), c.shows);
    EXPECT_TRUE(shot.cell(c.row, c.col).blink) << "the field is the current one";
  }
  // The case digit between its two blanks: the case field takes the next digit.
  const ScriptRun run = RunForm(click(2, 21) + "type 3\nshot s\nkey F1\n", 1);
  EXPECT_EQ(run.st.caseNumber, 3);
  EXPECT_EQ(run.shots.at("s").text(2, 23, 26), "slider - link - link style");
}

}  // namespace
}  // namespace kynex::define
