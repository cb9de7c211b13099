// Cursor moves between the fields of the entry form. The arrow keys stay
// trapped for the whole run, so a move depends only on the current field and
// the case, never on the screen that is showing.
#include <cstdint>

#include "define/steps.h"

namespace kynex::define {

namespace {

enum class Direction { Up, Down, Left, Right };

// Cases a move applies to, as bits.
constexpr std::uint8_t c1 = 1, c2 = 2, c3 = 4, c4 = 8, all = c1 | c2 | c3 | c4;

struct FieldMove {
  int row, col;
  Direction dir;
  std::uint8_t cases;
  int toRow, toCol;
};

using enum Direction;

// Anything not listed does not move.
constexpr FieldMove kMoves[] = {
    {2, 20, Down, all, 6, 20},

    {6, 20, Up, all, 2, 20},      {6, 20, Down, all, 7, 20},    {6, 20, Right, all, 6, 35},
    {6, 35, Up, all, 2, 20},      {6, 35, Down, all, 7, 35},    {6, 35, Left, all, 6, 20},
    {6, 35, Right, all, 6, 50},   {6, 50, Up, all, 2, 20},      {6, 50, Down, all, 7, 50},
    {6, 50, Left, all, 6, 35},

    {7, 20, Up, all, 6, 20},      {7, 20, Down, all, 8, 20},    {7, 20, Right, all, 7, 35},
    {7, 35, Up, all, 6, 35},      {7, 35, Down, all, 8, 35},    {7, 35, Left, all, 7, 20},
    {7, 35, Right, all, 7, 50},   {7, 50, Up, all, 6, 50},      {7, 50, Down, all, 8, 50},
    {7, 50, Left, all, 7, 35},

    {8, 20, Up, all, 7, 20},      {8, 20, Down, c1 | c2, 13, 20},
    {8, 20, Down, c3, 13, 35},    {8, 20, Down, c4, 16, 20},    {8, 20, Right, all, 8, 35},
    {8, 35, Up, all, 7, 35},      {8, 35, Down, c1 | c3, 13, 35},
    {8, 35, Down, c2, 13, 20},    {8, 35, Down, c4, 16, 50},    {8, 35, Left, all, 8, 20},
    {8, 35, Right, all, 8, 50},   {8, 50, Up, all, 7, 50},      {8, 50, Down, c1 | c3, 13, 50},
    {8, 50, Down, c2, 13, 20},    {8, 50, Down, c4, 16, 50},    {8, 50, Left, all, 8, 35},

    // Lower fields. A move written for some cases only exists in those; the
    // others hold whatever the case, so a cursor left on a field the case does
    // not show (arrows pressed on another screen) can always get back.
    {13, 5, Up, all, 8, 20},      {13, 5, Down, c2, 16, 50},    {13, 5, Right, all, 13, 20},
    {13, 20, Up, all, 8, 20},     {13, 20, Down, c2, 16, 50},   {13, 20, Left, all, 13, 5},
    {13, 20, Right, c1, 13, 35},  {13, 35, Up, all, 8, 35},     {13, 35, Down, c3, 16, 20},
    {13, 35, Left, c1, 13, 20},   {13, 35, Right, all, 13, 50},
    {13, 50, Up, all, 8, 50},     {13, 50, Down, c3, 16, 20},   {13, 50, Left, all, 13, 35},

    {16, 20, Up, c3, 13, 35},     {16, 20, Up, c4, 8, 20},      {16, 20, Down, all, 18, 20},
    {16, 20, Right, c4, 16, 50},  {16, 50, Up, c2, 13, 20},     {16, 50, Up, c4, 8, 50},
    {16, 50, Down, all, 18, 50},  {16, 50, Left, c4, 16, 20},
    {18, 20, Up, all, 16, 20},    {18, 20, Right, c4, 18, 50},
    {18, 50, Up, all, 16, 50},    {18, 50, Left, c4, 18, 20},
};

void Move(Context& ctx, Direction dir) {
  SharedState& st = ctx.st;
  // Set even when nothing moves: the editor then restarts the field.
  st.cursorMoved = 1;
  // The moves of the upper part hold whatever the case (also before one is chosen).
  const bool knownCase = st.caseNumber >= 1 && st.caseNumber <= 4;
  const std::uint8_t caseBit =
      knownCase ? static_cast<std::uint8_t>(1u << (st.caseNumber - 1)) : std::uint8_t{0};
  for (const FieldMove& m : kMoves) {
    if (m.row == st.cursorRow && m.col == st.cursorCol && m.dir == dir &&
        (m.cases == all || (m.cases & caseBit) != 0)) {
      st.cursorRow = static_cast<int16>(m.toRow);
      st.cursorCol = static_cast<int16>(m.toCol);
      return;
    }
  }
}

}  // namespace

void MoveUp(Context& ctx) { Move(ctx, Up); }
void MoveDown(Context& ctx) { Move(ctx, Down); }
void MoveLeft(Context& ctx) { Move(ctx, Left); }
void MoveRight(Context& ctx) { Move(ctx, Right); }

}  // namespace kynex::define
