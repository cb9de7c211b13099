// The window display in-process, on SDL's offscreen video driver (no X
// server needed): geometry, keys from the event queue, the end requests,
// page-flip pacing, the cursor and the beep.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <csignal>
#include <memory>
#include <string>

#include "platform/sdl/window_display.h"
#include "tests/support/consoles.h"

namespace kynex {
namespace {

TEST(SdlWindowGeometry, FirstWindowIsAWholeMultipleOf640x480ThatFitsTheDesktop) {
  struct Case {
    int usableW, usableH;
    PixelRect size;
  } cases[] = {
      {1920, 1080, {0, 0, 1280, 960}},  // a full HD screen: twice 640x480
      {1280, 1024, {0, 0, 1280, 960}},
      {1920, 1040, {0, 0, 1280, 960}},   // a panel takes 40 rows: still fits with its title bar
      {3840, 2160, {0, 0, 2560, 1920}},  // four times
      {1366, 768, {0, 0, 640, 480}},
      {800, 600, {0, 0, 640, 480}},
      {640, 480, {0, 0, 554, 416}},  // too small for 640x480 and a title bar: 4:3 that fits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.usableW) + "x" + std::to_string(c.usableH));
    EXPECT_EQ(FirstWindowSize(c.usableW, c.usableH), c.size);
  }
}

TEST(SdlWindowGeometry, PictureIsFourByThreeCentredWithBlackBars) {
  struct Case {
    int outW, outH;
    PixelRect area;
  } cases[] = {
      {1280, 960, {0, 0, 1280, 960}},
      {1920, 1080, {240, 0, 1440, 1080}},  // full screen on a wide screen: bars left and right
      {1280, 1280, {0, 160, 1280, 960}},   // a tall window: bars above and below
      {641, 480, {0, 0, 640, 480}},
      {300, 1000, {0, 387, 300, 225}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.outW) + "x" + std::to_string(c.outH));
    const PixelRect a = PictureArea(c.outW, c.outH);
    EXPECT_EQ(a, c.area);
  }
}

// A point of the window to the 640x350 screen: through the picture's area
// (letterboxed at 4:3), the window's points scaled to its drawable pixels.
TEST(SdlWindowGeometry, WindowPointsGoToThePixelsOfTheScreenBeneath) {
  struct Case {
    int x, y, winW, winH, outW, outH;
    std::optional<std::pair<int, int>> screen;
  } cases[] = {
      {0, 0, 1280, 960, 1280, 960, std::pair{0, 0}},
      {1279, 959, 1280, 960, 1280, 960, std::pair{639, 349}},
      {641, 481, 1280, 960, 1280, 960, std::pair{320, 175}},  // 481 * 350 / 960 = 175.4
      // Bars left and right of 240 pixels: the picture starts at x 240.
      {239, 500, 1920, 1080, 1920, 1080, std::nullopt},
      {240, 0, 1920, 1080, 1920, 1080, std::pair{0, 0}},
      {1679, 1079, 1920, 1080, 1920, 1080, std::pair{639, 349}},
      {1680, 500, 1920, 1080, 1920, 1080, std::nullopt},
      // Bars above and below of 160: the picture from y 160 to 1119.
      {10, 159, 1280, 1280, 1280, 1280, std::nullopt},
      {10, 160, 1280, 1280, 1280, 1280, std::pair{5, 0}},
      {10, 1120, 1280, 1280, 1280, 1280, std::nullopt},
      // A display of twice the density: points are half the pixels.
      {320, 240, 640, 480, 1280, 960, std::pair{320, 175}},
      {0, 0, 0, 0, 0, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + " in " + std::to_string(c.outW) +
                 "x" + std::to_string(c.outH));
    const std::optional<MouseEvent> m = ScreenPointOf(c.x, c.y, c.winW, c.winH, c.outW, c.outH);
    ASSERT_EQ(m.has_value(), c.screen.has_value());
    if (m) {
      EXPECT_EQ(std::pair(m->x, m->y), *c.screen);
    }
  }
}

TEST(SdlWindowGeometry, ScalingShowsEveryPicturePixelAsASharpBlock) {
  // Each picture pixel a colour of its own: (row, column) packed.
  for (int height : {350, 200}) {
    SCOPED_TRACE(height);
    Picture p;
    p.height = height;
    p.rgb.resize(640 * height);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < 640; ++x) p.rgb[y * 640 + x] = (y << 12) | x;
    const int w = 1280, h = 960, pitch = 1300;
    std::vector<std::uint32_t> out(pitch * h, 0xFFFFFFFF);
    ScaleNearest(p, out.data(), pitch, w, h);
    std::vector<int> rowsOf(height, 0);
    for (int y = 0; y < h; ++y) {
      const std::uint32_t first = out[y * pitch];
      ASSERT_EQ(first & 0xFFF, 0u);
      ++rowsOf[first >> 12];
      for (int x = 0; x < w; ++x) {
        // Each column of the picture twice, the row the same all along: no blending.
        ASSERT_EQ(out[y * pitch + x], first | (x / 2)) << x << "," << y;
      }
      EXPECT_EQ(out[y * pitch + w], 0xFFFFFFFF);  // nothing beyond the row
    }
    // Every picture row shows, each as high as the others give or take one.
    const int least = h / height;
    for (int n : rowsOf) {
      EXPECT_GE(n, least);
      EXPECT_LE(n, least + 1);
    }
  }
}

// A window on the offscreen driver, with no sound.
class OffscreenWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "no-such-driver");
    std::string error;
    display_ = OpenWindowDisplay(error);
    if (!display_) GTEST_SKIP() << "the offscreen video driver is missing: " << error;
    window_ = dynamic_cast<WindowDisplay*>(display_.get());
    ASSERT_NE(window_, nullptr);
    con_ = std::make_unique<Console>(*display_);
  }
  void TearDown() override {
    con_.reset();
    display_.reset();
    SDL_ResetHints();
  }

  static void PushKey(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
  }
  static void PushText(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, text, sizeof e.text.text);
    SDL_PushEvent(&e);
  }
  static void PushType(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
  }

  std::unique_ptr<Display> display_;
  WindowDisplay* window_ = nullptr;
  std::unique_ptr<Console> con_;
};

TEST_F(OffscreenWindow, KeysArriveOneByOneInTheOrderTyped) {
  PushText("h");
  PushKey(SDL_SCANCODE_H, SDLK_h);  // the key press behind the text: no second h
  PushKey(SDL_SCANCODE_UP, SDLK_UP);
  PushKey(SDL_SCANCODE_KP_4, SDLK_KP_4);
  PushText("R2");
  PushKey(SDL_SCANCODE_F10, SDLK_F10);
  std::string seen;
  for (int reads = 0; reads < 6; ++reads) seen += con_->PollKey();
  EXPECT_EQ(seen, std::string("h") + '\0' + 'H' + '\0' + 'K' + "R2" + '\0' + 'D');
  EXPECT_EQ(con_->PollKey(), "");
}

TEST_F(OffscreenWindow, AKeypadKeyThatTypesItsDigitGivesTheDigitOnly) {
  // NumLock on as far as the keyboard knows, though the key press said off.
  PushKey(SDL_SCANCODE_KP_8, SDLK_KP_8);
  PushText("8");
  PushKey(SDL_SCANCODE_KP_2, SDLK_KP_2);  // NumLock off: a movement key, whatever comes next
  PushText("x");
  EXPECT_EQ(con_->PollKey(), "8");
  EXPECT_EQ(con_->PollKey(), std::string("\0P", 2));
  EXPECT_EQ(con_->PollKey(), "x");
  EXPECT_EQ(con_->PollKey(), "");
}

TEST_F(OffscreenWindow, HoldingAKeyDuringALongStepKeepsOnlyABufferFull) {
  for (int i = 0; i < 100; ++i) PushText("x");
  int keys = 0;
  for (int reads = 0; reads < 16; ++reads) keys += con_->PollKey().empty() ? 0 : 1;
  EXPECT_EQ(keys, 15);
}

TEST_F(OffscreenWindow, CloseRequestAndSignalsEndTheProgramCleanly) {
  // SDL turns the close button, SIGINT and SIGTERM into a quit event.
  for (int how : {0, SIGINT, SIGTERM}) {
    SCOPED_TRACE(how);
    if (how == 0)
      PushType(SDL_QUIT);
    else
      std::raise(how);
    try {
      con_->PollKey();
      ADD_FAILURE() << "the program went on";
    } catch (const ProgramEnd& end) {
      EXPECT_EQ(end.exitCode, 0);
    }
    // The next window starts afresh.
    TearDown();
    SetUp();
  }
}

TEST_F(OffscreenWindow, PageFlipsAreShownAtAPaceAnAnimationCanBeFollowed) {
  // Drawing a frame costs next to nothing here; the flips alone set the pace.
  ASSERT_TRUE(con_->SetScreenMode(kModeEga, 1, 0));
  // Timed from before the first flip: the beat counts from that flip, on a
  // clock of whole milliseconds, and a slow first frame must not shorten it.
  const auto start = std::chrono::steady_clock::now();
  for (int frame = 0; frame <= 13; ++frame) {
    const int active = frame % 2;
    con_->SetScreenMode(kModeEga, active, 1 - active);
    con_->ClearScreen(ClearRegion::GraphicsViewport);
    con_->DrawLine({10.0 * frame, 10}, {10.0 * frame + 50, 100}, 15);
    EXPECT_EQ(con_->PollKey(), "");
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // A sweep of 13 steps after the first frame: about two thirds of a second.
  EXPECT_GE(seconds, 0.64);
}

// Captures the pictures the window would show while the console reads keys.
class CursorProbe : public test::FeedDisplay {
 public:
  std::optional<KeyEvent> NextKey(Console& console) override {
    lit.push_back(ScreenPicture(console, true));
    dark.push_back(ScreenPicture(console, false));
    return FeedDisplay::NextKey(console);
  }
  std::vector<Picture> lit, dark;
};

// How many pixels of the cell's last two scan lines are white.
int CursorPixels(const Picture& p, int row, int col) {
  int n = 0;
  for (int y = row * 14 - 2; y < row * 14; ++y)
    for (int x = (col - 1) * 8; x < col * 8; ++x) n += p.rgb[y * p.width + x] == 0xFFFFFF;
  return n;
}

TEST(SdlWindowPicture, CursorShowsOnlyWhileALineIsTypedAndBlinks) {
  CursorProbe probe;
  Console con(probe);
  con.Locate(5, 10);
  con.PrintText("Name? ", false);
  probe.keys = {CharKey('a'), CharKey('b'), EnterKey(), CharKey('z')};
  EXPECT_EQ(con.ReadLine(""), "ab");
  EXPECT_EQ(con.PollKey(), "z");
  ASSERT_EQ(probe.lit.size(), 4u);
  // Typing: the underline sits where the next character goes, in the blink's
  // lit phase only.
  EXPECT_EQ(CursorPixels(probe.lit[0], 5, 16), 16);
  EXPECT_EQ(CursorPixels(probe.lit[2], 5, 18), 16);
  EXPECT_EQ(CursorPixels(probe.dark[2], 5, 18), 0);
  // No line is being read: no cursor at all.
  EXPECT_EQ(CursorPixels(probe.lit[3], 6, 1), 0);
  for (int col = 1; col <= kCols; ++col) EXPECT_EQ(CursorPixels(probe.lit[3], 5, col), 0);
}

TEST_F(OffscreenWindow, BeepWithoutASoundDeviceIsSilent) {
  EXPECT_NO_THROW(display_->Beep());
  EXPECT_NO_THROW(display_->Beep());
  PushText("k");
  EXPECT_EQ(con_->PollKey(), "k");
}

}  // namespace
}  // namespace kynex
