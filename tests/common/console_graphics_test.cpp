// Graphics on the console: viewports, world window, dashes, circles.
#include <gtest/gtest.h>

#include <cmath>

#include "common/console.h"
#include "tests/support/consoles.h"

namespace kynex {
namespace {

// Each test starts on the EGA graphics screen. If the mode were refused, the fatal assertion in
// SetUp would keep the test body from running at all.
struct Graphics : ::testing::Test, test::HeadlessConsole {
  void SetUp() override { ASSERT_TRUE(con.SetScreenMode(kModeEga)); }
  // Reads the stored pixel of the active page, row after row, kPixelWidth to a row. The
  // coordinates are those of the whole screen, so a point drawn relative to a viewport has to be
  // shifted by its corner before it is looked up. Nothing here checks the range.
  int Px(int x, int y) const { return con.page(con.activePage()).pixels[y * kPixelWidth + x]; }
};

TEST_F(Graphics, ViewportCoordinatesAreRelativeAndDrawingIsClipped) {
  // Both corners belong to the viewport, so the frame in colour 1 falls on columns 339 and 531,
  // one pixel outside the fill.
  con.SetGraphicsViewport(340, 10, 530, 330, 7, 1);
  EXPECT_EQ(Px(400, 100), 7);  // filled
  EXPECT_EQ(Px(339, 100), 1);  // framed just outside
  EXPECT_EQ(Px(531, 100), 1);
  // Relative (0, 90) is screen (340, 100) and relative (190, 90) is screen (530, 100), the first
  // and last columns inside.
  con.DrawLine({0, 90}, {190, 90}, 1);
  EXPECT_EQ(Px(340, 100), 1);
  EXPECT_EQ(Px(530, 100), 1);
  con.DrawLine({-100, 200}, {1000, 200}, 4);  // runs far past both sides
  EXPECT_EQ(Px(339, 210), 1);                 // the frame is untouched
  EXPECT_EQ(Px(345, 210), 4);
  EXPECT_EQ(Px(600, 210), 0);
}

TEST_F(Graphics, RelativePointsStartFromTheLastPoint) {
  con.SetGraphicsViewport(340, 10, 530, 330, 7, 1);
  con.DrawLine({30, 70}, {80, 20}, 1);
  con.DrawLineFromLast({60, 10}, 2);  // to (140, 30)
  EXPECT_EQ(Px(340 + 140, 10 + 30), 2);
  // Only the second pair is an offset here: (60, 200) is the start and (60 + 60, 200 + 10) the
  // end.
  con.DrawLineStep({60, 200}, {60, 10}, 2);  // to (120, 210)
  EXPECT_EQ(Px(340 + 120, 10 + 210), 2);
  // A circle leaves its centre as the last point, so the step that follows counts from (80, 20).
  // The rim is then met four pixels to the right of (140, 30).
  con.DrawCircle({80, 20}, 4, 1);
  con.DrawCircleStep({60, 10}, 4, 1);  // centre (140, 30)
  EXPECT_EQ(Px(340 + 144, 10 + 30), 1);
  // The last point is kept relative to the viewport: 140, not 340 + 140.
  EXPECT_EQ(con.lastPoint().x, 140);
}

TEST_F(Graphics, TheWorldWindowPutsYUpwards) {
  con.SetWorldWindow(0, 0, 639, 349);
  con.SetPixel({10, 0}, 12);
  EXPECT_EQ(Px(10, 349), 12);
  con.SetPixel({10, 349}, 13);
  EXPECT_EQ(Px(10, 0), 13);
}

TEST_F(Graphics, DashPatternF0F0DrawsFourOnFourOff) {
  // 0xF0F0 is 1111000011110000 in binary, taken from the high bit on, one bit to a pixel. Sixteen
  // pixels show the whole pattern once.
  con.DrawLine({100, 50}, {131, 50}, 10, LineShape::Line, 0xF0F0);
  std::string dashes;
  for (int x = 100; x <= 115; ++x) dashes += Px(x, 50) ? '#' : '.';
  EXPECT_EQ(dashes, "####....####....");
}

TEST_F(Graphics, BoxesAndFilledBoxes) {
  con.DrawLine({10, 10}, {20, 16}, 3, LineShape::Box);
  EXPECT_EQ(Px(10, 10), 3);
  EXPECT_EQ(Px(20, 16), 3);
  EXPECT_EQ(Px(15, 13), 0);
  con.DrawLine({30, 10}, {40, 16}, 5, LineShape::FilledBox);
  EXPECT_EQ(Px(35, 13), 5);
}

TEST_F(Graphics, CirclesLookRoundOnA4To3Screen) {
  con.DrawCircle({320, 175}, 100, 15);
  EXPECT_EQ(Px(420, 175), 15);  // horizontal radius 100 pixels
  EXPECT_EQ(Px(220, 175), 15);
  // 640 by 350 pixels fill a 4 to 3 screen, so pixels are taller than wide and the vertical radius
  // shrinks: 140000 / 1920 = 72.9, rounded to 73.
  const int ry = static_cast<int>(std::lround(100 * 4.0 * 350 / (3.0 * 640)));  // 73
  EXPECT_EQ(ry, 73);
  EXPECT_EQ(Px(320, 175 - ry), 15);
  EXPECT_EQ(Px(320, 175 + ry), 15);
}

TEST_F(Graphics, ArcsRunCounterClockwiseFromStartToEnd) {
  // Angles are in radians. A radius of 40 gives 40 * 1400 / 1920 = 29.2, hence the 29 rows above
  // and below the centre.
  con.DrawCircle({320, 175}, 40, 4, 0.0, 3.14);  // the upper half
  EXPECT_EQ(Px(320, 175 - 29), 4);
  EXPECT_EQ(Px(320, 175 + 29), 0);
  EXPECT_EQ(Px(360, 175), 4);
  // A start greater than the end means the arc passes through angle 0, at (140, 175); the opposite
  // point at (60, 175) stays undrawn.
  con.DrawCircle({100, 175}, 40, 4, 4.71, 1.57);  // wraps through 0: the right half
  EXPECT_EQ(Px(140, 175), 4);
  EXPECT_EQ(Px(60, 175), 0);
}

TEST_F(Graphics, ColourlessLinesUseTheForeground) {
  con.DrawLine({0, 0}, {5, 0});
  EXPECT_EQ(Px(3, 0), 15);  // the mode's own white
  con.SetColor(8, 0);
  con.DrawLine({0, 2}, {5, 2});
  EXPECT_EQ(Px(3, 2), 8);
}

TEST_F(Graphics, ClearingTheGraphicsViewportErasesOnlyIt) {
  con.DrawLine({0, 0}, {639, 0}, 9);
  con.SetGraphicsViewport(100, 100, 200, 200, 6);
  con.ClearScreen(ClearRegion::GraphicsViewport);
  EXPECT_EQ(Px(150, 150), 0);
  EXPECT_EQ(Px(300, 0), 9);
}

TEST(GraphicsTwoColour, EveryColourButBlackShowsWhite) {
  test::HeadlessConsole cga(DisplayKind::Cga);
  Console& con = cga.con;
  ASSERT_TRUE(con.SetScreenMode(kModeCga));
  con.DrawLine({0, 199}, {10, 199}, 4);
  const Picture pic = con.RenderVisible();
  EXPECT_EQ(pic.height, 200);
  EXPECT_EQ(pic.rgb[199 * 640 + 5], 0xFFFFFFu);
  EXPECT_EQ(pic.rgb[198 * 640 + 5], 0u);
}

}  // namespace
}  // namespace kynex

namespace kynex {
namespace {

TEST_F(Graphics, LinesFarBeyondTheViewportAreClippedNotWalked) {
  con.SetGraphicsViewport(100, 100, 199, 199);
  // Relative row 50 is screen row 150. The ends lie so far out that stepping through each pixel of
  // the line would take a very long time.
  con.DrawLine({-1e9, 50}, {1e9, 50}, 6);
  EXPECT_EQ(Px(100, 150), 6);
  EXPECT_EQ(Px(199, 150), 6);
  EXPECT_EQ(Px(99, 150), 0);
  con.DrawLine({-1e9, -1e9}, {-1e8, -1e8}, 6);  // wholly outside
  // A dashed line keeps the phase of its real start when clipped.
  con.ResetGraphicsViewport();
  con.DrawLine({-8, 300}, {31, 300}, 10, LineShape::Line, 0xF0F0);
  std::string dashes;
  for (int x = 0; x <= 15; ++x) dashes += Px(x, 300) ? '#' : '.';
  EXPECT_EQ(dashes, "####....####....");
}

}  // namespace
}  // namespace kynex
