// The title screen, the help pages and the case figures beside them.
#include <gtest/gtest.h>

#include "tests/define/define_runs.h"

namespace kynex {
namespace {

using define_test::DefineOnly;
using define_test::kTitleName;
using define_test::kTitleRule;
using define_test::QuestionScreen;
using test::PixelAt;
using test::ScreenHas;
using test::ScreenShows;
using test::ShotOf;

TEST(TitleScreen, LetteringTextsAndColoursInTheirPlaces) {
  const test::ScriptRun run = test::RunScript("shot title\nkey F10\n", DefineOnly());
  const test::Shot& t = ShotOf(run, "title");

  // Five letters of 5 columns with 3 blank columns between them, from
  // column 4; the text area from row 8, its prompt on row 21; the figures'
  // labels from column 70.
  EXPECT_TRUE(ScreenShows(t.rows, 1, 1, 80, R"(
   ▒   ▒   ▒   ▒   ▒   ▒   ▒▒▒▒▒   ▒   ▒
   ▒  ▒     ▒ ▒    ▒▒  ▒   ▒        ▒ ▒                              Case #1
   ▒▒▒       ▒     ▒ ▒ ▒   ▒▒▒▒      ▒                               Standard
   ▒  ▒      ▒     ▒  ▒▒   ▒        ▒ ▒                              4 Bar
   ▒   ▒     ▒     ▒   ▒   ▒▒▒▒▒   ▒   ▒                             Linkage
Four bar linkage synthesis program
════════════════════════════════════════
KYNEX Beta Version            April 1992                             Case #2
                                                                     4 Bar
                                                                     w/ Slider
                                                                     On Right


                                                                     Case #3
                                                                     4 Bar
                                                                     w/ Slider
                                                                     on Left


                                                                     Case #4
RUN? any key, Quit? hit F10, HELP? hit h                             4 Bar
                                                                     w/ two
════════════════════════════════════════                             Sliders

)"));
  // The lettering and its rules in light magenta, the text area in cyan,
  // the labels in light grey, all on black.
  EXPECT_TRUE(test::ColoursShow(t, 1, 1, R"(
MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM
MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM                             WWWWWWW
MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM                             WWWWWWWW
MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM                             WWWWW
MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM                             WWWWWWW
MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM
MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM
CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCC                             WWWWWWW
                                                                     WWWWW
                                                                     WWWWWWWWW
                                                                     WWWWWWWW


                                                                     WWWWWWW
                                                                     WWWWW
                                                                     WWWWWWWWW
                                                                     WWWWWWW


                                                                     WWWWWWW
CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCC                             WWWWW
                                                                     WWWWWW
MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM                             WWWWWWW
)",
                                {{'M', {13, 0}}, {'C', {3, 0}}, {'W', {7, 0}}}));
}

// The figures' labels are on the whole title screen above.
TEST(TitleScreen, CaseFigures) {
  const test::ScriptRun run = test::RunScript("shot title\nkey F10\n", DefineOnly());
  const test::Shot& t = ShotOf(run, "title");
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
  // The first page under the lettering, its paging line on row 21, the
  // added keys on row 25 and the labels back beside the figures.
  EXPECT_TRUE(ScreenShows(ShotOf(run, "p1").rows, 1, 1, 80,
                          define_test::BesideTheFigures(kTitleName + R"(      HARDWARE REQUIREMENTS

A color EGA moniter is highly recommended.
Monochrome EGA will work but some of the
colors will be invisible. CGA works but
none of the graphics will be displayed.

    EXPLANATION OF 4 BAR LINKAGES

Most car hoods utilize a hidden hinge. A
simple pin joint will not suffice because
the trailing edge of the hood will foul

 More? hit any key,             RUN? hit r

)" + kTitleRule + R"(

Form: F2 map, F3 positions 4 and 5, F4 search.  Report: F2 whole check)")));
  EXPECT_TRUE(test::ShowsInColours(ShotOf(run, "p1"), 10, 1,
                                   "A color EGA moniter is highly recommended.", 3, 0));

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
  EXPECT_TRUE(ScreenShows(
      ShotOf(run, "p10").rows, 1, 1, 80,
      define_test::BesideTheFigures(kTitleName + R"(solution is rapid with the exception of
one case. That is where either the x or
the y coordinate of the slider is
specified. The locus of solutions is a
circle, so two solutions exist. If the
circle has a very large radius, it becomes
a line and there is only one solution.
There is also a non useful solution at
infinity. You must enter different guesses
for the solution until one converges.
During animation the locus is displaced to
aid in the search for the other solution.

 More? hit any key,             RUN? hit r

)" + kTitleRule + R"(

Form: F2 map, F3 positions 4 and 5, F4 search.  Report: F2 whole check)")));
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
  const std::string blank(80, ' ');
  for (const char* name : {"p1", "p10"}) {
    SCOPED_TRACE(name);
    // Row 22 blank beside the labels, the lettering's rule stays on row 23.
    EXPECT_TRUE(ScreenShows(ShotOf(run, name).rows, 21, 1, 80, R"(
 More? hit any key,             RUN? hit r                           4 Bar
                                                                     w/ two
════════════════════════════════════════                             Sliders

Form: F2 map, F3 positions 4 and 5, F4 search.  Report: F2 whole check)"));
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
