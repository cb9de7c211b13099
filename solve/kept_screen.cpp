#include "solve/kept_screen.h"

#include <string_view>

namespace kynex::solve {

KeptScreen KeepScreen(const Console& con) {
  KeptScreen kept;
  kept.page = con.page(con.activePage());
  kept.row = con.cursorRow();
  kept.col = con.cursorCol();
  kept.fg = con.foreground();
  kept.bg = con.background();
  return kept;
}

void RestoreScreen(Console& con, const KeptScreen& kept) {
  for (int row = 1; row <= kRows; ++row) {
    for (int col = 1; col <= kCols; ++col) {
      const Cell& cell = kept.page.cells[static_cast<unsigned>(row)][static_cast<unsigned>(col)];
      con.SetColor(cell.fg + (cell.blink ? 16 : 0), cell.bg);
      con.Locate(row, col);
      const char code = static_cast<char>(cell.code);
      con.PrintText(std::string_view(&code, 1), false);
    }
  }
  con.Locate(kept.row, kept.col);
  con.SetColor(kept.fg, kept.bg);
}

}  // namespace kynex::solve
