// The title screen, the help pages and the case figures beside them.
#include <gtest/gtest.h>

#include "tests/define/define_runs.h"

namespace kynex {
namespace {

using define_test::DefineOnly;
using define_test::kTitleName;
using define_test::kTitleRule;
using define_test::QuestionScreen;
using test::ScreenShows;
using test::PixelAt;
using test::ScreenHas;
using test::ShotOf;

TEST(TitleScreen, LetteringTextsAndColoursInTheirPlaces) {
  const test::ScriptRun run = test::RunScript("shot title\nkey F10\n", DefineOnly());
  const test::Shot& t = ShotOf(run, "title");

  // Five letters of 5 columns with 3 blank columns between them, from
  // column 4; the text area from row 8, its prompt on row 21.
  EXPECT_TRUE(ScreenShows(t.rows, 1, 1, 60,
                          kTitleName + "KYNEX Beta Version            April 1992\n" +
                              std::string(12, '\n') +
                              "RUN? any key, Quit? hit F10, HELP? hit h\n\n" + kTitleRule));
  for (int row = 1; row <= 5; ++row)
    for (int col = 1; col <= 43; ++col) {
      const Cell& cell = t.cell(row, col);
      if (cell.code != 177) continue;
      EXPECT_EQ(cell.fg, 13) << row << "," << col;
      EXPECT_EQ(cell.bg, 0) << row << "," << col;
    }
  EXPECT_EQ(t.cell(7, 1).fg, 13);
  EXPECT_EQ(t.cell(8, 1).fg, 3);
}

TEST(TitleScreen, CaseFiguresAndLabels) {
  const test::ScriptRun run = test::RunScript("shot title\nkey F10\n", DefineOnly());
  const test::Shot& t = ShotOf(run, "title");
  struct Label {
    int row;
    const char* text;
  };
  for (const Label& l : {Label{2, "Case #1 "}, Label{3, "Standard"}, Label{4, "4 Bar  "},
                         Label{5, "Linkage"}, Label{8, "Case #2"}, Label{11, "On Right"},
                         Label{17, "on Left"}, Label{22, "w/ two"}, Label{23, "Sliders"}}) {
    EXPECT_EQ(t.text(l.row, 70, static_cast<int>(std::string(l.text).size())), l.text);
    EXPECT_EQ(t.cell(l.row, 70).fg, 7);
  }
  // Viewport (340, 10)-(530, 330) filled with 7 and framed in 1 just outside.
  EXPECT_EQ(PixelAt(t, 345, 15), 7);
  EXPECT_EQ(PixelAt(t, 339, 9), 1);
  EXPECT_EQ(PixelAt(t, 531, 331), 1);
  // Separating lines at y = 90, 170, 250 of the viewport.
  for (int y : {90, 170, 250}) EXPECT_EQ(PixelAt(t, 340 + 95, 10 + y), 1);
  // Case 1: the green body from (80, 20) to (140, 30), its middle (110, 25);
  // the red ground mark (20, 70)-(40, 70); the blue left link's middle.
  EXPECT_EQ(PixelAt(t, 340 + 110, 10 + 25), 2);
  EXPECT_EQ(PixelAt(t, 340 + 30, 10 + 70), 4);
  EXPECT_EQ(PixelAt(t, 340 + 55, 10 + 45), 1);
  // Case 1's right ground mark: from the arc centre (150, 60) to 160, back to 140.
  EXPECT_EQ(PixelAt(t, 340 + 142, 10 + 60), 4);
  EXPECT_EQ(PixelAt(t, 340 + 158, 10 + 60), 4);
  // The top of the left fixed pivot's arc (radius 4 across, squeezed upright).
  EXPECT_EQ(PixelAt(t, 340 + 30, 10 + 67), 1);
  // Case 2: the slider's red stop (170, 100)-(170, 120) and its box edge.
  EXPECT_EQ(PixelAt(t, 340 + 170, 10 + 115), 4);
  EXPECT_EQ(PixelAt(t, 340 + 135, 10 + 110), 1);
  // Case 3: the diamond's right corner (68, 200) and the right ground (130, 240).
  EXPECT_EQ(PixelAt(t, 340 + 68, 10 + 200), 1);
  EXPECT_EQ(PixelAt(t, 340 + 122, 10 + 240), 4);
  // Case 4: the green body from (60, 280) to (140, 290): (100, 285) on it.
  EXPECT_EQ(PixelAt(t, 340 + 100, 10 + 285), 2);
}

TEST(TitleScreen, HelpPagesTurnOnAnyKeyAndOnlyLowerCaseRRuns) {
  const test::ScriptRun run = test::RunScript(
      "key H\nshot p1\nkey R\nshot p2\nkey x\nshot p3\nkey r\nshot question\nkey F10\n",
      DefineOnly());
  const test::Shot& p1 = ShotOf(run, "p1");
  EXPECT_EQ(p1.text(8, 1, 27), "      HARDWARE REQUIREMENTS");
  EXPECT_EQ(p1.text(10, 1, 42), "A color EGA moniter is highly recommended.");
  EXPECT_EQ(p1.text(21, 1, 42), " More? hit any key,             RUN? hit r");
  EXPECT_EQ(p1.cell(10, 1).fg, 3);
  EXPECT_EQ(p1.text(6, 1, 34), "Four bar linkage synthesis program");  // the lettering stays
  EXPECT_EQ(p1.text(8, 70, 7), "Case #2");                            // the labels come back

  EXPECT_EQ(ShotOf(run, "p2").text(8, 1, 41), "the body work. A four bar mechanism will ");
  EXPECT_EQ(ShotOf(run, "p3").text(13, 1, 40), "'HOOD' is included to better illustrate ");

  EXPECT_TRUE(ScreenShows(ShotOf(run, "question").rows, 1, 1, 60,
                          QuestionScreen("Is this a NEW problem? [Default=N0]  y/n?")));
}

TEST(TitleScreen, FromTheLastHelpPageEveryKeyLeadsOn) {
  std::string script = "key h\n";
  for (int page = 1; page < 10; ++page) script += "key R\n";
  script += "shot p10\nkey R\nshot question\nkey F10\n";
  const test::ScriptRun run = test::RunScript(script, DefineOnly());
  EXPECT_EQ(ShotOf(run, "p10").text(8, 1, 41), "solution is rapid with the exception of  ");
  EXPECT_TRUE(ScreenHas(ShotOf(run, "question"), "Is this a NEW problem?"));
}

// The keys added beyond the original ones, on row 25 of every help page
// (below the text and the figures, which reach row 24); the title screen and
// what follows the help keep the row blank.
TEST(TitleScreen, HelpPagesNameTheAddedKeysOnTheirBlankLastRow) {
  std::string script = "shot title\nkey h\nshot p1\n";
  for (int page = 1; page < 10; ++page) script += "key x\n";
  script += "shot p10\nkey x\nshot question\nkey F10\n";
  const test::ScriptRun run = test::RunScript(script, DefineOnly());
  const std::string keys =
      "Form: F2 map, F3 positions 4 and 5, F4 search.  Report: F2 whole check";
  const std::string blank(80, ' ');
  for (const char* name : {"p1", "p10"}) {
    SCOPED_TRACE(name);
    const test::Shot& page = ShotOf(run, name);
    EXPECT_EQ(page.rows[24], keys + std::string(80 - keys.size(), ' '));
    EXPECT_EQ(page.rows[21].substr(0, 69), blank.substr(0, 69));  // row 22, beside the labels
    EXPECT_EQ(page.text(21, 1, 42), " More? hit any key,             RUN? hit r");
    EXPECT_EQ(page.cell(23, 1).code, 205);  // the lettering's rule stays
  }
  EXPECT_EQ(ShotOf(run, "p1").text(8, 1, 27), "      HARDWARE REQUIREMENTS");
  EXPECT_EQ(ShotOf(run, "title").rows[24], blank);
  EXPECT_EQ(ShotOf(run, "question").rows[24], blank);
}

TEST(TitleScreen, AnyOtherKeyRunsAtOnce) {
  const test::ScriptRun run = test::RunScript("key Esc\nshot question\nkey F10\n", DefineOnly());
  EXPECT_TRUE(ScreenHas(ShotOf(run, "question"), "Is this a NEW problem?"));
}

TEST(TitleScreen, TheTwoColourDisplayShowsATextInsteadOfTheFigures) {
  test::RunOptions o = DefineOnly();
  o.display = DisplayKind::Cga;
  const test::ScriptRun run = test::RunScript("shot title\nkey x\nshot question\nkey F10\n", o);
  const test::Shot& t = ShotOf(run, "title");
  EXPECT_NE(t.cell(1, 4).fg, 13);  // the colours are left as they are
  EXPECT_EQ(t.text(8, 1, 40), "KYNEX Beta Version            April 1992");
  // Beside the question the text stands where the cursor was; no figure is drawn.
  const test::Shot& q = ShotOf(run, "question");
  EXPECT_TRUE(ScreenHas(q, "CGA not yet implemented"));
  EXPECT_EQ(PixelAt(q, 340 + 110, 10 + 25), 0);
  EXPECT_TRUE(ScreenHas(q, "Is this a NEW problem?"));
}

}  // namespace
}  // namespace kynex
