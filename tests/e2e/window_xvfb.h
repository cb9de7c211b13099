// Driving the real window from outside, as a person at the screen would: a
// private X server (Xvfb), the program started in it, keys typed with
// xdotool, screenshots taken with xwd, the window's close request sent as a
// window manager sends it. Used by the window end-to-end test and the window
// benchmarks.
#pragma once

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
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

// In a child: output to the given files (or nowhere), the given display (none
// when empty), no Wayland.
inline void PrepareChild(const std::string& display, int outFd, int errFd) {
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

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> rgb;  // 0xRRGGBB
  std::uint32_t at(int x, int y) const { return rgb[static_cast<std::size_t>(y) * width + x]; }
};

// A window dump of a 24-bit TrueColor screen (32 bits a pixel).
inline std::optional<Image> ParseXwd(const std::string& data) {
  auto field = [&](int i) -> std::uint32_t {
    const auto* p = reinterpret_cast<const unsigned char*>(data.data()) + 4 * i;
    return (std::uint32_t{p[0]} << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
  };
  if (data.size() < 100) return std::nullopt;
  const std::uint32_t headerSize = field(0), width = field(4), height = field(5);
  const std::uint32_t byteOrder = field(7), bitsPerPixel = field(11), bytesPerLine = field(12);
  const std::uint32_t masks[3] = {field(14), field(15), field(16)};
  const std::size_t start = headerSize + std::size_t{field(19)} * 12;
  if (bitsPerPixel != 32 || start + std::size_t{bytesPerLine} * height > data.size())
    return std::nullopt;
  Image img;
  img.width = static_cast<int>(width);
  img.height = static_cast<int>(height);
  img.rgb.resize(std::size_t{width} * height);
  for (std::uint32_t y = 0; y < height; ++y)
    for (std::uint32_t x = 0; x < width; ++x) {
      const auto* p = reinterpret_cast<const unsigned char*>(data.data()) + start +
                      std::size_t{y} * bytesPerLine + 4 * x;
      const std::uint32_t v = byteOrder == 0
                                  ? p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t{p[3]} << 24)
                                  : (std::uint32_t{p[0]} << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
      std::uint32_t rgb = 0;
      for (std::uint32_t mask : masks) {
        const int shift = __builtin_ctz(mask);
        rgb = (rgb << 8) | (((v & mask) >> shift) & 0xFF);
      }
      img.rgb[std::size_t{y} * width + x] = rgb;
    }
  return img;
}

inline std::optional<Image> Screenshot(const std::string& display, unsigned long window) {
  const ToolResult r = RunTool({"xwd", "-silent", "-id", std::to_string(window)}, display);
  if (r.code != 0) return std::nullopt;
  return ParseXwd(r.out);
}

// Sends WM_DELETE_WINDOW, as a window manager does when its close button is
// pressed. Xlib is loaded at run time: only this helper needs it.
inline bool SendCloseRequest(const std::string& display, unsigned long window) {
  void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
  if (x11 == nullptr) return false;
  using OpenFn = void* (*)(const char*);
  using AtomFn = unsigned long (*)(void*, const char*, int);
  using SendFn = int (*)(void*, unsigned long, int, long, void*);
  using DisplayFn = int (*)(void*);
  auto openDisplay = reinterpret_cast<OpenFn>(dlsym(x11, "XOpenDisplay"));
  auto internAtom = reinterpret_cast<AtomFn>(dlsym(x11, "XInternAtom"));
  auto sendEvent = reinterpret_cast<SendFn>(dlsym(x11, "XSendEvent"));
  auto flush = reinterpret_cast<DisplayFn>(dlsym(x11, "XFlush"));
  auto closeDisplay = reinterpret_cast<DisplayFn>(dlsym(x11, "XCloseDisplay"));
  bool sent = false;
  if (openDisplay && internAtom && sendEvent && flush && closeDisplay) {
    if (void* d = openDisplay(display.c_str())) {
      // XClientMessageEvent inside the 24 longs of an XEvent.
      struct {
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
      event.messageType = internAtom(d, "WM_PROTOCOLS", 0);
      event.format = 32;
      event.data[0] = static_cast<long>(internAtom(d, "WM_DELETE_WINDOW", 0));
      sent = sendEvent(d, window, 0, 0, &event) != 0;
      flush(d);
      closeDisplay(d);
    }
  }
  dlclose(x11);
  return sent;
}

}  // namespace kynex::xvfb
