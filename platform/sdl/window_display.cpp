#include "platform/sdl/window_display.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/sdl/key_map.h"
#include "platform/sdl/x11_errors.h"

namespace kynex {

namespace {

// Pace of page flips. An animation sweep has 13 steps; at 20 frames a second
// it takes 0.65 s, about two thirds of a second: each position can still be
// followed by eye, yet the motion reads as one movement. 50 ms is also a
// whole number of refreshes of the usual 60 Hz screen, so frames keep an
// even spacing there.
constexpr std::uint64_t kFramePeriodMs = 50;

// Blinking cells and the cursor change every quarter second: 2 Hz.
constexpr std::uint64_t kBlinkHalfPeriodMs = 250;

// Without anything blinking the wait still wakes now and then (to let the
// audio device go after a beep); nothing is drawn then unless it changed.
constexpr std::uint64_t kIdleWakeMs = 1000;

// Like a PC keyboard buffer: a held key cannot pile up keys without end
// while the program is busy.
constexpr std::size_t kKeyBufferSize = 15;

constexpr char kNoDisplay[] =
    "no display found (no X or Wayland display), so no window can be opened; "
    "to run without a window: kynex --headless --script FILE";

// Whole multiples of 640x480 keep every picture column the same width.
constexpr int kBaseWidth = 640;
constexpr int kBaseHeight = 480;
// Room left for the window's title bar and the desktop's panels.
constexpr int kDecorationMargin = 64;

std::uint64_t NowMs() { return SDL_GetTicks64(); }

// The underline cursor of a line being typed, inverted so it shows on any colours.
void DrawCursor(Picture& picture, int row, int col) {
  row = std::clamp(row, 1, kRows);
  col = std::clamp(col, 1, kCols);
  const int cellHeight = picture.height / kRows;
  const int cellWidth = picture.width / kCols;
  for (int y = row * cellHeight - 2; y < row * cellHeight; ++y)
    for (int x = (col - 1) * cellWidth; x < col * cellWidth; ++x)
      picture.rgb[static_cast<std::size_t>(y) * picture.width + x] ^= 0xFFFFFF;
}

// What a keypad key types with NumLock on ('.' may come as ','), 0 for other keys.
char KeypadDigit(SDL_Scancode code) {
  if (code >= SDL_SCANCODE_KP_1 && code <= SDL_SCANCODE_KP_9)
    return static_cast<char>('1' + (code - SDL_SCANCODE_KP_1));
  if (code == SDL_SCANCODE_KP_0) return '0';
  if (code == SDL_SCANCODE_KP_PERIOD) return '.';
  return 0;
}

bool AnythingBlinks(const Console& console) {
  if (console.readingLine()) return true;
  const Page& page = console.page(console.visiblePage());
  for (int row = 1; row <= kRows; ++row)
    for (int col = 1; col <= kCols; ++col)
      if (page.cells[row][col].blink) return true;
  return false;
}

}  // namespace

Picture ScreenPicture(const Console& console, bool blinkOn) {
  Picture picture = console.RenderVisible(blinkOn);
  if (console.readingLine() && blinkOn)
    DrawCursor(picture, console.cursorRow(), console.cursorCol());
  return picture;
}

void ScaleNearest(const Picture& picture, std::uint32_t* out, int pitch, int w, int h) {
  std::vector<int> column(w);
  for (int x = 0; x < w; ++x) column[x] = x * picture.width / w;
  int lastSource = -1;
  for (int y = 0; y < h; ++y) {
    std::uint32_t* row = out + static_cast<std::size_t>(y) * pitch;
    const int source = y * picture.height / h;
    if (source == lastSource) {
      // Enlarging: most rows repeat the one above.
      std::memcpy(row, row - pitch, static_cast<std::size_t>(w) * sizeof(std::uint32_t));
      continue;
    }
    const std::uint32_t* in = picture.rgb.data() + static_cast<std::size_t>(source) * picture.width;
    for (int x = 0; x < w; ++x) row[x] = in[column[x]];
    lastSource = source;
  }
}

PixelRect FirstWindowSize(int usableW, int usableH) {
  const int height = usableH - kDecorationMargin;
  const int k = std::min(usableW / kBaseWidth, height / kBaseHeight);
  if (k >= 1) return {0, 0, kBaseWidth * k, kBaseHeight * k};
  // A desktop smaller than 640x480: the largest 4:3 size that fits.
  PixelRect area = PictureArea(std::max(usableW, 4), std::max(height, 3));
  return {0, 0, area.w, area.h};
}

PixelRect PictureArea(int outW, int outH) {
  const int h = std::min(outH, outW * 3 / 4);
  const int w = h * 4 / 3;
  return {(outW - w) / 2, (outH - h) / 2, w, h};
}

std::optional<MouseEvent> ScreenPointOf(int x, int y, int winW, int winH, int outW, int outH) {
  if (winW <= 0 || winH <= 0 || outW <= 0 || outH <= 0) return std::nullopt;
  // Window points to drawable pixels, then into the picture's area.
  const double px = (x + 0.5) * outW / winW, py = (y + 0.5) * outH / winH;
  const PixelRect area = PictureArea(outW, outH);
  if (area.w <= 0 || area.h <= 0) return std::nullopt;
  const double u = (px - area.x) / area.w, v = (py - area.y) / area.h;
  if (u < 0 || u >= 1 || v < 0 || v >= 1) return std::nullopt;
  MouseEvent m;
  m.x = std::min(static_cast<int>(u * kMouseWidth), kMouseWidth - 1);
  m.y = std::min(static_cast<int>(v * kMouseHeight), kMouseHeight - 1);
  return m;
}

// ---------------------------------------------------------------- tone ----

namespace {
constexpr int kToneRate = 48000;
constexpr int kToneHz = 800;
constexpr std::uint64_t kToneMs = 250;
constexpr int kToneSamples = kToneRate * kToneMs / 1000;
constexpr int kRampSamples = kToneRate / 500;  // 2 ms fade, no click
constexpr Sint16 kToneLevel = 6000;            // a square wave is loud: well below full scale

void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// The sound library of Linux reports every missing sound card on the
// terminal; here a missing card only means silence.
void QuietAlsa() {
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(RTLD_DEFAULT, "snd_lib_error_set_handler")))
    set(IgnoreAlsaMessage);
}
}  // namespace

Tone::~Tone() { Close(); }

void Tone::Close() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  device_ = 0;
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  subsystem_ = false;
}

void Tone::Play(std::uint64_t nowMs) {
  // The audio system starts only at the first beep, so that a run without
  // beeps never waits for it; a machine without sound stays silent.
  if (!tried_) {
    tried_ = true;
    QuietAlsa();
    subsystem_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  }
  if (!subsystem_) return;
  if (device_ == 0) {
    SDL_AudioSpec want{};
    want.freq = kToneRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device_ == 0) {
      Close();  // no device: silent from now on
      return;
    }
    SDL_PauseAudioDevice(device_, 0);
  }
  static const std::vector<Sint16> samples = [] {
    std::vector<Sint16> s(kToneSamples);
    const int half = kToneRate / kToneHz / 2;
    for (int i = 0; i < kToneSamples; ++i) {
      const int ramp = std::min({i, kToneSamples - 1 - i, kRampSamples});
      const int level = kToneLevel * ramp / kRampSamples;
      s[i] = static_cast<Sint16>((i / half) % 2 == 0 ? level : -level);
    }
    return s;
  }();
  const auto bytes = static_cast<Uint32>(samples.size() * sizeof(Sint16));
  // Beeps in a row play one after another, but never more than a few.
  if (SDL_GetQueuedAudioSize(device_) > 2 * bytes) return;
  SDL_QueueAudio(device_, samples.data(), bytes);
  endsMs_ = std::max(endsMs_, nowMs) + kToneMs;
}

void Tone::Release(std::uint64_t nowMs) {
  if (device_ == 0 || nowMs < endsMs_ + kToneMs) return;
  if (SDL_GetQueuedAudioSize(device_) != 0) return;
  SDL_CloseAudioDevice(device_);
  device_ = 0;
}

// -------------------------------------------------------------- window ----

std::unique_ptr<Display> OpenWindowDisplay(std::string& error) {
  // The window is an ordinary desktop window: leave the compositor on.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // The picture is small: scaling it on the CPU takes about a millisecond,
  // where a GPU driver would bring 50 to 100 MB and a dozen threads into the
  // process for nothing.
  SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  // A window needs an X or a Wayland display. Left to itself SDL would try
  // other drivers, the last of which draws into memory, unseen.
  if (SDL_GetHint(SDL_HINT_VIDEODRIVER) == nullptr) {
    // An empty variable names no display either.
    auto named = [](const char* var) {
      const char* value = std::getenv(var);
      return value != nullptr && *value != '\0';
    };
    std::string drivers;
    if (named("DISPLAY")) drivers = "x11";
    if (named("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
    if (drivers.empty()) {
      error = kNoDisplay;
      return nullptr;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  }
  PassOverWakeUpsToClosedWindows();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    SDL_Quit();
    error = kNoDisplay;
    return nullptr;
  }
  SDL_Rect usable{0, 0, 1280, 1024};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
  const PixelRect size = FirstWindowSize(usable.w, usable.h);
  SDL_Window* window =
      SDL_CreateWindow("Kynex", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w, size.h,
                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer = nullptr;
  if (window != nullptr) renderer = SDL_CreateRenderer(window, -1, 0);
  if (renderer == nullptr) {
    if (window != nullptr) SDL_DestroyWindow(window);
    SDL_Quit();
    error = kNoDisplay;
    return nullptr;
  }
  SDL_SetWindowMinimumSize(window, kBaseWidth / 2, kBaseHeight / 2);
  // Only keys, clicks, the wheel, text, window changes and the end matter;
  // other events would only wake the waiting program.
  for (Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONUP, SDL_KEYUP, SDL_TEXTEDITING,
                      SDL_FINGERDOWN, SDL_FINGERUP, SDL_FINGERMOTION, SDL_DROPFILE, SDL_DROPTEXT,
                      SDL_DROPBEGIN, SDL_DROPCOMPLETE, SDL_KEYMAPCHANGED, SDL_CLIPBOARDUPDATE})
    SDL_EventState(type, SDL_IGNORE);
  SDL_StartTextInput();
  return std::make_unique<WindowDisplay>(window, renderer);
}

WindowDisplay::WindowDisplay(SDL_Window* window, SDL_Renderer* renderer)
    : window_(window), renderer_(renderer), openedMs_(NowMs()) {
  Draw();  // black until the first picture
}

WindowDisplay::~WindowDisplay() {
  tone_.Close();
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_Quit();
}

std::string WindowDisplay::RendererName() const {
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  return info.name != nullptr ? info.name : "";
}

std::uint64_t WindowDisplay::Ticks() const { return (NowMs() - openedMs_) / kBlinkHalfPeriodMs; }

bool WindowDisplay::BlinkOn() const { return Ticks() % 2 == 0; }

void WindowDisplay::Beep() { tone_.Play(NowMs()); }

std::optional<KeyEvent> WindowDisplay::NextKey(Console& console) {
  PumpEvents();
  EndIfAsked();
  // The programs wait for a key by reading the keyboard in a loop. A read
  // right after a page flip is an animation going on to its next frame (the
  // frame was shown and paced by PageShown), and the first empty read after
  // a key may still be followed by drawing: neither waits. A second empty
  // read in a row is a wait: show the screen and sleep on the event queue
  // until a key arrives or the picture has to change.
  const bool waiting = !flipped_ && lastReadEmpty_;
  if (!flipped_) Present(console);
  flipped_ = false;
  if (waiting && keys_.empty()) {
    const std::uint64_t now = NowMs();
    tone_.Release(now);
    const std::uint64_t wake = AnythingBlinks(console)
                                   ? openedMs_ + (Ticks() + 1) * kBlinkHalfPeriodMs
                                   : now + kIdleWakeMs;
    WaitUntil(wake, true);
    EndIfAsked();
  }
  std::optional<KeyEvent> key = TakeKey();
  lastReadEmpty_ = !key;
  return key;
}

void WindowDisplay::PageShown(Console& console) {
  PumpEvents();
  EndIfAsked();
  const std::uint64_t due = lastFlipMs_ + kFramePeriodMs;
  const std::uint64_t now = NowMs();
  if (now < due) {
    WaitUntil(due, false);
    EndIfAsked();
  }
  Present(console);
  // On time: keep the beat. Late (a slow frame): start the beat afresh
  // rather than rushing the next frames.
  lastFlipMs_ = now < due ? due : NowMs();
  flipped_ = true;
}

void WindowDisplay::Present(const Console& console) {
  Picture picture = ScreenPicture(console, BlinkOn());
  if (haveShown_ && picture.height == shown_.height && picture.rgb == shown_.rgb) return;
  shown_ = std::move(picture);
  haveShown_ = true;
  // Scaled now at the window's current size; Draw scales again after a resize.
  int w = 0;
  int h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  Upload(PictureArea(w, h));
  Draw();
}

void WindowDisplay::Upload(const PixelRect& area) {
  if (texture_ == nullptr || textureW_ != area.w || textureH_ != area.h) {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                 area.w, area.h);
    textureW_ = area.w;
    textureH_ = area.h;
  }
  void* pixels = nullptr;
  int pitch = 0;
  if (texture_ == nullptr || SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return;
  ScaleNearest(shown_, static_cast<std::uint32_t*>(pixels),
               pitch / static_cast<int>(sizeof(std::uint32_t)), area.w, area.h);
  SDL_UnlockTexture(texture_);
}

void WindowDisplay::Draw() {
  redraw_ = false;
  int w = 0;
  int h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  const PixelRect area = PictureArea(w, h);
  // A new window size needs the picture scaled afresh.
  if (haveShown_ && (texture_ == nullptr || textureW_ != area.w || textureH_ != area.h))
    Upload(area);
  // Only the bars beside a letterboxed picture need clearing.
  if (!haveShown_ || area.w != w || area.h != h) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  const SDL_Rect target{area.x, area.y, area.w, area.h};
  if (texture_ != nullptr && haveShown_) SDL_RenderCopy(renderer_, texture_, nullptr, &target);
  SDL_RenderPresent(renderer_);
}

// Full screen is a borderless window as large as its display rather than
// the window system's full-screen state: without a window manager that state
// is never granted, yet SDL then takes the window for display-sized and the
// picture is scaled past the window's edges. Moving and sizing a window works
// with a window manager or without one.
void WindowDisplay::ToggleFullScreen() {
  if (!fullScreen_) {
    SDL_Rect bounds;
    const int index = SDL_GetWindowDisplayIndex(window_);
    if (index < 0 || SDL_GetDisplayBounds(index, &bounds) != 0) return;
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, bounds.x, bounds.y);
    SDL_SetWindowSize(window_, bounds.w, bounds.h);
    SDL_RaiseWindow(window_);
    fullScreen_ = true;
  } else {
    SDL_SetWindowBordered(window_, SDL_TRUE);
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    fullScreen_ = false;
  }
  redraw_ = true;
}

void WindowDisplay::Handle(const SDL_Event& event) {
  // A keypad key taken as a movement key but followed by its own digit as
  // text (the lock state SDL knows can lag behind the keyboard's): the digit
  // wins.
  const char keypadDigit = keypadDigit_;
  keypadDigit_ = 0;
  switch (event.type) {
    case SDL_QUIT:  // the close button, SIGINT or SIGTERM
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
          event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        redraw_ = true;
      break;
    case SDL_KEYDOWN:
      if (IsFullScreenToggle(event.key.keysym)) {
        ToggleFullScreen();
      } else if (auto key = KeyFromKeyDown(event.key.keysym)) {
        if (Queue(*key)) keypadDigit_ = KeypadDigit(event.key.keysym.scancode);
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      // The second press of a double-click comes as a click counted twice,
      // after the first press's own click. A tap on a touch screen comes as a
      // click as well.
      if (event.button.button == SDL_BUTTON_LEFT)
        QueueMouse(event.button.clicks >= 2 ? MouseAction::DoubleClick : MouseAction::Click,
                   event.button.x, event.button.y, 0);
      break;
    case SDL_MOUSEWHEEL: {
      const int notches =
          event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
      if (notches != 0)
        QueueMouse(MouseAction::Wheel, event.wheel.mouseX, event.wheel.mouseY, notches);
      break;
    }
    case SDL_TEXTINPUT:
      if (keypadDigit != 0 && event.text.text[1] == '\0' &&
          (event.text.text[0] == keypadDigit || (keypadDigit == '.' && event.text.text[0] == ',')))
        keys_.pop_back();
      for (const KeyEvent& key : KeysFromText(event.text.text)) Queue(key);
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      // The texture's contents (or the texture) are gone: Draw sends the picture again.
      if (texture_ != nullptr) SDL_DestroyTexture(texture_);
      texture_ = nullptr;
      redraw_ = true;
      break;
    default:
      break;
  }
}

void WindowDisplay::QueueMouse(MouseAction action, int x, int y, int notches) {
  int winW = 0, winH = 0, outW = 0, outH = 0;
  SDL_GetWindowSize(window_, &winW, &winH);
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  if (std::optional<MouseEvent> at = ScreenPointOf(x, y, winW, winH, outW, outH))
    Queue(MouseKey(action, at->x, at->y, notches));
}

bool WindowDisplay::Queue(const KeyEvent& key) {
  if (keys_.size() >= kKeyBufferSize) return false;
  keys_.push_back(key);
  return true;
}

void WindowDisplay::PumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event);
  if (redraw_) Draw();
}

void WindowDisplay::WaitUntil(std::uint64_t deadlineMs, bool stopOnKey) {
  for (;;) {
    const std::uint64_t now = NowMs();
    if (now >= deadlineMs || quit_ || (stopOnKey && !keys_.empty())) return;
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, static_cast<int>(deadlineMs - now))) {
      Handle(event);
      PumpEvents();
    }
  }
}

void WindowDisplay::EndIfAsked() const {
  if (quit_) throw ProgramEnd{0};
}

std::optional<KeyEvent> WindowDisplay::TakeKey() {
  if (keys_.empty()) return std::nullopt;
  const KeyEvent key = keys_.front();
  keys_.pop_front();
  return key;
}

}  // namespace kynex
