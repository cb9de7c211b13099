// The numeric field editor shared by the entry form and the starting-guess
// screen. A field is a run of text cells: what it holds is what its cells
// show. The editor moves a blinking highlight between fields, lets the user
// overtype and erase, takes only the characters of a plain decimal number,
// and hands keys typed into one-cell selector fields to the screen's owner.
// The screens differ only in what they pass in (FieldScreen).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/stage.h"

namespace kynex {

// Widths of the two kinds of field.
constexpr int kValueFieldWidth = 7;
constexpr int kSelectorFieldWidth = 1;

// Colours of a field, of the field being edited (blinking) and of a refusal.
constexpr int kFieldFg = colour::kBlue;
constexpr int kFieldBg = colour::kLightCyan;
constexpr int kCurrentFieldFg = colour::kBlue + 16;  // blinking blue

// Whether the field whose first cell is (row, col) is a one-cell selector.
// An empty test means every field is a value field.
using SelectorTest = std::function<bool(int row, int col)>;

// The owner's reaction to a key typed into a selector field: true when the
// key is accepted (the editor then shows it in the field). `key` is what
// PollKey gave: one character, or a zero byte and a scan code.
using SelectorReaction = std::function<bool(Context& ctx, const std::string& key)>;

// The owner's reaction to a click: true when it put the cursor (cursorRow,
// cursorCol) on the field clicked, which the editor then takes up as after
// a cursor key.
using ClickReaction = std::function<bool(Context& ctx, const MouseEvent& mouse)>;

// What differs between the screens that use the editor.
struct FieldScreen {
  // Flags of the record tested, in this order, on every pass; the editor
  // returns as soon as one of them is 1 (it never clears them).
  std::vector<int16 SharedState::*> stopFlags;
  // The owner's own reason to return, tested after the flags (for a screen
  // the owner shows over the fields and then comes back from).
  std::function<bool()> stopTest;
  // Traps armed on entry; the owner has given them their handlers
  // (the F1 trap, the Backspace trap, ...).
  std::vector<int> armKeys = {kTrapF1, kUserKeyBackspace};
  // Whether the editor selects text mode on entry (a no-op when in use).
  bool selectTextMode = true;
  SelectorTest isSelector;
  SelectorReaction selectorKey;
  // Empty: clicks are passed over.
  ClickReaction click;
};

// Width of the field at (row, col) under a selector test.
int FieldWidth(const SelectorTest& isSelector, int row, int col);

// Re-shows the field at (lastRow, lastCol) in 1 on 11 and the field at
// (cursorRow, cursorCol) in 17 on 11, keeping their characters; then the
// current field becomes the last one.
void HighlightField(Context& ctx, const SelectorTest& isSelector = {});

// Runs the editor on the screen's fields, starting on (cursorRow,
// cursorCol), until one of the stop flags is 1.
void EditFields(Context& ctx, const FieldScreen& screen);

// Verdicts of the read-back.
constexpr int kFieldAccepted = 0;
constexpr int kFieldBlank = 1;  // a "?" in the field
constexpr int kFieldMinusMisplaced = 2;
constexpr int kFieldManyPoints = 3;
constexpr int kFieldBlankInside = 4;  // a blank between two characters: "1 5" is no number

// The read-back's verdict on a text as its cells show it (no "?" in it).
int FieldTextVerdict(std::string_view text);

struct FieldReading {
  std::string text;  // the cells as shown, trailing blanks kept (verdict 0)
  int verdict = kFieldAccepted;
};

// Reads a field back from its cells and checks it; nothing is converted.
FieldReading ReadBackField(Context& ctx, int row, int col, int width);

// What the read-back says of a verdict ("This entry is blank."); empty for an
// accepted field.
std::string_view FieldVerdictMessage(int verdict);

// Beeps, and shows the verdict's message on row 21 and the save reminder on
// row 23 (rows 21 to 23 blanked first). The caller sets cursorRow/cursorCol
// to the refused field, so the next EditFields highlights it.
void ReportFieldError(Context& ctx, int verdict);

}  // namespace kynex
