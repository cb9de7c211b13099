// Cursor moves between the fields of the entry form. The arrow keys stay
// trapped for the whole run, so a move depends only on the current field and
// the case, never on the screen that is showing.
#include "define/form_fields.h"
#include "define/stage.h"

namespace kynex::define {

namespace {

enum class Direction { Up, Down, Left, Right };

struct FieldMove {
  FormField from;
  Direction dir;
  unsigned cases;  // the cases the move applies to
  FormField to;
};

using enum Direction;
using enum FormField;
constexpr unsigned all = kEveryCase, c1 = CaseBit(1), c2 = CaseBit(2), c3 = CaseBit(3),
                   c4 = CaseBit(4);

// Anything not listed does not move.
// clang-format off
constexpr FieldMove kMoves[] = {
    {kCase, Down, all, kBody1X},

    {kBody1X, Up, all, kCase},               {kBody1X, Down, all, kBody2X},
    {kBody1X, Right, all, kBody1Y},          {kBody1Y, Up, all, kCase},
    {kBody1Y, Down, all, kBody2Y},           {kBody1Y, Left, all, kBody1X},
    {kBody1Y, Right, all, kBody1Angle},      {kBody1Angle, Up, all, kCase},
    {kBody1Angle, Down, all, kBody2Angle},   {kBody1Angle, Left, all, kBody1Y},

    {kBody2X, Up, all, kBody1X},             {kBody2X, Down, all, kBody3X},
    {kBody2X, Right, all, kBody2Y},          {kBody2Y, Up, all, kBody1Y},
    {kBody2Y, Down, all, kBody3Y},           {kBody2Y, Left, all, kBody2X},
    {kBody2Y, Right, all, kBody2Angle},      {kBody2Angle, Up, all, kBody1Angle},
    {kBody2Angle, Down, all, kBody3Angle},   {kBody2Angle, Left, all, kBody2Y},

    {kBody3X, Up, all, kBody2X},             {kBody3X, Down, c1 | c2, kLeftPivotY},
    {kBody3X, Down, c3, kRightPivotX},       {kBody3X, Down, c4, kLeftSliderType},
    {kBody3X, Right, all, kBody3Y},          {kBody3Y, Up, all, kBody2Y},
    {kBody3Y, Down, c1 | c3, kRightPivotX},  {kBody3Y, Down, c2, kLeftPivotY},
    {kBody3Y, Down, c4, kRightSliderType},   {kBody3Y, Left, all, kBody3X},
    {kBody3Y, Right, all, kBody3Angle},      {kBody3Angle, Up, all, kBody2Angle},
    {kBody3Angle, Down, c1 | c3, kRightPivotY},
    {kBody3Angle, Down, c2, kLeftPivotY},    {kBody3Angle, Down, c4, kRightSliderType},
    {kBody3Angle, Left, all, kBody3Y},

    // Lower fields. A move written for some cases only exists in those; the
    // others hold whatever the case, so a cursor left on a field the case does
    // not show (arrows pressed on another screen) can always get back.
    {kLeftPivotX, Up, all, kBody3X},         {kLeftPivotX, Down, c2, kRightSliderType},
    {kLeftPivotX, Right, all, kLeftPivotY},  {kLeftPivotY, Up, all, kBody3X},
    {kLeftPivotY, Down, c2, kRightSliderType},
    {kLeftPivotY, Left, all, kLeftPivotX},   {kLeftPivotY, Right, c1, kRightPivotX},
    {kRightPivotX, Up, all, kBody3Y},        {kRightPivotX, Down, c3, kLeftSliderType},
    {kRightPivotX, Left, c1, kLeftPivotY},   {kRightPivotX, Right, all, kRightPivotY},
    {kRightPivotY, Up, all, kBody3Angle},    {kRightPivotY, Down, c3, kLeftSliderType},
    {kRightPivotY, Left, all, kRightPivotX},

    {kLeftSliderType, Up, c3, kRightPivotX},
    {kLeftSliderType, Up, c4, kBody3X},
    {kLeftSliderType, Down, all, kLeftSliderValue},
    {kLeftSliderType, Right, c4, kRightSliderType},
    {kRightSliderType, Up, c2, kLeftPivotY},
    {kRightSliderType, Up, c4, kBody3Angle},
    {kRightSliderType, Down, all, kRightSliderValue},
    {kRightSliderType, Left, c4, kLeftSliderType},
    {kLeftSliderValue, Up, all, kLeftSliderType},
    {kLeftSliderValue, Right, c4, kRightSliderValue},
    {kRightSliderValue, Up, all, kRightSliderType},
    {kRightSliderValue, Left, c4, kLeftSliderValue},
};
// clang-format on

void Move(Context& ctx, Direction dir) {
  SharedState& st = ctx.st;
  // Set even when nothing moves: the editor then restarts the field.
  st.cursorMoved = 1;
  const FormFieldSpec* from = FieldAt(st.cursorRow, st.cursorCol);
  if (from == nullptr) return;
  // The moves of the upper part hold whatever the case (also before one is chosen).
  const unsigned caseBit = IsKnownCase(st.caseNumber) ? CaseBit(st.caseNumber) : 0u;
  for (const FieldMove& m : kMoves) {
    if (m.from == from->id && m.dir == dir && (m.cases == all || (m.cases & caseBit) != 0)) {
      PlaceCursor(st, m.to);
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
