/*
 * Shows a page of two rows by three fields over the entry form and moves what is typed there into
 * the shared record. The page borrows the form's cursor variables and arrow traps, so both are
 * handed back on leaving. The screen cells hold the typed values: they are checked and copied to
 * the record only when the editor stops, and a refusal sends control back to the editor. The cells
 * must therefore be read before the form's screen is restored.
 */
#include "define/more_positions_page.h"

#include "common/console.h"
#include "common/field_editor.h"
#include "define/data_file.h"
#include "define/form_map.h"
#include "define/form_reading.h"
#include "define/stage.h"

namespace kynex::define {

namespace {

// The form's colours and columns (define/entry_form.cpp).
constexpr int kLabelFg = 7;
constexpr int kDescriptionFg = 10;
constexpr int kInstructionFg = 13;
constexpr int kMessageFg = 14;
// Index 0 is a filler, so that the same index 1 to 3 picks a field's column here and its heading
// in kColumnLabels.
constexpr int kFieldCols[4] = {0, 20, 35, 50};  // X, Y, angle
constexpr int kLabelCol = 5;
constexpr int kRowLabelCol = 12;

constexpr int kTitleRow = 2;
constexpr int kColumnLabelRow = 5;
constexpr int kFirstRow = 6;  // position 4; position 5 below it
constexpr int kNoteRow = 10;
constexpr int kInstructionRow = 21;
constexpr int kMessageRow = 22;
constexpr int kBackRow = 23;

constexpr const char* kTitle = "Body Positions 4 and 5";
constexpr const char* kColumnLabels[4] = {"Body Position", "X Coords.", "Y Coords.", "Angle"};
constexpr const char* kRowLabels[2] = {"#4", "#5"};
constexpr const char* kNote[2] = {
    "A position with all three fields blank is not part of the problem.",
    "Position 5 comes after position 4; the data file keeps both."};
constexpr const char* kSelectLine =
    "     Select item using cursor keys, then enter desired values.";
constexpr const char* kBackLine = "     Hit F3 or ESC to go back to the form.";
constexpr const char* kEmptyField = "?      ";
constexpr const char* kFiveWithoutFour = "Position 5 needs position 4: fill it in, or move 5 up.";

// Position 4 gives row 6 and position 5 gives row 7.
int RowOf(int p) { return kFirstRow + p - kFirstMorePosition; }

void PrintAt(Console& con, int row, int col, const std::string& text, int fg, int bg) {
  con.SetColor(fg, bg);
  con.Locate(row, col);
  con.PrintText(text, false);
}

void DrawPage(Context& ctx) {
  SharedState& st = ctx.st;
  Console& con = ctx.con;
  con.ResetTextViewport();
  con.SetColor(kLabelFg, 0);
  con.ClearScreen(ClearRegion::TextViewport);
  PrintAt(con, kTitleRow, kLabelCol, kTitle, kLabelFg, 0);
  PrintAt(con, kColumnLabelRow, kLabelCol, kColumnLabels[0], kLabelFg, 0);
  for (int c = kX; c <= kAngle; ++c)
    PrintAt(con, kColumnLabelRow, kFieldCols[c], kColumnLabels[c], kLabelFg, 0);
  for (int p = kFirstMorePosition; p <= kLastMorePosition; ++p) {
    PrintAt(con, RowOf(p), kRowLabelCol, kRowLabels[p - kFirstMorePosition], kLabelFg, 0);
    for (int c = kX; c <= kAngle; ++c) {
      // A position not filled in yet has empty text in the record; it is drawn as the question
      // mark field, which BlankText counts as blank when the cells are read back.
      const std::string& text = st.morePositionText[p][c];
      PrintAt(con, RowOf(p), kFieldCols[c], text.empty() ? kEmptyField : text, kFieldFg, kFieldBg);
    }
  }
  for (int i = 0; i < 2; ++i) PrintAt(con, kNoteRow + i, kLabelCol, kNote[i], kDescriptionFg, 0);
  PrintAt(con, kInstructionRow, 1, kSelectLine, kInstructionFg, 0);
  PrintAt(con, kBackRow, 1, kBackLine, kInstructionFg, 0);
  con.SetColor(kLabelFg, 0);
}

// The moves of the page: a grid of two rows of three fields.
void Move(Context& ctx, int dRow, int dCol) {
  SharedState& st = ctx.st;
  st.cursorMoved = 1;
  // The column index is recovered from the cursor's screen column: at column 35 it is 2, so a move
  // right gives 3 and column 50. One more would give 4, which is refused below; the cursor stays
  // put and does not wrap round.
  int col = 1;
  while (col < 3 && kFieldCols[col] != st.cursorCol) ++col;
  const int row = st.cursorRow + dRow;
  col += dCol;
  if (row < RowOf(kFirstMorePosition) || row > RowOf(kLastMorePosition) || col < 1 || col > 3)
    return;
  st.cursorRow = static_cast<int16>(row);
  st.cursorCol = static_cast<int16>(kFieldCols[col]);
}

// Both tables run up, left, right, down, the order in which the trap numbers are counted from
// kTrapUp and kUserKeyGreyUp; reordering one would swap directions.
void TrapMoves(Context& ctx, bool page) {
  Console& con = ctx.con;
  const TrapHandler form[4] = {[&ctx] { MoveUp(ctx); }, [&ctx] { MoveLeft(ctx); },
                               [&ctx] { MoveRight(ctx); }, [&ctx] { MoveDown(ctx); }};
  const TrapHandler grid[4] = {[&ctx] { Move(ctx, -1, 0); }, [&ctx] { Move(ctx, 0, -1); },
                               [&ctx] { Move(ctx, 0, 1); }, [&ctx] { Move(ctx, 1, 0); }};
  for (int i = 0; i < 4; ++i) {
    con.TrapKey(kTrapUp + i, page ? grid[i] : form[i]);
    con.TrapKey(kUserKeyGreyUp + i, page ? grid[i] : form[i]);
  }
}

void Refuse(Context& ctx, int row, int col, std::string_view message) {
  Console& con = ctx.con;
  con.Beep();
  PrintAt(con, kMessageRow, 1, std::string(73, ' '), 0, 0);
  PrintAt(con, kMessageRow, 10, std::string(message), kMessageFg, 0);
  con.SetColor(kLabelFg, 0);
  // The editor is entered again after a refusal, and these two values make the refused field its
  // current one.
  ctx.st.cursorRow = static_cast<int16>(row);
  ctx.st.cursorCol = static_cast<int16>(col);
}

bool BlankText(const std::string& text) {
  return text.find_first_not_of(" ?") == std::string::npos;
}

// The fields as their cells show them into the record, when every position
// given is whole and each field readable; otherwise the refusal on the page.
bool TakePage(Context& ctx) {
  SharedState& st = ctx.st;
  // Left default-initialised: clang 14 crashes on this array value-initialised.
  std::array<std::array<std::string, 4>, 6> texts;
  for (int p = kFirstMorePosition; p <= kLastMorePosition; ++p) {
    std::array<std::string, 4> cells{};
    bool given = false;
    for (int c = kX; c <= kAngle; ++c) {
      for (int k = 0; k < kValueFieldWidth; ++k)
        cells[c] += static_cast<char>(ctx.con.ReadCell(RowOf(p), kFieldCols[c] + k));
      given = given || !BlankText(cells[c]);
    }
    // A wholly blank row leaves its texts empty, so blanking a position on the page removes it
    // from the record.
    if (!given) continue;
    for (int c = kX; c <= kAngle; ++c) {
      // Here at least one field of the row is filled, so a blank one beside it is refused like an
      // unreadable one.
      const int verdict = BlankText(cells[c]) ? kFieldBlank : FieldTextVerdict(cells[c]);
      if (verdict != kFieldAccepted) {
        Refuse(ctx, RowOf(p), kFieldCols[c], FieldVerdictMessage(verdict));
        return false;
      }
    }
    texts[p] = cells;
  }
  // A row is stored only when whole, so its X text alone tells whether the position was given.
  if (BlankText(texts[kFirstMorePosition][kX]) && !BlankText(texts[kLastMorePosition][kX])) {
    Refuse(ctx, RowOf(kFirstMorePosition), kFieldCols[kX], kFiveWithoutFour);
    return false;
  }
  // Both positions are replaced together, after the last check; a refused page leaves the record
  // untouched.
  st.morePositionText = texts;
  return true;
}

}  // namespace

void EditMorePositions(Context& ctx) {
  SharedState& st = ctx.st;
  Console& con = ctx.con;
  const FormScreen form = KeepScreen(con);
  // The page overwrites all four of these while it is edited, so the form's values are put aside
  // here and put back at the end.
  const int16 row = st.cursorRow, col = st.cursorCol, lastRow = st.lastRow, lastCol = st.lastCol;
  con.DisarmKey(kTrapF1);
  con.DisarmKey(kTrapF2);
  TrapMoves(ctx, true);
  bool back = false;
  con.TrapKey(kTrapF3, [&back] { back = true; });
  con.TrapKey(kUserKeyEsc, [&back] { back = true; });

  DrawPage(ctx);
  st.cursorRow = st.lastRow = static_cast<int16>(RowOf(kFirstMorePosition));
  st.cursorCol = st.lastCol = static_cast<int16>(kFieldCols[kX]);
  FieldScreen screen;
  screen.stopTest = [&back] { return back; };
  screen.armKeys = {kUserKeyBackspace, kTrapF3, kUserKeyEsc};
  do {
    // After a refusal the flag is still set from the key that ended the last round; without this
    // reset the stop test would answer true before anything could be corrected.
    back = false;
    EditFields(ctx, screen);
  } while (!TakePage(ctx));

  TrapMoves(ctx, false);
  con.DisarmKey(kTrapF3);
  RestoreScreen(con, form);
  st.cursorRow = row;
  st.cursorCol = col;
  st.lastRow = lastRow;
  st.lastCol = lastCol;
  // The form's keys are the form's own again (EditForm arms them anew).
}

}  // namespace kynex::define
