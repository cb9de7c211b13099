#include "common/field_editor.h"

#include <algorithm>
#include <string_view>

namespace kynex {

namespace {

constexpr const char* kBlankMessage = "This entry is blank.";
constexpr const char* kMinusMessage = "This entry has a minus sign in the wrong place.";
constexpr const char* kPointsMessage = "This entry has more than one decimal point.";
constexpr const char* kBlankInsideMessage = "This entry has a blank between its characters.";
constexpr const char* kSaveReminder = "Hit the F1 key to save when finished with changes.";

constexpr int kMessageRow = 21;
constexpr int kReminderRow = 23;
constexpr int kReportBlankWidth = 73;

bool OnScreen(int row, int col) { return row >= 1 && row <= kRows && col >= 1 && col <= kCols; }

// Prints one character code at a cell in the current colours.
void PutCell(Console& con, int row, int col, char code) {
  if (!OnScreen(row, col)) return;
  con.Locate(row, col);
  con.PrintText(std::string_view(&code, 1), false);
}

// Prints each cell's own character again, so only its colours change.
void ReshowField(Console& con, int row, int col, int width) {
  for (int k = 0; k < width; ++k) {
    if (!OnScreen(row, col + k)) continue;
    PutCell(con, row, col + k, static_cast<char>(con.ReadCell(row, col + k)));
  }
}

// Writes into cell `index` of the current field in the highlight colours.
void WriteCurrent(Context& ctx, int index, char code) {
  ctx.con.SetColor(kCurrentFieldFg, kFieldBg);
  PutCell(ctx.con, ctx.st.cursorRow, ctx.st.cursorCol + index, code);
}

// One Backspace on the current field: erases the last character typed in
// this visit, or, before anything was typed, the field's last character.
void Erase(Context& ctx, int width) {
  SharedState& st = ctx.st;
  if (st.typedCount == 0) {
    int last = -1;
    for (int i = width - 1; i >= 0; --i) {
      if (ctx.con.ReadCell(st.cursorRow, st.cursorCol + i) != ' ') {
        last = i;
        break;
      }
    }
    if (last < 0) {
      // Nothing to erase: the Backspace is dropped rather than left pending,
      // so the keyboard keeps working on this field.
      st.backspacePressed = 0;
      return;
    }
    st.typedCount = static_cast<int16>(last + 1);
    WriteCurrent(ctx, last, ' ');
  }
  if (st.typedCount == 1) {
    WriteCurrent(ctx, 0, '?');
    st.typedCount = 0;
  } else {
    WriteCurrent(ctx, st.typedCount - 1, ' ');
    --st.typedCount;
  }
  st.backspacePressed = 0;
}

// The characters of a plain decimal number.
bool IsNumberKey(const std::string& key) {
  if (key.size() != 1) return false;
  const char c = key[0];
  return c == '.' || c == '-' || (c >= '0' && c <= '9');
}

bool Stopped(const SharedState& st, const FieldScreen& screen) {
  return std::any_of(screen.stopFlags.begin(), screen.stopFlags.end(),
                     [&st](int16 SharedState::*flag) { return st.*flag == 1; }) ||
         (screen.stopTest && screen.stopTest());
}

}  // namespace

int FieldWidth(const SelectorTest& isSelector, int row, int col) {
  return isSelector && isSelector(row, col) ? kSelectorFieldWidth : kValueFieldWidth;
}

void HighlightField(Context& ctx, const SelectorTest& isSelector) {
  SharedState& st = ctx.st;
  Console& con = ctx.con;
  con.SetColor(kFieldFg, kFieldBg);
  ReshowField(con, st.lastRow, st.lastCol, FieldWidth(isSelector, st.lastRow, st.lastCol));
  con.SetColor(kCurrentFieldFg, kFieldBg);
  ReshowField(con, st.cursorRow, st.cursorCol, FieldWidth(isSelector, st.cursorRow, st.cursorCol));
  st.lastRow = st.cursorRow;
  st.lastCol = st.cursorCol;
}

void EditFields(Context& ctx, const FieldScreen& screen) {
  SharedState& st = ctx.st;
  Console& con = ctx.con;
  for (int key : screen.armKeys) con.ArmKey(key);
  if (screen.selectTextMode) con.SetScreenMode(kModeText);
  st.backspacePressed = 0;

  for (;;) {  // a field visit
    st.cursorMoved = 0;
    HighlightField(ctx, screen.isSelector);
    st.typedCount = 0;

    for (;;) {
      // Every pass is a step boundary: a trapped key acts before the next
      // test, so nothing typed after it is taken.
      con.StepBoundary();
      if (Stopped(st, screen)) return;
      if (st.cursorMoved != 0) break;
      const int width = FieldWidth(screen.isSelector, st.cursorRow, st.cursorCol);
      if (st.backspacePressed == 1) {
        Erase(ctx, width);
        continue;
      }
      const Console::Input input = con.PollInput();
      if (input.mouse) {
        if (screen.click && screen.click(ctx, *input.mouse)) st.cursorMoved = 1;
        continue;
      }
      const std::string& key = input.key;
      if (key.empty()) continue;

      if (width == kSelectorFieldWidth) {
        if (screen.selectorKey && screen.selectorKey(ctx, key)) WriteCurrent(ctx, 0, key[0]);
      } else if (IsNumberKey(key) && st.typedCount < kValueFieldWidth) {
        WriteCurrent(ctx, st.typedCount, key[0]);
        ++st.typedCount;
      }
    }
  }
}

FieldReading ReadBackField(Context& ctx, int row, int col, int width) {
  FieldReading reading;
  for (int c = col; c < col + width; ++c) {
    const char code = static_cast<char>(ctx.con.ReadCell(row, c));
    if (code == '?') {
      reading.verdict = kFieldBlank;
      return reading;
    }
    reading.text += code;
  }
  reading.verdict = FieldTextVerdict(reading.text);
  return reading;
}

int FieldTextVerdict(std::string_view text) {
  if (text.find('?') != std::string_view::npos) return kFieldBlank;
  if (text.find('-', 1) != std::string_view::npos) return kFieldMinusMisplaced;
  if (std::count(text.begin(), text.end(), '.') > 1) return kFieldManyPoints;
  // Typing over a longer value and erasing can leave a blank inside; the
  // number is then not what the field shows.
  const std::size_t first = text.find_first_not_of(' ');
  if (first != std::string_view::npos) {
    const std::string_view shown = text.substr(first, text.find_last_not_of(' ') - first + 1);
    if (shown.find(' ') != std::string_view::npos) return kFieldBlankInside;
  }
  return kFieldAccepted;
}

std::string_view FieldVerdictMessage(int verdict) {
  switch (verdict) {
    case kFieldBlank:
      return kBlankMessage;
    case kFieldMinusMisplaced:
      return kMinusMessage;
    case kFieldManyPoints:
      return kPointsMessage;
    case kFieldBlankInside:
      return kBlankInsideMessage;
    default:
      return {};
  }
}

void ReportFieldError(Context& ctx, int verdict) {
  Console& con = ctx.con;
  con.Beep();
  con.SetColor(colour::kBlack, colour::kBlack);
  for (int row = kMessageRow; row <= kReminderRow; ++row) {
    con.Locate(row, 1);
    con.PrintText(std::string(kReportBlankWidth, ' '), false);
  }
  const std::string_view message = FieldVerdictMessage(verdict);
  if (!message.empty()) {
    con.SetColor(colour::kYellow, colour::kBlack);
    con.Locate(kMessageRow, 10);
    con.PrintText(message, false);
  }
  con.SetColor(colour::kLightMagenta, colour::kBlack);
  con.Locate(kReminderRow, 5);
  con.PrintText(kSaveReminder, false);
}

}  // namespace kynex
