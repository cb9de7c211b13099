// The console's own cost: a typical animation frame and a full text screen.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "common/console.h"
#include "platform/headless_display.h"

namespace kynex {
namespace {

void BM_TypicalAnimationFrame(benchmark::State& state) {
  HeadlessDisplay display(DisplayKind::Ega, {});
  auto con = std::make_unique<Console>(display);
  con->SetScreenMode(9);
  // Set once, outside the loop: the lines and circles of every frame are given in these world
  // coordinates, although SetScreenMode is called again for each frame.
  con->SetWorldWindow(-10, -8, 10, 8);
  // Page flipping: the first frame is drawn on page 1 while page 0 shows, the next on page 0 while
  // page 1 shows, and so on through the swap at the end of each iteration.
  int active = 1, visible = 0;
  for (auto _ : state) {
    con->SetScreenMode(9, active, visible);
    con->ClearScreen(ClearRegion::GraphicsViewport);
    for (int row = 1; row <= 3; ++row) {
      con->Locate(row, 1);
      con->PrintText("The solution found seems to require that the linkage to be", true);
    }
    for (int i = 0; i < 20; ++i) {
      const double a = i * 0.3;
      // Even lines are solid and odd ones dashed, four bits on and four off, so both styles are
      // timed, ten lines each. For i = 2 the line runs from (-7, -6) to about (4.95, 3.39).
      con->DrawLine({-8 + i * 0.5, -6}, {std::cos(a) * 6, std::sin(a) * 6}, 10, LineShape::Line,
                    i % 2 ? 0xF0F0 : kSolid);
    }
    // Five circles with centres at x = -4, -2, 0, 2 and 4 and radii growing from 0.2 to 0.6.
    for (int i = 0; i < 5; ++i) con->DrawCircle({i * 2.0 - 4, 1}, 0.2 + i * 0.1, 4, 0.0, 6.28);
    std::swap(active, visible);
    benchmark::DoNotOptimize(con->page(0).pixels[1000]);
  }
}
BENCHMARK(BM_TypicalAnimationFrame);

void BM_FullTextScreen(benchmark::State& state) {
  HeadlessDisplay display(DisplayKind::Ega, {});
  auto con = std::make_unique<Console>(display);
  con->SetScreenMode(0);
  // As long as a row is wide, so each print fills a whole row and the last one reaches the cell at
  // row 25, column 80 read below.
  const std::string line(80, 'x');
  for (auto _ : state) {
    for (int row = 1; row <= kRows; ++row) {
      // Every row is placed explicitly, so the text does not depend on where the cursor stood
      // after the row before.
      con->Locate(row, 1);
      con->PrintText(line, false);
    }
    benchmark::DoNotOptimize(con->CellAt(25, 80).code);
  }
}
BENCHMARK(BM_FullTextScreen);

}  // namespace
}  // namespace kynex
