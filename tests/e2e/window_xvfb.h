// Driving the real window from outside, as a person at the screen would: a
// private X server (Xvfb), the program started in it, keys typed with
// xdotool, the window's pixels read back from the server, its close request
// sent as a window manager sends it. Used by the window end-to-end test and the window
// benchmarks.
#pragma once

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

namespace kynex::xvfb {

using Clock = std::chrono::steady_clock;

// Whether a program is on the PATH.
inline bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= dirs.size()) {
    const std::size_t end = std::min(dirs.find(':', start), dirs.size());
    const std::string file = dirs.substr(start, end - start) + "/" + program;
    if (end > start && access(file.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

namespace detail {

inline std::vector<char*> Argv(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  return argv;
}

// In a child: gone when the test or benchmark that started it ends, however
// it ends; output to the given files (or nowhere), the given display (none
// when empty), no Wayland.
inline void PrepareChild(const std::string& display, int outFd, int errFd) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  const int null = open("/dev/null", O_RDWR);
  dup2(null, 0);
  dup2(outFd >= 0 ? outFd : null, 1);
  dup2(errFd >= 0 ? errFd : null, 2);
  if (display.empty())
    unsetenv("DISPLAY");
  else
    setenv("DISPLAY", display.c_str(), 1);
  unsetenv("WAYLAND_DISPLAY");
}

}  // namespace detail

struct ToolResult {
  int code = -1;
  std::string out;
};

// Runs a tool (no shell) on `display` and keeps what it prints.
inline ToolResult RunTool(const std::vector<std::string>& args, const std::string& display) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    detail::PrepareChild(display, fds[1], -1);
    execvp(args[0].c_str(), detail::Argv(args).data());
    _exit(127);
  }
  close(fds[1]);
  ToolResult r;
  char buf[65536];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) r.out.append(buf, n);
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// An X server of its own on a free display number, for as long as it lives.
class Server {
 public:
  explicit Server(int width = 1280, int height = 1024) {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      detail::PrepareChild("", -1, -1);
      const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
      // -displayfd: the server picks a free number and tells it when ready;
      // -br: a black root, so nothing but the program's own drawing shows.
      execlp("Xvfb", "Xvfb", "-displayfd", std::to_string(fds[1]).c_str(), "-screen", "0",
             screen.c_str(), "-nolisten", "tcp", "-br", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c = 0;
    while (poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty()) display_ = ":" + number;
  }
  ~Server() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  bool ok() const { return !display_.empty(); }
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// A program started on a display, in a folder, its output kept in files there.
class Process {
 public:
  Process(const std::string& binary, const std::vector<std::string>& args,
          const std::string& display, const std::string& folder) {
    const std::string out = folder + "/stdout.txt";
    const std::string err = folder + "/stderr.txt";
    std::vector<std::string> argv{binary};
    argv.insert(argv.end(), args.begin(), args.end());
    pid_ = fork();
    if (pid_ == 0) {
      if (chdir(folder.c_str()) != 0) _exit(126);
      const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      detail::PrepareChild(display, o, e);
      execv(binary.c_str(), detail::Argv(argv).data());
      _exit(127);
    }
  }
  ~Process() {
    if (running()) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  pid_t pid() const { return pid_; }
  bool running() {
    if (exited_ || pid_ <= 0) return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      exited_ = true;
      exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    return !exited_;
  }
  // The exit code once the program has ended, nothing if it still runs after `timeout`.
  std::optional<int> WaitForExit(std::chrono::milliseconds timeout) {
    const auto until = Clock::now() + timeout;
    while (running() && Clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (running()) return std::nullopt;
    return exitCode_;
  }

 private:
  pid_t pid_ = -1;
  bool exited_ = false;
  int exitCode_ = -1;
};

// The first window titled exactly `title`, 0 when there is none.
inline unsigned long FindWindow(const std::string& display, const std::string& title) {
  const ToolResult r = RunTool({"xdotool", "search", "--name", "^" + title + "$"}, display);
  if (r.code != 0 || r.out.empty()) return 0;
  return std::stoul(r.out);
}

// Gives the window the keyboard and types keys (xdotool key names: h, F10, Up, KP_Up...).
inline bool SendKeys(const std::string& display, unsigned long window,
                     const std::vector<std::string>& keys) {
  if (RunTool({"xdotool", "windowfocus", "--sync", std::to_string(window)}, display).code != 0)
    return false;
  std::vector<std::string> args{"xdotool", "key", "--delay", "30"};
  args.insert(args.end(), keys.begin(), keys.end());
  return RunTool(args, display).code == 0;
}

// Clicks the left button `clicks` times in a row (2: a double-click) at a
// point of the window.
inline bool SendClick(const std::string& display, unsigned long window, int x, int y,
                      int clicks = 1) {
  return RunTool({"xdotool", "mousemove", "--sync", "--window", std::to_string(window),
                  std::to_string(x), std::to_string(y), "click", "--repeat", std::to_string(clicks),
                  "--delay", "80", "1"},
                 display)
             .code == 0;
}

// The window point (of a window w x h) in the middle of pixel (x, y) of the
// 640x350 screen, which fills the largest 4:3 area centred in the window.
inline std::pair<int, int> WindowPointOf(std::pair<int, int> size, int x, int y) {
  const auto [w, h] = size;
  const int ph = std::min(h, w * 3 / 4);
  const int pw = ph * 4 / 3;
  return {(w - pw) / 2 + static_cast<int>((x + 0.5) * pw / 640),
          (h - ph) / 2 + static_cast<int>((y + 0.5) * ph / 350)};
}

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> rgb;  // 0xRRGGBB
  std::uint32_t at(int x, int y) const { return rgb[static_cast<std::size_t>(y) * width + x]; }
};

// The few Xlib calls the helpers make, on a connection of their own. Xlib is
// loaded at run time: only these helpers need it.
class XClient {
 public:
  explicit XClient(const std::string& display) {
    lib_ = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    if (lib_ == nullptr) return;
    Load(openDisplay_, "XOpenDisplay");
    Load(closeDisplay_, "XCloseDisplay");
    Load(flush_, "XFlush");
    Load(internAtom_, "XInternAtom");
    Load(sendEvent_, "XSendEvent");
    Load(getGeometry_, "XGetGeometry");
    Load(getImage_, "XGetImage");
    if (openDisplay_ && closeDisplay_ && flush_ && internAtom_ && sendEvent_ && getGeometry_ &&
        getImage_)
      display_ = openDisplay_(display.c_str());
  }
  ~XClient() {
    if (display_ != nullptr) closeDisplay_(display_);
    if (lib_ != nullptr) dlclose(lib_);
  }
  XClient(const XClient&) = delete;
  XClient& operator=(const XClient&) = delete;

  bool ok() const { return display_ != nullptr; }

  // WM_DELETE_WINDOW, as a window manager sends it when its close button is pressed.
  bool SendCloseRequest(unsigned long window) {
    if (!ok()) return false;
    struct {  // XClientMessageEvent within the 24 longs of an XEvent
      int type;
      unsigned long serial;
      int sendEvent;
      void* display;
      unsigned long window;
      unsigned long messageType;
      int format;
      long data[5];
      long pad[12];
    } event{};
    constexpr int kClientMessage = 33;
    event.type = kClientMessage;
    event.window = window;
    event.messageType = internAtom_(display_, "WM_PROTOCOLS", 0);
    event.format = 32;
    event.data[0] = static_cast<long>(internAtom_(display_, "WM_DELETE_WINDOW", 0));
    const bool sent = sendEvent_(display_, window, 0, 0, &event) != 0;
    flush_(display_);
    return sent;
  }

  // The window's width and height.
  std::optional<std::pair<int, int>> Size(unsigned long window) {
    unsigned long root = 0;
    int x = 0, y = 0;
    unsigned w = 0, h = 0, border = 0, depth = 0;
    if (!ok() || getGeometry_(display_, window, &root, &x, &y, &w, &h, &border, &depth) == 0)
      return std::nullopt;
    return std::pair<int, int>(static_cast<int>(w), static_cast<int>(h));
  }

  // The window's pixels (a 24-bit TrueColor screen), or the part (x, y, w, h) of them.
  std::optional<Image> Grab(unsigned long window, int x = 0, int y = 0, int w = 0, int h = 0) {
    if (w == 0 || h == 0) {
      const auto size = Size(window);
      if (!size) return std::nullopt;
      std::tie(w, h) = *size;
    }
    constexpr int kZPixmap = 2;
    auto* image = static_cast<XImageHead*>(getImage_(display_, window, x, y, w, h, ~0UL, kZPixmap));
    if (image == nullptr) return std::nullopt;
    std::optional<Image> img;
    if (image->bitsPerPixel == 32) {
      img.emplace();
      img->width = w;
      img->height = h;
      img->rgb.resize(static_cast<std::size_t>(w) * h);
      const unsigned long masks[3] = {image->redMask, image->greenMask, image->blueMask};
      const bool native =
          image->byteOrder == 0 && masks[0] == 0xFF0000 && masks[1] == 0xFF00 && masks[2] == 0xFF;
      for (int row = 0; row < h && native; ++row) {
        const auto* line = reinterpret_cast<const std::uint32_t*>(
            image->data + static_cast<std::size_t>(row) * image->bytesPerLine);
        for (int col = 0; col < w; ++col)
          img->rgb[static_cast<std::size_t>(row) * w + col] = line[col] & 0xFFFFFF;
      }
      for (int row = 0; row < h && !native; ++row)
        for (int col = 0; col < w; ++col) {
          const auto* p = reinterpret_cast<const unsigned char*>(image->data) +
                          static_cast<std::size_t>(row) * image->bytesPerLine + 4 * col;
          const std::uint32_t v =
              image->byteOrder == 0
                  ? p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t{p[3]} << 24)
                  : (std::uint32_t{p[0]} << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
          std::uint32_t rgb = 0;
          for (unsigned long mask : masks)
            rgb = (rgb << 8) | ((v & mask) >> __builtin_ctzl(mask) & 0xFF);
          img->rgb[static_cast<std::size_t>(row) * w + col] = rgb;
        }
    }
    image->funcs.destroy(image);
    return img;
  }

 private:
  // The leading fields of an XImage, and its function table.
  struct XImageHead {
    int width, height, xoffset, format;
    char* data;
    int byteOrder, bitmapUnit, bitmapBitOrder, bitmapPad, depth, bytesPerLine, bitsPerPixel;
    unsigned long redMask, greenMask, blueMask;
    char* obdata;
    struct {
      void* create;
      int (*destroy)(void*);
      void* others[4];
    } funcs;
  };
  template <typename F>
  void Load(F& f, const char* name) {
    f = reinterpret_cast<F>(dlsym(lib_, name));
  }

  void* lib_ = nullptr;
  void* display_ = nullptr;
  void* (*openDisplay_)(const char*) = nullptr;
  int (*closeDisplay_)(void*) = nullptr;
  int (*flush_)(void*) = nullptr;
  unsigned long (*internAtom_)(void*, const char*, int) = nullptr;
  int (*sendEvent_)(void*, unsigned long, int, long, void*) = nullptr;
  int (*getGeometry_)(void*, unsigned long, unsigned long*, int*, int*, unsigned*, unsigned*,
                      unsigned*, unsigned*) = nullptr;
  void* (*getImage_)(void*, unsigned long, int, int, unsigned, unsigned, unsigned long,
                     int) = nullptr;
};

// Pixels of one colour inside text cells (row, col1..col2) of the 640x350
// picture, which fills the largest 4:3 area centred in the window.
inline int CountInCells(const Image& img, int row, int col1, int col2, std::uint32_t rgb) {
  const int h = std::min(img.height, img.width * 3 / 4);
  const int w = h * 4 / 3;
  const int x0 = (img.width - w) / 2;
  const int y0 = (img.height - h) / 2;
  int n = 0;
  for (int y = y0 + (row - 1) * 14 * h / 350; y < y0 + row * 14 * h / 350; ++y)
    for (int x = x0 + (col1 - 1) * 8 * w / 640; x < x0 + col2 * 8 * w / 640; ++x)
      n += img.at(x, y) == rgb;
  return n;
}

}  // namespace kynex::xvfb
