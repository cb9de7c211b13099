// The window display (SDL2): shows the console in a real window.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "common/console.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace kynex {

// Opens the window. Returns nothing and sets `error` to one line for the
// user when no window can be opened (no X or Wayland display).
std::unique_ptr<Display> OpenWindowDisplay(std::string& error);

// A rectangle in window pixels.
struct PixelRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  bool operator==(const PixelRect&) const = default;
};

// The first window size on a desktop whose usable area is usableW x usableH.
PixelRect FirstWindowSize(int usableW, int usableH);
// Where the 4:3 picture goes in a drawable area of outW x outH pixels:
// as large as fits, centred, the rest black.
PixelRect PictureArea(int outW, int outH);

// The place of the 640x350 screen (see MouseEvent) under a point of a
// window of winW x winH whose drawable area is outW x outH pixels (larger
// on a high-density display); nothing on the black bars beside the picture.
std::optional<MouseEvent> ScreenPointOf(int x, int y, int winW, int winH, int outW, int outH);

// What the window shows of the console: the visible page in the blink's
// phase, with the underline cursor while a line is being typed.
Picture ScreenPicture(const Console& console, bool blinkOn);

// Nearest-neighbour scaling of the picture into w x h pixels at `out`
// (`pitch` pixels a row): every pixel a sharp block, no blur.
void ScaleNearest(const Picture& picture, std::uint32_t* out, int pitch, int w, int h);

// The short tone of Beep; silence when there is no audio device.
class Tone {
 public:
  Tone() = default;
  ~Tone();
  Tone(const Tone&) = delete;
  Tone& operator=(const Tone&) = delete;
  void Play(std::uint64_t nowMs);
  void Close();
  // Lets the audio device go once the tone has ended, so that no audio
  // thread runs while the program waits.
  void Release(std::uint64_t nowMs);

 private:
  bool tried_ = false;
  bool subsystem_ = false;
  std::uint32_t device_ = 0;
  std::uint64_t endsMs_ = 0;
};

class WindowDisplay : public Display {
 public:
  WindowDisplay(SDL_Window* window, SDL_Renderer* renderer);
  ~WindowDisplay() override;
  WindowDisplay(const WindowDisplay&) = delete;
  WindowDisplay& operator=(const WindowDisplay&) = delete;

  bool HasMode(int mode) const override {
    return mode == kModeText || mode == kModeEga || mode == kModeCga;
  }
  std::optional<KeyEvent> NextKey(Console& console) override;
  void PageShown(Console& console) override;
  void Beep() override;
  // Half periods of the blink since the window opened.
  std::uint64_t Ticks() const override;

  // Shows the visible page now (cursor and blink included); a picture equal
  // to the one on the screen is not sent again.
  void Present(const Console& console);
  // The renderer SDL chose (for the measurements).
  std::string RendererName() const;

 private:
  void Handle(const SDL_Event& event);
  // Queues a click, double-click or wheel turn at window point (x, y).
  void QueueMouse(MouseAction action, int x, int y, int notches);
  // Buffers a key; false when the buffer is full and the key is dropped.
  bool Queue(const KeyEvent& key);
  // Handles what is waiting; redraws when the window asked for it.
  void PumpEvents();
  // Sleeps on the event queue until `deadlineMs` or the end (or, with
  // `stopOnKey`, a key), handling events meanwhile.
  void WaitUntil(std::uint64_t deadlineMs, bool stopOnKey);
  void EndIfAsked() const;
  std::optional<KeyEvent> TakeKey();
  bool BlinkOn() const;
  // Scales the shown picture into the texture of the picture area.
  void Upload(const PixelRect& area);
  void Draw();
  // Alt+Enter: the window covers its display, or takes back its own size.
  void ToggleFullScreen();

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;  // the picture at the size it is shown
  int textureW_ = 0;
  int textureH_ = 0;
  Picture shown_;
  bool haveShown_ = false;
  bool redraw_ = false;
  bool flipped_ = false;        // pages exchanged since the last keyboard read
  bool lastReadEmpty_ = false;  // the last keyboard read found no key
  bool quit_ = false;
  bool fullScreen_ = false;
  PixelRect windowed_{};  // where the window was before it covered the display
  char keypadDigit_ = 0;  // the digit of the keypad key the last event queued as a movement key
  std::deque<KeyEvent> keys_;
  std::uint64_t openedMs_ = 0;
  std::uint64_t lastFlipMs_ = 0;
  Tone tone_;
};

}  // namespace kynex
