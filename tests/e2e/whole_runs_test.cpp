// Whole runs of the program from the scripts in tests/e2e/scripts: each of
// the four cases from the title to the animation and back into the form, the
// paths that go wrong as a user meets them, F10 from every kind of screen,
// and saves that fail part-way without losing anything.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/plane.h"
#include "tests/support/script_run.h"
#include "tests/support/shots.h"

namespace kynex::e2e {
namespace {

namespace fs = std::filesystem;
using test::DataFile;
using test::Dist;
using test::Meet;
using test::PixelAt;
using test::Polar;
using test::ReadWholeFile;
using test::ScriptRun;
using test::Shot;
using test::WriteWholeFile;

// ------------------------------------------------------------ problems ----

// The problems of the runs as the program saves them: the case, then the
// seventeen field texts. The whole runs type them into the form; the other
// runs find them in the folder. Where the body positions come from is told
// in the scripts that type them.
const std::map<std::string, std::vector<std::string>> kProblems = {
    {"case1",
     {"1", "2.43218", "2.67769", "42.9871", "1.48523", "3.17155", "31.8128", "0.07284", "2.51577",
      "35.5902", "0      ", "0      ", "4      ", "0      ", " ", " ", "       ", "       "}},
    // Position 2 on the other assembly of the case-1 four-bar.
    {"twomode",
     {"1", "2.43218", "2.67769", "42.9871", "1.80073", "0.17434", "-52.925", "0.07284", "2.51577",
      "35.5902", "0      ", "0      ", "4      ", "0      ", " ", " ", "       ", "       "}},
    // Body positions 2 and 3 the same.
    {"same",
     {"1", "2.43218", "2.67769", "42.9871", "1.48523", "3.17155", "31.8128", "1.48523", "3.17155",
      "31.8128", "0      ", "0      ", "4      ", "0      ", " ", " ", "       ", "       "}},
    {"case2",
     {"2", "2.60084", "2.2223 ", "4.80393", "1.14802", "1.89941", "2.94026", "0.33908", "1.04812",
      "19.0727", "0      ", "0      ", "       ", "       ", "2", " ", "5      ", "       "}},
    {"case3",
     {"3", "2.90122", "2.17702", "15.1961", "4.33402", "1.74921", "19.0041", "5.11155", "1.02936",
      "3.31809", "       ", "       ", "6      ", "0      ", " ", "3", "       ", "1      "}},
    {"case4",
     {"4", "2.40729", "1.36715", "14.8991", "3.40738", "1.30562", "-6.2989", "4.13286", "1.33563",
      "-23.722", "       ", "       ", "       ", "       ", "3", "1", "0.5    ", "45     "}},
};

std::string DataFile(const std::string& problem) { return DataFile(kProblems.at(problem)); }
// A problem with one item changed (1 is position #1 X ... 17 the left
// slider value).
std::string DataFile(const std::string& problem, int item, const std::string& text) {
  std::vector<std::string> items = kProblems.at(problem);
  items.at(item) = text;
  return DataFile(items);
}
std::string LatestFile(const std::string& name) { return "\"" + name + "\"\r\n"; }

std::string ScriptText(const std::string& name) {
  const fs::path path = fs::path(KYNEX_SOURCE_DIR) / "tests/e2e/scripts" / (name + ".script");
  EXPECT_TRUE(fs::is_regular_file(path)) << path;
  return ReadWholeFile(path);
}

// A fresh folder holding the problems and a `latest` naming one of them;
// then the script.
ScriptRun Play(const std::string& script, const std::vector<std::string>& problems,
               const std::string& latest, fs::path& folder,
               const std::function<void(const fs::path&)>& prepare = {}, StageTable stages = {}) {
  test::RunOptions options;
  options.folder = test::TempFolder();
  folder = options.folder;
  for (const std::string& name : problems) WriteWholeFile(folder / (name + ".kyx"), DataFile(name));
  if (!latest.empty()) WriteWholeFile(folder / "latest", LatestFile(latest));
  if (prepare) prepare(folder);
  options.stages = std::move(stages);
  return test::RunScript(ScriptText(script), options);
}

// ------------------------------------------------------------ geometry ----

constexpr double kPi = 3.14159265358979323846;

// The linkage a problem was built from, in body position 1: its pins, the
// length of each crank side (0 for a slider) and the line of each slider's
// guide in degrees.
struct Linkage {
  Point leftPin, rightPin;
  double leftLength = 0, rightLength = 0;
  double leftGuide = 0, rightGuide = 0;
};

// Pivots (0, 0) and (4, 0), crank 1.5 at 30 degrees, coupler 4, right link 3.
Linkage FourBar() {
  const Point left = Polar(1.5, kPi / 6);
  return {left, Meet(left, 4, {4, 0}, 3), 1.5, 3};
}
// Crank 1.5 about (0, 0), coupler 4.5 to the pin at (5, 1) on a 15 degree guide.
Linkage SliderOnRight() { return {Meet({0, 0}, 1.5, {5, 1}, 4.5), {5, 1}, 1.5, 0, 0, 15}; }
// The pin at (1, 1) on a 160 degree guide, coupler 4.5 to a crank 1.5 about (6, 0).
Linkage SliderOnLeft() { return {{1, 1}, Meet({1, 1}, 4.5, {6, 0}, 1.5), 0, 1.5, 160}; }
// Pins at (0.5, 0.2) on a 45 degree guide and (4, 0.5) on a -45 degree guide.
Linkage TwoSliders() { return {{0.5, 0.2}, {4, 0.5}, 0, 0, 45, -45}; }

// How far a guide angle (radians, either sense) lies from a line (degrees).
double LineGap(double radians, double degrees) {
  return std::fabs(std::remainder(radians - degrees * kPi / 180, kPi));
}

// The solver found the linkage the problem was built from. The fields keep
// five or six digits, so the pins come back to about 1e-4.
void ExpectSolved(const SharedState& st, const Linkage& k) {
  constexpr double kTol = 1e-3;
  EXPECT_NEAR(st.leftMovingPoint[1], k.leftPin.x, kTol);
  EXPECT_NEAR(st.leftMovingPoint[2], k.leftPin.y, kTol);
  EXPECT_NEAR(st.rightMovingPoint[1], k.rightPin.x, kTol);
  EXPECT_NEAR(st.rightMovingPoint[2], k.rightPin.y, kTol);
  if (k.leftLength > 0) {
    EXPECT_NEAR(st.leftLinkLength, k.leftLength, kTol);
  } else {
    EXPECT_LT(LineGap(st.leftGuideAngle, k.leftGuide), 1e-4);
  }
  if (k.rightLength > 0) {
    EXPECT_NEAR(st.rightLinkLength, k.rightLength, kTol);
  } else {
    EXPECT_LT(LineGap(st.rightGuideAngle, k.rightGuide), 1e-4);
  }
  EXPECT_NEAR(st.couplerLength, Dist(k.leftPin, k.rightPin), kTol);
}

// One animation pass ran its sweep and the animation ended normally.
void ExpectAnimatedOnce(const SharedState& st) {
  EXPECT_GE(st.frameCount, 11);
  EXPECT_LE(st.frameCount, 13);
  EXPECT_EQ(st.secondPass, 0);
  EXPECT_EQ(st.secondModeNeeded, 0);
  EXPECT_EQ(st.jammed, 0);
}

// The folder holds the problem as saved and `latest` names it.
void ExpectSaved(const fs::path& folder, const std::string& problem) {
  EXPECT_EQ(ReadWholeFile(folder / (problem + ".kyx")), DataFile(problem));
  EXPECT_EQ(ReadWholeFile(folder / "latest"), LatestFile(problem + ".kyx"));
}

// -------------------------------------------------------------- screens ----

// A text a shot shows at its place; the colours of each of its cells when
// given.
struct Seen {
  std::string shot;
  int row = 1, col = 1;
  std::string text;
  int fg = -1, bg = -1;
  bool blinking = false;  // the field the cursor is on
};

void ExpectSeen(const ScriptRun& run, const Seen& s) {
  SCOPED_TRACE("shot " + s.shot + " at " + std::to_string(s.row) + "," + std::to_string(s.col));
  const auto it = run.shots.find(s.shot);
  ASSERT_NE(it, run.shots.end());
  const Shot& shot = it->second;
  if (s.fg >= 0 && s.bg >= 0) {
    EXPECT_TRUE(test::ShowsInColours(shot, s.row, s.col, s.text, s.fg, s.bg));
  } else {
    EXPECT_EQ(shot.text(s.row, s.col, static_cast<int>(s.text.size())), s.text);
  }
  if (s.blinking) {
    EXPECT_TRUE(shot.cell(s.row, s.col).blink);
  }
}

const std::string kTitleLine = "KYNEX Beta Version            April 1992";
const std::string kSketchQuestion = "Go back and change data? [default = n]";
const std::string kAbortLine = "                         Hit ESC to abort";
const std::string kSaveLine = "     Hit the F1 key to save when finished with changes.";
const std::string kHitAnyKey = "Hit any key to continue";

// ----------------------------------------------------------------- runs ----

struct RunCase {
  std::string script;
  std::vector<std::string> problems;  // data files in the folder at the start
  std::string latest;                 // the name `latest` holds at the start
  std::vector<Stage> stages;          // the stages started, in order
  std::vector<Seen> seen;
  std::vector<std::pair<std::string, int>> modes;                // screen mode of a shot
  std::function<void(const ScriptRun&, const fs::path&)> check;  // the record, the files
};
void PrintTo(const RunCase& r, std::ostream* os) { *os << r.script; }

const std::vector<Stage> kThrough12 = {kStageDefine, kStageSolve, kStageAnimate12, kStageDefine};
const std::vector<Stage> kThrough34 = {kStageDefine, kStageSolve, kStageAnimate12, kStageAnimate34,
                                       kStageDefine};

const std::vector<RunCase> kRuns = {
    {"case1_whole",
     {},
     "",
     kThrough12,
     {{"title", 6, 1, "Four bar linkage synthesis program"},
      {"title", 8, 1, kTitleLine},
      {"title", 21, 1, "RUN? any key, Quit? hit F10, HELP? hit h"},
      {"help1", 8, 1, "      HARDWARE REQUIREMENTS"},
      {"help10", 8, 1, "solution is rapid with the exception of  "},
      {"help10", 21, 1, " More? hit any key,             RUN? hit r"},
      {"question", 15, 1, "Is this a NEW problem? [Default=N0]  y/n?"},
      {"named", 17, 1, "File name saved is case1.kyx"},
      {"which", 15, 1, "Which Mechanism (case 1, 2, 3, or 4)?"},
      {"form", 2, 20, "1", 1, 11},
      {"form", 2, 23, "link - link - link style    ", 10, 0},
      {"form", 6, 20, "?      ", 1, 11, true},
      {"form", 11, 35, "Right Fixed Pivot Point", 7, 0},
      {"sketch", 23, 20, kSketchQuestion},
      // Lengths of the linkage: crank 1.5, right link 3, coupler 4.
      {"report", 12, 1, "Left link length"},
      {"report", 12, 19, " 1.500", 2, 0},
      {"report", 12, 40, "Right link length"},
      {"report", 12, 58, " 3.000", 2, 0},
      {"report", 14, 8, "  30.0"},  // the crank in position 1
      {"report", 18, 26, "Conecting link length"},
      {"report", 18, 48, " 4.000"},
      {"report", 23, 1, kHitAnyKey},
      {"frame", 24, 1, kHitAnyKey, 3, 0},
      {"back", 6, 20, "2.43218"},
      {"back", 8, 50, "35.5902"},
      {"back", 13, 35, "4      "},
      {"title2", 8, 1, kTitleLine},
      {"list", 2, 20, " This is a list of available data files"},
      {"list", 23, 60, "case1.kyx", 2, 0},
      {"reopened", 7, 50, "31.8128"},
      {"reopened", 13, 35, "4      "}},
     {{"title", 9}, {"sketch", 9}, {"frame", 9}, {"back", 0}},
     [](const ScriptRun& run, const fs::path& folder) {
       // The sketch spans x 0 to 4 (the pivots) and y 0 to 3.17155: both
       // pivots lie on its lowest drawing row, 300 - 75, at u = 75 and 390;
       // the viewport starts at pixel (3, 3).
       const Shot& sketch = run.shots.at("sketch");
       EXPECT_EQ(PixelAt(sketch, 3 + 75 + 10, 3 + 225), 4);   // the left pivot's ground line
       EXPECT_EQ(PixelAt(sketch, 3 + 390 - 10, 3 + 225), 1);  // the right one's
       ExpectSolved(run.st, FourBar());
       ExpectAnimatedOnce(run.st);
       ExpectSaved(folder, "case1");
       EXPECT_EQ(run.st.currentFileName, "case1.kyx");
       EXPECT_EQ(run.st.openedExisting, "1");
       EXPECT_EQ(run.st.backFromAnimation, 0);  // Esc in the form cleared it
     }},
    {"case2_whole",
     {},
     "",
     kThrough12,
     {{"help1", 8, 1, "      HARDWARE REQUIREMENTS"},
      {"filled", 16, 35, "R Slider Type", 7, 0},
      {"filled", 16, 50, "2"},
      {"filled", 17, 35, "X Coord. of", 10, 0},
      {"filled", 18, 50, "5      ", 1, 11},
      {"sketch", 23, 20, kSketchQuestion},
      {"guess", 1, 1, "The locus of all possible slider guide locations is a circle. Thus if one"},
      {"guess", 7, 41, "Position of right slider "},
      {"guess", 9, 61, "Y Coords"},
      {"guess", 10, 61, "?", 1, 11, true},
      {"guess", 23, 1, "Hit F1 to continue                                    Hit ESC to abort"},
      {"report", 12, 19, " 1.500"},
      {"report", 12, 40, "Right Slider Angle"},
      {"report", 12, 60, "  15.000"},
      {"report", 14, 56, "  5.000"},  // the pin in position 1
      {"report", 14, 65, "  1.000"},
      {"report", 18, 48, " 4.500"},
      {"frame", 1, 1, "Locus of Slider Solutions"},
      {"frame", 24, 1, "Hit any key continue", 3, 0},
      {"back", 7, 20, "1.14802"},
      {"back", 18, 50, "5      "},
      {"list", 23, 60, "case2.kyx", 2, 0},
      {"reopened", 6, 35, "2.2223 "},
      {"reopened", 16, 50, "2"}},
     {{"frame", 9}},
     [](const ScriptRun& run, const fs::path& folder) {
       ExpectSolved(run.st, SliderOnRight());
       EXPECT_EQ(run.st.rightMovingPoint[1], 5);  // the given X stays as given
       ExpectAnimatedOnce(run.st);
       ExpectSaved(folder, "case2");
       EXPECT_EQ(run.st.currentFileName, "case2.kyx");
     }},
    {"case3_whole",
     {},
     "",
     kThrough34,
     {{"help2", 8, 1, "the body work. A four bar mechanism will "},
      {"filled", 16, 5, "L Slider Type"},
      {"filled", 16, 20, "3"},
      {"filled", 17, 5, "Y Coord. of", 10, 0},
      {"filled", 11, 35, "Right Fixed Pivot Point"},
      {"guess", 7, 1, "Position of left slider "},
      {"guess", 9, 1, "X Coords"},
      {"guess", 10, 1, "?", 1, 11, true},
      {"report", 12, 1, "Left Slider Angle"},
      {"report", 12, 19, " 160.000"},
      {"report", 14, 8, "    #1"},
      {"report", 14, 17, "  1.000"},
      {"report", 14, 26, "  1.000"},
      {"report", 12, 40, "Right link length"},
      {"report", 12, 58, " 1.500"},
      {"report", 18, 48, " 4.500"},
      {"frame", 1, 1, "Locus of Slider Solutions"},
      {"frame", 24, 1, "Hit any key continue", 3, 0},
      {"back", 8, 50, "3.31809"},
      {"back", 18, 20, "1      "}},
     {{"frame", 9}, {"back", 0}},
     [](const ScriptRun& run, const fs::path& folder) {
       ExpectSolved(run.st, SliderOnLeft());
       EXPECT_EQ(run.st.leftMovingPoint[2], 1);  // the given Y stays as given
       ExpectAnimatedOnce(run.st);
       EXPECT_EQ(run.st.backFromAnimation, 1);
       ExpectSaved(folder, "case3");
     }},
    {"case4_whole",
     {},
     "",
     kThrough34,
     {{"filled", 16, 5, "L Slider Type"},
      {"filled", 18, 5, "Rod Angle", 10, 0},
      {"filled", 18, 20, "45     "},
      {"filled", 16, 35, "R Slider Type"},
      {"filled", 17, 35, "Y Coord. of"},
      {"guess", 7, 1, "                         "},  // nothing asked for the left side
      {"guess", 7, 41, "Position of right slider "},
      {"guess", 9, 41, "X Coords"},
      {"guess", 10, 41, "?", 1, 11, true},
      {"report", 12, 19, "  45.000"},
      {"report", 12, 60, " 135.000"},  // the -45 degree guide
      {"report", 14, 17, "  0.500"},
      {"report", 14, 26, "  0.200"},
      {"report", 14, 56, "  4.000"},
      {"report", 14, 65, "  0.500"},
      {"report", 18, 48, " 3.513"},  // |(3.5, 0.3)|
      {"frame", 1, 1, "Locus of Slider Solutions"},
      {"frame", 24, 1, kHitAnyKey, 3, 0},
      {"back", 6, 50, "14.8991"},
      {"back", 18, 50, "0.5    "}},
     {{"frame", 9}, {"back", 0}},
     [](const ScriptRun& run, const fs::path& folder) {
       ExpectSolved(run.st, TwoSliders());
       EXPECT_EQ(run.st.rightMovingPoint[2], 0.5);
       ExpectAnimatedOnce(run.st);
       EXPECT_EQ(run.st.backFromAnimation, 1);
       ExpectSaved(folder, "case4");
     }},
    {"refused_field",
     {"case1", "case3"},
     "case1.kyx",
     {kStageDefine},
     {{"list", 23, 60, "case1.kyx", 2, 0},
      {"refused", 21, 10, "This entry has a minus sign in the wrong place.", 14, 0},
      {"refused", 22, 1, kAbortLine, 13, 0},
      {"refused", 23, 1, kSaveLine, 13, 0},
      {"refused", 7, 50, "19-0041", 1, 11, true},
      {"refused", 6, 20, "2.90122"},
      {"corrected", 7, 50, "19.0041", 1, 11},
      {"sketch", 23, 20, kSketchQuestion}},
     {{"refused", 0}, {"sketch", 9}},
     [](const ScriptRun& run, const fs::path& folder) {
       ExpectSaved(folder, "case3");  // latest named case1.kyx before
       EXPECT_GE(run.beeps, 1);
       EXPECT_EQ(run.st.bodyAngle(2), 19.0041);
     }},
    {"special_cases",
     {"case4"},
     "case4.kyx",
     {kStageDefine, kStageSolve, kStageDefine},
     {{"equal", 1, 1, "The angle of the body in position #2 or #3 matches that of position #1.", 11,
       0},
      {"equal", 6, 1, "Please change the values of the slider types to either 2 or 3."},
      {"equal", 23, 1, " Hit any key to continue"},
      {"vertical", 1, 1, "The numerical analysis will fail if the specified guide angle is", 11, 0},
      {"vertical", 4, 1, "(i.e. put the guide at zero degrees) and try it again..."},
      {"vertical", 23, 1, " Hit any key to continue"},
      {"redrawn", 21, 1, "     Select item using cursor keys, then enter desired values."},
      {"redrawn", 6, 20, "2.40729", 1, 11, true},
      {"redrawn", 7, 50, "14.8991"},
      {"redrawn", 18, 20, "90     "},
      {"guess", 7, 41, "Position of right slider "},
      {"title", 8, 1, kTitleLine}},
     {{"equal", 0}, {"redrawn", 0}},
     [](const ScriptRun& run, const fs::path& folder) {
       ExpectSaved(folder, "case4");  // the corrected values
       // Esc on the guess screen starts the program afresh.
       EXPECT_EQ(run.st.currentFileName, "");
       EXPECT_EQ(run.st.caseNumber, 0);
     }},
    {"far_guess",
     {"case2"},
     "case2.kyx",
     kThrough12,
     {{"guess", 10, 61, "?", 1, 11, true},
      {"report", 12, 1, "Left link length"},
      {"report", 12, 19, " 1.500"},
      {"report", 12, 60, "  15.000"},
      {"report", 14, 56, "  5.000"},
      {"report", 14, 65, "  1.000"},
      {"frame", 24, 1, "Hit any key continue"},
      {"back", 16, 50, "2"}},
     {},
     [](const ScriptRun& run, const fs::path& folder) {
       ExpectSolved(run.st, SliderOnRight());
       EXPECT_EQ(run.st.notConverged, 0);
       EXPECT_EQ(run.st.guessRightY, 100);
       ExpectAnimatedOnce(run.st);
       EXPECT_EQ(run.st.backFromAnimation, 1);
       ExpectSaved(folder, "case2");
     }},
    {"singular",
     {"same"},
     "same.kyx",
     {kStageDefine, kStageSolve, kStageDefine},
     {{"singular", 23, 1, " Determinate is zero!!!!      check your data.", 5, 0},
      {"singular", 24, 1, kHitAnyKey},
      {"back", 6, 20, "2.43218", 1, 11, true},
      {"back", 8, 20, "1.48523"},
      {"back", 22, 1, kAbortLine}},
     {{"back", 0}},
     [](const ScriptRun& run, const fs::path&) {
       EXPECT_EQ(run.st.goBack, 1);
       EXPECT_EQ(run.st.zeroDeterminant, 0);
       EXPECT_EQ(run.st.currentFileName, "same.kyx");
     }},
    {"two_modes",
     {"twomode"},
     "twomode.kyx",
     kThrough12,
     {{"pass1", 1, 1,
       "The solution found seems to require that the linkage to be assembled in two"},
      {"pass1", 2, 1, "different modes. This is the 1st mode.. Hit any key to see the 2nd mode"},
      {"pass2", 1, 1, "This is the second mode.. Hit any key end"},
      {"page", 1, 30, "EXPLANATION OF MODES", 5, 0},
      {"page", 3, 1, "Any four bar linkage can be assembled in two different configurations.", 3,
       0},
      {"page", 21, 1, "either above or below the three body positions."},
      {"page", 23, 1, kHitAnyKey},
      {"back", 7, 50, "-52.925"}},
     {{"pass1", 9}, {"pass2", 9}, {"page", 0}},
     [](const ScriptRun& run, const fs::path&) {
       // The same linkage as case 1, with position 2 in its other assembly.
       ExpectSolved(run.st, FourBar());
       // Positions 1 and 3 share a mode and 2 has the other; the second
       // pass switched the driving mode, position 1's.
       EXPECT_NE(run.st.positionMode[2], run.st.positionMode[3]);
       EXPECT_EQ(run.st.positionMode[1], run.st.positionMode[2]);
       EXPECT_EQ(run.st.backFromAnimation, 1);
       EXPECT_EQ(run.st.secondPass, 0);
       EXPECT_EQ(run.st.secondModeNeeded, 0);
     }},
    {"save_dialog",
     {"case1", "case2"},
     "case2.kyx",
     {kStageDefine},
     {{"dialog", 21, 1, "Save file under new name? [Default = n] <enter>", 11, 0},
      {"dialog", 21, 50, "Current file=case1.kyx", 10, 0},
      {"kept", 21, 1, "Save file under new name? [Default = n] <enter>"},
      {"kept", 22, 1, kAbortLine, 13, 0},
      {"kept", 23, 1, kSaveLine, 13, 0},
      {"kept", 13, 35, "4.5    ", 1, 11, true},
      {"newname", 22, 1, "Enter name of the New Data File [ hit <enter>]", 11, 0},
      {"noname", 22, 1, " Type a Data File Name Please"},
      {"sketch", 23, 20, kSketchQuestion}},
     {{"kept", 0}, {"sketch", 9}},
     [](const ScriptRun& run, const fs::path& folder) {
       EXPECT_EQ(ReadWholeFile(folder / "case1.kyx"), DataFile("case1"));
       EXPECT_EQ(ReadWholeFile(folder / "copy.kyx"), DataFile("case1", 12, "4.5    "));
       EXPECT_EQ(ReadWholeFile(folder / "latest"), LatestFile("copy.kyx"));
       EXPECT_EQ(run.st.currentFileName, "copy.kyx");
       EXPECT_EQ(run.st.rightPivotX(), 4.5);
     }},
};

class WholeRun : public testing::TestWithParam<RunCase> {};

TEST_P(WholeRun, ShowsItsScreensAndLeavesItsResult) {
  const RunCase& r = GetParam();
  fs::path folder;
  const ScriptRun run = Play(r.script, r.problems, r.latest, folder);
  ASSERT_EQ(run.error, "");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.stagesStarted, r.stages);
  for (const Seen& s : r.seen) ExpectSeen(run, s);
  for (const auto& [shot, mode] : r.modes) {
    ASSERT_TRUE(run.shots.count(shot)) << shot;
    EXPECT_EQ(run.shots.at(shot).mode, mode) << shot;
  }
  r.check(run, folder);
}

INSTANTIATE_TEST_SUITE_P(Scripts, WholeRun, testing::ValuesIn(kRuns),
                         [](const testing::TestParamInfo<RunCase>& info) {
                           return info.param.script;
                         });

// ------------------------------------------------------------------ F10 ----

// F10 on a kind of screen: the program ends there, so the shot that follows
// in the script is never taken, and no file changes.
struct Quit {
  std::string script;
  std::string problem;  // in the folder, named by `latest`; none when empty
  std::vector<Stage> stages;
};
void PrintTo(const Quit& q, std::ostream* os) { *os << q.script; }

const std::vector<Quit> kQuits = {
    {"f10_title", "", {kStageDefine}},
    {"f10_question", "", {kStageDefine}},
    {"f10_save_dialog", "case1", {kStageDefine}},
    {"f10_form", "case1", {kStageDefine}},
    {"f10_sketch", "case1", {kStageDefine}},
    {"f10_guess", "case2", {kStageDefine, kStageSolve}},
    {"f10_report", "case1", {kStageDefine, kStageSolve}},
    {"f10_frame", "twomode", {kStageDefine, kStageSolve, kStageAnimate12}},
    {"f10_page", "twomode", {kStageDefine, kStageSolve, kStageAnimate12}},
};

class F10 : public testing::TestWithParam<Quit> {};

TEST_P(F10, EndsTheProgramAtOnce) {
  const Quit& q = GetParam();
  fs::path folder;
  const std::vector<std::string> problems =
      q.problem.empty() ? std::vector<std::string>{} : std::vector<std::string>{q.problem};
  const ScriptRun run =
      Play(q.script, problems, q.problem.empty() ? "" : q.problem + ".kyx", folder);
  ASSERT_EQ(run.error, "");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.stagesStarted, q.stages);
  EXPECT_EQ(run.shots.count("after"), 0u) << "the program went on after F10";
  std::set<std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) files.insert(entry.path().filename());
  if (q.problem.empty()) {
    EXPECT_TRUE(files.empty());
  } else {
    EXPECT_EQ(files, (std::set<std::string>{q.problem + ".kyx", "latest"}));
    ExpectSaved(folder, q.problem);
  }
}

INSTANTIATE_TEST_SUITE_P(Scripts, F10, testing::ValuesIn(kQuits),
                         [](const testing::TestParamInfo<Quit>& info) {
                           return info.param.script;
                         });

// ---------------------------------------------------------- failed saves ----

// A save that fails part-way: case1.kyx is open, position #1's X has been
// changed to 9.43218, and the write fails. Nothing saved before is lost and
// the form comes back as it was, with the failure on row 21.
struct FailedSave {
  std::string script;
  std::function<void(const fs::path&)> prepare;  // what stands in the way
  long failAfterBytes = -1;                      // the file writer fails after this many
  std::string message;
  std::string dataFile;         // what case1.kyx holds afterwards
  bool latestKept = true;       // `latest` still names case1.kyx (else it is the folder)
  std::set<std::string> files;  // all that the folder holds afterwards
};
void PrintTo(const FailedSave& f, std::ostream* os) { *os << f.script; }

constexpr const char* kDataFileFailed = "Saving failed: the data file could not be written.";
const std::string kChanged = "9.43218";

const std::vector<FailedSave> kFailedSaves = {
    {"save_write_fails", {}, 40, kDataFileFailed, DataFile("case1"), true, {"case1.kyx", "latest"}},
    {"save_name_is_folder",
     [](const fs::path& folder) { fs::create_directory(folder / "blocked.kyx"); },
     -1,
     kDataFileFailed,
     DataFile("case1"),
     true,
     {"blocked.kyx", "case1.kyx", "latest"}},
    // The data file goes first, so it holds the new values; `latest` does not.
    {"save_latest_is_folder",
     [](const fs::path& folder) {
       fs::remove(folder / "latest");
       fs::create_directory(folder / "latest");
     },
     -1,
     "Saving failed: the file latest could not be written.",
     DataFile("case1", 1, kChanged),
     false,
     {"case1.kyx", "latest"}},
};

class SaveSafety : public testing::TestWithParam<FailedSave> {};

TEST_P(SaveSafety, LosesNothingAndReturnsToTheForm) {
  const FailedSave& f = GetParam();
  StageTable stages;
  if (f.failAfterBytes >= 0) {
    stages = test::DefaultStages();
    StageMain define = stages.at(kStageDefine);
    stages[kStageDefine] = [define, bytes = f.failAfterBytes](Context& ctx) {
      ctx.con.SetWriteFailureAfter(bytes);
      define(ctx);
    };
  }
  fs::path folder;
  const ScriptRun run = Play(f.script, {"case1"}, "case1.kyx", folder, f.prepare, stages);
  ASSERT_EQ(run.error, "");
  EXPECT_EQ(run.stagesStarted, (std::vector<Stage>{kStageDefine}));
  EXPECT_GE(run.beeps, 1);

  ExpectSeen(run, {"failed", 21, 10, f.message, 14, 0});
  ExpectSeen(run, {"failed", 22, 1, kAbortLine, 13, 0});
  ExpectSeen(run, {"failed", 23, 1, kSaveLine, 13, 0});
  ExpectSeen(run, {"failed", 6, 20, kChanged, 1, 11, true});  // typed, cursor still there
  ExpectSeen(run, {"failed", 7, 50, "31.8128"});
  EXPECT_EQ(run.shots.at("failed").mode, 0);

  EXPECT_EQ(ReadWholeFile(folder / "case1.kyx"), f.dataFile);
  if (f.latestKept) {
    EXPECT_EQ(ReadWholeFile(folder / "latest"), LatestFile("case1.kyx"));
  } else {
    EXPECT_TRUE(fs::is_directory(folder / "latest"));
  }
  std::set<std::string> files;  // no half-written file is left behind
  for (const auto& entry : fs::directory_iterator(folder)) files.insert(entry.path().filename());
  EXPECT_EQ(files, f.files);
}

INSTANTIATE_TEST_SUITE_P(Scripts, SaveSafety, testing::ValuesIn(kFailedSaves),
                         [](const testing::TestParamInfo<FailedSave>& info) {
                           return info.param.script;
                         });

}  // namespace
}  // namespace kynex::e2e
