#include "define/case_figures.h"

#include <array>

#include "common/console.h"

namespace kynex::define {

namespace {

constexpr const char* kNoFigures = "CGA not yet implemented";

// How an element is drawn. Steps are relative to the element's own start
// (LineStep) or to the last point drawn (FromLast, CircleStep, ArcStep).
enum class Shape { Line, LineStep, FromLast, Box, Circle, Arc, CircleStep, ArcStep };

struct Element {
  int caseNumber;  // 0: a line between two figures
  Shape shape;
  Point a;  // first point, centre or step
  Point b;  // second point or step (lines and boxes)
  int colour;
};

constexpr double kPivotRadius = 4;
constexpr double kHalfTurn = 3.14;  // the arcs of the fixed pivots: the upper half

// In drawing order; y grows downwards from the viewport's top left corner.
constexpr std::array<Element, 44> kElements = {{
    {0, Shape::Line, {0, 90}, {190, 90}, 1},
    {0, Shape::Line, {0, 170}, {190, 170}, 1},
    {0, Shape::Line, {0, 250}, {190, 250}, 1},
    // link - link - link
    {1, Shape::Line, {30, 70}, {80, 20}, 1},
    {1, Shape::FromLast, {60, 10}, {}, 2},
    {1, Shape::FromLast, {10, 30}, {}, 1},
    {1, Shape::Arc, {30, 70}, {}, 1},
    {1, Shape::Circle, {80, 20}, {}, 1},
    {1, Shape::CircleStep, {60, 10}, {}, 1},
    {1, Shape::ArcStep, {10, 30}, {}, 1},
    {1, Shape::FromLast, {10, 0}, {}, 4},
    {1, Shape::FromLast, {-20, 0}, {}, 4},
    {1, Shape::Line, {20, 70}, {40, 70}, 4},
    // link - link - slider
    {2, Shape::Line, {30, 150}, {80, 100}, 1},
    {2, Shape::FromLast, {60, 10}, {}, 2},
    {2, Shape::Line, {110, 110}, {170, 110}, 1},
    {2, Shape::Line, {170, 100}, {170, 120}, 4},
    {2, Shape::Box, {135, 114}, {145, 106}, 1},
    {2, Shape::Line, {20, 150}, {40, 150}, 4},
    {2, Shape::Arc, {30, 150}, {}, 1},
    {2, Shape::Circle, {80, 100}, {}, 1},
    {2, Shape::CircleStep, {60, 10}, {}, 1},
    // slider - link - link
    {3, Shape::Line, {30, 230}, {80, 180}, 1},
    {3, Shape::LineStep, {60, 200}, {60, 10}, 2},
    {3, Shape::FromLast, {10, 30}, {}, 1},
    {3, Shape::Arc, {130, 240}, {}, 1},
    {3, Shape::Line, {120, 240}, {140, 240}, 4},
    {3, Shape::Line, {20, 230}, {40, 230}, 4},
    {3, Shape::Circle, {60, 200}, {}, 1},
    {3, Shape::CircleStep, {60, 10}, {}, 1},
    {3, Shape::LineStep, {60, 208}, {8, -8}, 1},  // the slider block: a diamond
    {3, Shape::FromLast, {-8, -8}, {}, 1},
    {3, Shape::FromLast, {-8, 8}, {}, 1},
    {3, Shape::FromLast, {8, 8}, {}, 1},
    // slider - link - slider
    {4, Shape::Line, {30, 310}, {80, 260}, 1},
    {4, Shape::LineStep, {60, 280}, {80, 10}, 2},
    {4, Shape::Line, {20, 310}, {40, 310}, 4},
    {4, Shape::LineStep, {60, 288}, {8, -8}, 1},
    {4, Shape::FromLast, {-8, -8}, {}, 1},
    {4, Shape::FromLast, {-8, 8}, {}, 1},
    {4, Shape::FromLast, {8, 8}, {}, 1},
    {4, Shape::Line, {110, 290}, {170, 290}, 1},
    {4, Shape::Line, {170, 280}, {170, 300}, 4},
    {4, Shape::Box, {135, 294}, {145, 286}, 1},
}};

// The labels beside each figure, one word group per row from the first row.
struct Label {
  int firstRow;
  std::array<const char*, 4> lines;
};
constexpr std::array<Label, 4> kLabels = {{
    {2, {"Case #1", "Standard", "4 Bar ", "Linkage"}},
    {8, {"Case #2", "4 Bar", "w/ Slider", "On Right"}},
    {14, {"Case #3", "4 Bar", "w/ Slider", "on Left"}},
    {20, {"Case #4", "4 Bar", "w/ two", "Sliders"}},
}};
constexpr int kLabelColumn = 70;

}  // namespace

void DrawFigureElements(Console& con, int onlyCase, int raise) {
  auto up = [raise](Point p) { return Point{p.x, p.y - raise}; };
  for (const Element& e : kElements) {
    if (onlyCase != 0 && e.caseNumber != onlyCase) continue;
    switch (e.shape) {
      case Shape::Line:
        con.DrawLine(up(e.a), up(e.b), e.colour);
        break;
      case Shape::LineStep:
        con.DrawLineStep(up(e.a), e.b, e.colour);
        break;
      case Shape::FromLast:
        con.DrawLineFromLast(e.a, e.colour);
        break;
      case Shape::Box:
        con.DrawLine(up(e.a), up(e.b), e.colour, LineShape::Box);
        break;
      case Shape::Circle:
        con.DrawCircle(up(e.a), kPivotRadius, e.colour);
        break;
      case Shape::Arc:
        con.DrawCircle(up(e.a), kPivotRadius, e.colour, 0.0, kHalfTurn);
        break;
      case Shape::CircleStep:
        con.DrawCircleStep(e.a, kPivotRadius, e.colour);
        break;
      case Shape::ArcStep:
        con.DrawCircleStep(e.a, kPivotRadius, e.colour, 0.0, kHalfTurn);
        break;
    }
  }
}

void DrawCaseFigures(Context& ctx) {
  Console& con = ctx.con;
  if (ctx.st.displayKind != kDisplayEga) {
    con.PrintText(kNoFigures, true);
    return;
  }
  con.ResetWorldWindow();  // the figures are drawn in plain pixels
  con.SetGraphicsViewport(340, 10, 530, 330, 7, 1);
  DrawFigureElements(con, 0, 0);

  con.SetColor(colour::kLightGrey, colour::kBlack);
  for (const Label& label : kLabels)
    for (int i = 0; i < 4; ++i) {
      con.Locate(label.firstRow + i, kLabelColumn);
      con.PrintText(label.lines[i], false);
    }
  con.SetColor(colour::kCyan, colour::kBlack);
}

void ShowFiguresScreen(Context& ctx) {
  Console& con = ctx.con;
  con.ClearScreen(ClearRegion::TextViewport);
  con.ResetTextViewport();
  DrawCaseFigures(ctx);
  con.SetTextViewport(8, 22);
}

}  // namespace kynex::define
