/*
 * Drives EditFields with scripted keys and then compares screen cells, colours and shared state
 * with what should be left. The Rig plays the owner of a form: its key traps only set flags and
 * move the cursor position in the shared state, and the editor reacts to them between keys. A
 * visit lasts until one of the listed stop flags is set, or until the script runs out.
 * ReadBackField and ReportFieldError, which judge a finished field and show the message for a
 * refused one, are tested on their own at the end.
 */
#include "common/field_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "tests/support/consoles.h"

namespace kynex {
namespace {

constexpr int kRow = 6;
constexpr int kLeftCol = 20;
constexpr int kRightCol = 35;
constexpr int kSelRow = 2;
constexpr int kSelCol = 20;

// A small screen of two value fields on row 6 and one selector on row 2,
// with the traps an owner gives them: Right moves from the left field to the
// right one, Left never moves, Up goes to the selector; F1 and Esc stop.
struct Rig : test::StepRig {
  std::vector<std::string> selectorKeys;  // what the owner was handed
  FieldScreen screen;

  explicit Rig(const std::string& script, int mode = kModeText)
      : StepRig(DisplayKind::Ega, script) {
    con.SetScreenMode(mode);
    // This trap and the Backspace one get a handler but are not armed here; after a run of
    // EditFields both are found armed.
    con.TrapKey(kTrapF1, [this] { st.f1Pressed = 1; });
    con.DefineUserKey(kUserKeyBackspace, kFlagPlain, scan::kBackspace);
    con.TrapKey(kUserKeyBackspace, [this] { st.backspacePressed = 1; });
    con.DefineUserKey(kUserKeyEsc, kFlagPlain, scan::kEsc);
    con.TrapKey(kUserKeyEsc, [this] { st.escPressed = 1; });
    con.ArmKey(kUserKeyEsc);
    con.DefineUserKey(kUserKeyGreyRight, kFlagGrey, scan::kRight);
    // The handler never touches the screen. It sets cursorMoved and the new position, and the
    // editor does the rest. From the right field the position stays as it is, but the move is
    // still reported.
    con.TrapKey(kUserKeyGreyRight, [this] {
      st.cursorMoved = 1;
      if (st.cursorRow == kRow && st.cursorCol == kLeftCol) st.cursorCol = kRightCol;
    });
    con.DefineUserKey(kUserKeyGreyLeft, kFlagGrey, scan::kLeft);
    // A move that goes nowhere still sets cursorMoved, which makes the editor start the field
    // afresh.
    con.TrapKey(kUserKeyGreyLeft, [this] { st.cursorMoved = 1; });
    con.DefineUserKey(kUserKeyGreyUp, kFlagGrey, scan::kUp);
    con.TrapKey(kUserKeyGreyUp, [this] {
      st.cursorMoved = 1;
      st.cursorRow = kSelRow;
      st.cursorCol = kSelCol;
    });
    for (int key : {kUserKeyGreyUp, kUserKeyGreyLeft, kUserKeyGreyRight}) con.ArmKey(key);

    // These are pointers to members of the shared state, so each screen can name the flags that
    // end its own visit.
    screen.stopFlags = {&SharedState::escPressed, &SharedState::f1Pressed};
    screen.isSelector = [](int row, int) { return row == kSelRow; };
    // The result tells the editor whether to put the key in the cell. Each key is recorded before
    // it is judged, so refused ones can be checked too.
    screen.selectorKey = [this](Context&, const std::string& key) {
      selectorKeys.push_back(key);
      return key.size() == 1 && key[0] >= '1' && key[0] <= '4';
    };
    // The last position begins equal to the cursor, so the left field is the current one from the
    // start and no other field counts as just left.
    st.cursorRow = st.lastRow = kRow;
    st.cursorCol = st.lastCol = kLeftCol;
  }

  void Show(int row, int col, const std::string& text) {
    con.SetColor(kFieldFg, kFieldBg);
    con.Locate(row, col);
    // No line end is printed, so the cursor stays on the row and nothing can scroll.
    con.PrintText(text, false);
  }
  std::string Cells(int row, int col, int width) {
    std::string s;
    for (int c = col; c < col + width; ++c) s += static_cast<char>(con.CellAt(row, c).code);
    return s;
  }
  // Runs the editor; a script used up ends the run like the program would.
  void Edit() {
    // Running out of script throws ProgramEnd. It is swallowed here so that the checks after the
    // visit still run.
    try {
      EditFields(ctx, screen);
    } catch (const ProgramEnd&) {
    }
  }
};

struct TypingCase {
  const char* name;
  const char* shown;  // the field before the visit
  const char* script;
  const char* after;  // the field after it
  int typedCount;     // at the end of the visit
};

TEST(FieldEditor, TypingAndErasingInAValueField) {
  // Typing starts at the first cell and leaves the later ones alone, so 9 on 123.456 gives 923.456
  // with a count of 1. Backspace before any typing takes the last character shown: 12.5 becomes
  // 12. and the count 3, so a 7 then lands in the fourth cell. After typing it takes the last
  // typed character instead, and emptying the first cell puts a ? there, as in ?234567.
  const TypingCase cases[] = {
      {"digit into an empty field", "?      ", "type 5", "5      ", 1},
      {"eighth character is ignored", "?      ", "type 12345678", "1234567", 7},
      {"typing overwrites from the first cell", "123.456", "type 9", "923.456", 1},
      {"only number characters are taken", "?      ",
       "type a+ E\nkey Enter\nkey Tab\nkey F2\ntype -.0", "-.0    ", 3},
      {"backspace erases the last character", "12.5   ", "key Backspace", "12.    ", 3},
      {"the next character replaces the erased one", "12.5   ", "key Backspace\ntype 7", "12.7   ",
       4},
      {"erasing the only character leaves ?", "5      ", "key Backspace", "?      ", 0},
      {"backspace on ? keeps ?", "?      ", "key Backspace\ntype 3", "3      ", 1},
      {"erasing typed characters one by one", "?      ", "type 12\nkey Backspace\nkey Backspace",
       "?      ", 0},
      {"backspace on a full field", "1234567", "key Backspace\nkey Backspace", "12345  ", 5},
      {"backspace after typing over a longer value", "1234567", "type 9\nkey Backspace", "?234567",
       0},
      // What the read-back then refuses as a blank inside.
      {"backspace inside a longer value leaves a blank", "105    ", "type 10\nkey Backspace",
       "1 5    ", 1},
      {"an arrow that cannot move restarts the field", "?      ", "type 12\nkey Left\ntype 3",
       "32     ", 1},
      // Nothing to erase: the Backspace is dropped and typing goes on.
      {"backspace on an all-blank field is dropped", "       ", "key Backspace\ntype 4", "4      ",
       1},
  };
  for (const TypingCase& c : cases) {
    SCOPED_TRACE(c.name);
    // F1 ends the visit, and the 9 behind it would change the field and the count if the editor
    // read on.
    Rig rig(std::string(c.script) + "\nkey F1\ntype 9");
    rig.Show(kRow, kLeftCol, c.shown);
    rig.Edit();
    EXPECT_EQ(rig.Cells(kRow, kLeftCol, 7), c.after);
    EXPECT_EQ(rig.st.typedCount, c.typedCount);
    // The Backspace trap sets this flag for the editor, which must clear it again, or one press
    // would erase more than once.
    EXPECT_EQ(rig.st.backspacePressed, 0);
    EXPECT_EQ(rig.st.f1Pressed, 1);
    // Every written cell carries the highlight colours.
    for (int col = kLeftCol; col < kLeftCol + 7; ++col) {
      const Cell& cell = rig.con.CellAt(kRow, col);
      EXPECT_EQ(cell.fg, 1) << col;
      EXPECT_EQ(cell.bg, 11) << col;
      EXPECT_TRUE(cell.blink) << col;
    }
    EXPECT_TRUE(rig.selectorKeys.empty());
  }
}

TEST(FieldEditor, DigitInEmptyFieldReadsBackAsSevenCharacters) {
  Rig rig("type 5\nkey F1");
  rig.Show(kRow, kLeftCol, "?      ");
  rig.Edit();
  const FieldReading r = ReadBackField(rig.ctx, kRow, kLeftCol, kValueFieldWidth);
  EXPECT_EQ(r.verdict, kFieldAccepted);
  // The text comes back in full width with its trailing blanks, not trimmed.
  EXPECT_EQ(r.text, "5      ");
}

TEST(FieldEditor, HighlightMovesWithTheCursorAndKeepsCharacters) {
  Rig rig("key Right\ntype 8\nkey F1");
  rig.Show(kRow, kLeftCol, "1.5    ");
  rig.Show(kRow, kRightCol, "-2     ");
  rig.con.SetColor(7, 0);
  rig.Edit();
  EXPECT_EQ(rig.Cells(kRow, kLeftCol, 7), "1.5    ");
  // The 8 replaces the minus in the first cell and the 2 stays, since arriving in a field does not
  // empty it.
  EXPECT_EQ(rig.Cells(kRow, kRightCol, 7), "82     ");
  for (int k = 0; k < 7; ++k) {
    const Cell& left = rig.con.CellAt(kRow, kLeftCol + k);
    const Cell& right = rig.con.CellAt(kRow, kRightCol + k);
    // Both fields keep colours 1 on 11; blinking alone marks the current one, so the field that
    // was left must lose it.
    EXPECT_EQ(std::make_tuple(left.fg, left.bg, left.blink), std::make_tuple(1, 11, false)) << k;
    EXPECT_EQ(std::make_tuple(right.fg, right.bg, right.blink), std::make_tuple(1, 11, true)) << k;
  }
  // Only the field's own cells change colour.
  EXPECT_EQ(rig.con.CellAt(kRow, kRightCol + 7).bg, 0);
  EXPECT_EQ(rig.st.lastRow, kRow);
  EXPECT_EQ(rig.st.lastCol, kRightCol);
}

TEST(FieldEditor, SelectorFieldHandsKeysToItsOwner) {
  Rig rig("key Up\ntype 5x3\nkey F1");
  // The blanks around the digit are printed in the field colours too, so that only blinking can
  // tell the selector's one cell from its neighbours.
  rig.Show(kSelRow, kSelCol - 1, " 1 ");
  rig.Show(kRow, kLeftCol, "?      ");
  rig.Edit();
  // The owner is handed 5 and x as well, but only 3 is accepted and shown. Selector keys do not
  // add to typedCount.
  EXPECT_EQ(rig.selectorKeys, (std::vector<std::string>{"5", "x", "3"}));
  EXPECT_EQ(rig.Cells(kSelRow, kSelCol - 1, 3), " 3 ");
  EXPECT_EQ(rig.st.typedCount, 0);
  const Cell& digit = rig.con.CellAt(kSelRow, kSelCol);
  EXPECT_TRUE(digit.blink);
  EXPECT_EQ(digit.bg, 11);
  // A selector is one cell wide: its neighbours keep their colours.
  EXPECT_FALSE(rig.con.CellAt(kSelRow, kSelCol + 1).blink);
}

TEST(FieldEditor, BackspaceOnSelectorLeavesQuestionMark) {
  Rig rig("key Up\nkey Backspace\nkey F1");
  rig.Show(kSelRow, kSelCol, "2");
  rig.Edit();
  EXPECT_EQ(rig.Cells(kSelRow, kSelCol, 2), "? ");
  // The editor handles Backspace itself: the cell becomes ? without the owner being asked.
  EXPECT_TRUE(rig.selectorKeys.empty());
}

TEST(FieldEditor, StopsOnEachFlagAndTakesNothingAfterIt) {
  for (const char* stopKey : {"key F1", "key Esc"}) {
    SCOPED_TRACE(stopKey);
    Rig rig(std::string("type 1\n") + stopKey + "\ntype 2");
    rig.Show(kRow, kLeftCol, "?      ");
    rig.Edit();
    EXPECT_EQ(rig.Cells(kRow, kLeftCol, 7), "1      ");
    EXPECT_FALSE(rig.display.scriptUsedUp());  // the 2 was never read
  }
}

TEST(FieldEditor, PendingStopFlagEndsAtOnceAfterHighlighting) {
  Rig rig("type 7");
  rig.Show(kRow, kLeftCol, "?      ");
  rig.st.f1Pressed = 1;  // pressed earlier on another screen
  rig.Edit();
  // The stop flags are looked at before the first key is read, yet the field has already been
  // highlighted by then.
  EXPECT_EQ(rig.display.keyReads(), 0);
  EXPECT_TRUE(rig.con.CellAt(kRow, kLeftCol).blink);
}

TEST(FieldEditor, GuessScreenSetup) {
  // Only its own stop flag, no selectors, Esc armed, graphics mode kept.
  Rig rig("key Up\ntype 42\nkey F1", kModeEga);
  rig.screen.stopFlags = {&SharedState::guessDone};
  rig.screen.armKeys = {kTrapF1, kUserKeyBackspace, kUserKeyEsc};
  rig.screen.selectTextMode = false;
  // With no selector test given, each position counts as a value field, so the Up key leads to a
  // seven-cell field on row 2.
  rig.screen.isSelector = {};
  // Esc was armed by the Rig. Disarming it first makes the later check prove that the editor armed
  // it from armKeys.
  rig.con.DisarmKey(kUserKeyEsc);
  // This replaces the Rig's F1 handler; the visit ends through guessDone, the one flag in the
  // list.
  rig.con.TrapKey(kTrapF1, [&rig] { rig.st.guessDone = 1; });
  rig.Show(kSelRow, kSelCol, "?      ");
  rig.Edit();
  EXPECT_EQ(rig.con.screenMode(), kModeEga);
  EXPECT_TRUE(rig.con.IsArmed(kUserKeyEsc));
  EXPECT_TRUE(rig.con.IsArmed(kUserKeyBackspace));
  EXPECT_EQ(rig.st.guessDone, 1);
  EXPECT_EQ(rig.Cells(kSelRow, kSelCol, 7), "42     ");  // a value field, even on row 2
  EXPECT_TRUE(rig.selectorKeys.empty());
}

TEST(FieldEditor, FormSetupSelectsTextMode) {
  Rig rig("key F1", kModeEga);
  rig.Edit();
  EXPECT_EQ(rig.con.screenMode(), kModeText);
  EXPECT_TRUE(rig.con.IsArmed(kTrapF1));
  EXPECT_TRUE(rig.con.IsArmed(kUserKeyBackspace));
}

TEST(FieldEditor, ReadBackVerdicts) {
  struct Case {
    const char* shown;
    int width;
    int verdict;
    const char* text;
  };
  // A ? anywhere makes the field blank, even in "12   ? " where blanks also stand between
  // characters. A minus is accepted in the first cell only, so " -1" is refused. No digit is
  // required: "-." and a field of blanks are both accepted, and turning such text into a number is
  // left to the caller.
  const Case cases[] = {
      {"12-3   ", 7, kFieldMinusMisplaced, nullptr},
      {"-12    ", 7, kFieldAccepted, "-12    "},
      {"1.2.3  ", 7, kFieldManyPoints, nullptr},
      {"12.3   ", 7, kFieldAccepted, "12.3   "},
      {"?      ", 7, kFieldBlank, nullptr},
      {"12   ? ", 7, kFieldBlank, nullptr},
      {"      ?", 7, kFieldBlank, nullptr},
      {"-.     ", 7, kFieldAccepted, "-.     "},
      {" -1    ", 7, kFieldMinusMisplaced, nullptr},
      {"..     ", 7, kFieldManyPoints, nullptr},
      {"       ", 7, kFieldAccepted, "       "},
      // A blank between characters would make the number another than the
      // one shown (1 5 is neither 1 nor 15); blanks around it are only blanks.
      {"1 5    ", 7, kFieldBlankInside, nullptr},
      {"8 34567", 7, kFieldBlankInside, nullptr},
      {"-. 5   ", 7, kFieldBlankInside, nullptr},
      {"1.5    ", 7, kFieldAccepted, "1.5    "},
      {"   1.5 ", 7, kFieldAccepted, "   1.5 "},
      {"3", 1, kFieldAccepted, "3"},
      {"?", 1, kFieldBlank, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    Rig rig("");
    rig.Show(10, 41, c.shown);
    rig.Show(10, 41 + c.width, "9");  // the cell after the field is not read
    const FieldReading r = ReadBackField(rig.ctx, 10, 41, c.width);
    EXPECT_EQ(r.verdict, c.verdict);
    // A null text marks a refused case, for which only the verdict is compared.
    if (c.text != nullptr) {
      EXPECT_EQ(r.text, c.text);
    }
  }
}

TEST(FieldEditor, ReportShowsTheVerdictsMessage) {
  struct Case {
    int verdict;
    const char* message;
  };
  const Case cases[] = {
      {kFieldBlank, "This entry is blank."},
      {kFieldMinusMisplaced, "This entry has a minus sign in the wrong place."},
      {kFieldManyPoints, "This entry has more than one decimal point."},
      {kFieldBlankInside, "This entry has a blank between its characters."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Rig rig("");
    rig.con.SetColor(13, 0);
    // All 80 columns are filled first, so the test can tell blanked cells from those left alone.
    for (int row = 21; row <= 23; ++row) rig.Show(row, 1, std::string(80, 'X'));
    ReportFieldError(rig.ctx, c.verdict);
    EXPECT_EQ(rig.display.beeps(), 1);
    // Columns 1 to 73 are blanked; what lies beyond stays.
    auto line = [](const std::string& text) {
      // Builds the whole expected row: the text, blanks up to column 73, then the seven X that
      // remain in columns 74 to 80.
      return text + std::string(73 - text.size(), ' ') + std::string(7, 'X');
    };
    EXPECT_EQ(rig.Cells(21, 1, 80), line(std::string(9, ' ') + c.message));
    EXPECT_EQ(rig.Cells(22, 1, 80), line(""));
    EXPECT_EQ(rig.Cells(23, 1, 80),
              line(std::string(4, ' ') + "Hit the F1 key to save when finished with changes."));
    // Nine blanks come before the message and four before the hint, so their first letters stand
    // in columns 10 and 5.
    const Cell& m = rig.con.CellAt(21, 10);
    EXPECT_EQ(std::make_tuple(m.fg, m.bg, m.blink), std::make_tuple(14, 0, false));
    const Cell& h = rig.con.CellAt(23, 5);
    // Show left the field colours current, so the 13 on 0 found here was set by ReportFieldError
    // itself.
    EXPECT_EQ(std::make_tuple(h.fg, h.bg), std::make_tuple(13, 0));
    EXPECT_EQ(rig.con.CellAt(22, 40).bg, 0);
    EXPECT_EQ(rig.con.CellAt(21, 1).fg, 0);  // blanked in 0 on 0
  }
}

}  // namespace
}  // namespace kynex
