// The window display on a private X server (Xvfb): presenting one page,
// opening the window, and the whole program measured from outside — time
// from start to the title on the screen, CPU while the title waits for a
// key, resident memory.
//
// Targets: start-up to the first picture <= 150 ms, one page <= 2 ms, CPU
// while waiting <= 2 % of a core, resident memory <= 60 MB.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/sdl/window_display.h"
#include "tests/e2e/window_xvfb.h"
#include "tests/support/script_run.h"

namespace kynex {
namespace {

using namespace std::chrono_literals;

xvfb::Server* TheServer() {
  static const auto server =
      xvfb::OnPath("Xvfb") ? std::make_unique<xvfb::Server>(1280, 1024) : nullptr;
  return server != nullptr && server->ok() ? server.get() : nullptr;
}

// The window of this process, on the private server.
std::unique_ptr<Display> OpenOnServer(benchmark::State& state) {
  xvfb::Server* server = TheServer();
  if (server == nullptr) {
    state.SkipWithError("Xvfb is not installed");
    return nullptr;
  }
  setenv("DISPLAY", server->display().c_str(), 1);
  unsetenv("WAYLAND_DISPLAY");
  std::string error;
  std::unique_ptr<Display> display = OpenWindowDisplay(error);
  if (!display) state.SkipWithError(error.c_str());
  return display;
}

// A full graphics page (mode 9 already chosen): the case figures' kind of
// drawing and a screen of text.
void DrawBusyPage(Console& con, int shift) {
  con.SetColor(13, 0);
  for (int row = 1; row <= 25; ++row) {
    con.Locate(row, 1);
    con.PrintText(std::string(40, static_cast<char>('A' + (row + shift) % 26)), false);
  }
  for (int i = 0; i < 60; ++i)
    con.DrawLine({330.0 + i * 5, 10.0 + shift}, {630.0 - i * 3, 340.0}, 1 + i % 15);
  con.DrawCircle({480, 175}, 100 + shift, 14);
}

// Upload and scale of one page into the first-size window (1280x960 here),
// the console's own picture of the page included.
void BM_WindowPresentPage(benchmark::State& state) {
  std::unique_ptr<Display> display = OpenOnServer(state);
  if (!display) return;
  auto& window = dynamic_cast<WindowDisplay&>(*display);
  // Two different pages, so that every present sends a new picture.
  auto a = std::make_unique<Console>(*display);
  auto b = std::make_unique<Console>(*display);
  a->SetScreenMode(9);
  b->SetScreenMode(9);
  DrawBusyPage(*a, 0);
  DrawBusyPage(*b, 7);
  bool flip = false;
  for (auto _ : state) {
    window.Present(flip ? *a : *b);
    flip = !flip;
  }
  state.SetLabel(window.RendererName());
}
BENCHMARK(BM_WindowPresentPage)->Unit(benchmark::kMillisecond);

// The console's part of a present: the 0xRRGGBB picture of the visible page.
void BM_WindowPictureOfPage(benchmark::State& state) {
  struct Quiet : Display {
    bool HasMode(int) const override { return true; }
    std::optional<KeyEvent> NextKey(Console&) override { return std::nullopt; }
    void PageShown(Console&) override {}
    void Beep() override {}
  } quiet;
  auto con = std::make_unique<Console>(quiet);
  con->SetScreenMode(9);
  DrawBusyPage(*con, 0);
  for (auto _ : state) benchmark::DoNotOptimize(ScreenPicture(*con, true));
}
BENCHMARK(BM_WindowPictureOfPage)->Unit(benchmark::kMillisecond);

// In-process start-up: SDL, the window, and the first page on it.
void BM_WindowOpenAndFirstPicture(benchmark::State& state) {
  for (auto _ : state) {
    std::unique_ptr<Display> display = OpenOnServer(state);
    if (!display) return;
    auto con = std::make_unique<Console>(*display);
    con->SetScreenMode(9);
    DrawBusyPage(*con, 0);
    dynamic_cast<WindowDisplay&>(*display).Present(*con);
    state.PauseTiming();
    con.reset();
    display.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_WindowOpenAndFirstPicture)->Unit(benchmark::kMillisecond)->Iterations(10);

// The pace of an animation: pages exchanged as fast as the program can draw
// them are shown at the window's frame rate.
void BM_WindowPageFlips(benchmark::State& state) {
  std::unique_ptr<Display> display = OpenOnServer(state);
  if (!display) return;
  auto con = std::make_unique<Console>(*display);
  con->SetScreenMode(9, 1, 0);
  int active = 0;
  for (auto _ : state) {
    con->SetScreenMode(9, active, 1 - active);
    con->ClearScreen(ClearRegion::GraphicsViewport);
    DrawBusyPage(*con, active);
    active = 1 - active;
  }
  state.counters["frames_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WindowPageFlips)->Unit(benchmark::kMillisecond)->Iterations(40)->UseRealTime();

// ----------------------------------------------------- the whole program ----

std::string KynexBinary() {
  if (const char* path = std::getenv("KYNEX_BINARY")) return path;
  // The build tree: bench/kynex_bench beside app/kynex.
  return (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "app" /
          "kynex")
      .string();
}

constexpr std::uint32_t kCyan = 0x00AAAA;  // the title text

// Whether the title's last line ("RUN? any key, ...", row 21) shows. Only
// that strip is read back, so that each look takes about a millisecond.
bool TitleShown(xvfb::XClient& x, unsigned long window) {
  const auto size = x.Size(window);
  if (!size) return false;
  const auto [w, h] = *size;
  const int areaH = std::min(h, w * 3 / 4);
  const int areaW = areaH * 4 / 3;
  const int top = (h - areaH) / 2 + 20 * 14 * areaH / 350;
  const int bottom = (h - areaH) / 2 + 21 * 14 * areaH / 350;
  std::optional<xvfb::Image> strip = x.Grab(window, (w - areaW) / 2, top, areaW / 2, bottom - top);
  if (!strip) return false;
  int cyan = 0;
  for (std::uint32_t p : strip->rgb) cyan += p == kCyan;
  return cyan > 100;
}

// Starts kynex and returns once its title is on the screen, with the time
// that took: the moment lies between the start of the last screenshot
// without the title and the end of the first one with it.
struct Started {
  std::unique_ptr<xvfb::Process> program;
  unsigned long window = 0;
  double seconds = 0;    // upper bound
  double notBefore = 0;  // lower bound
};

std::optional<Started> StartToTitle(benchmark::State& state, const std::string& folder) {
  xvfb::Server* server = TheServer();
  if (server == nullptr) {
    state.SkipWithError("Xvfb is not installed");
    return std::nullopt;
  }
  if (!std::filesystem::exists(KynexBinary())) {
    state.SkipWithError("kynex is not built (or set KYNEX_BINARY)");
    return std::nullopt;
  }
  xvfb::XClient x(server->display());
  if (!x.ok()) {
    state.SkipWithError("cannot reach Xvfb through libX11");
    return std::nullopt;
  }
  Started s;
  const auto start = xvfb::Clock::now();
  s.program = std::make_unique<xvfb::Process>(KynexBinary(), std::vector<std::string>{},
                                              server->display(), folder);
  const auto until = start + 10s;
  while (xvfb::Clock::now() < until && s.program->running()) {
    if (s.window == 0) s.window = xvfb::FindWindow(server->display(), "Kynex");
    if (s.window == 0) continue;
    const auto shot = xvfb::Clock::now();
    if (TitleShown(x, s.window)) {
      s.seconds = std::chrono::duration<double>(xvfb::Clock::now() - start).count();
      return s;
    }
    s.notBefore = std::chrono::duration<double>(shot - start).count();
  }
  state.SkipWithError("the title never appeared");
  return std::nullopt;
}

void Quit(Started& s) {
  xvfb::SendKeys(TheServer()->display(), s.window, {"F10"});
  s.program->WaitForExit(5s);
}

void BM_KynexStartToTitle(benchmark::State& state) {
  const std::string folder = test::TempFolder();
  double notBefore = 0;
  for (auto _ : state) {
    std::optional<Started> s = StartToTitle(state, folder);
    if (!s) return;
    state.SetIterationTime(s->seconds);
    notBefore += s->notBefore;
    Quit(*s);
  }
  state.counters["not_before_ms"] =
      benchmark::Counter(1000 * notBefore, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_KynexStartToTitle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// CPU time of a process (user + system) in seconds, and its peak resident size.
double CpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(in, line);
  std::istringstream fields(line.substr(line.rfind(')') + 2));
  std::string f;
  long utime = 0, stime = 0;
  for (int i = 3; fields >> f; ++i) {
    if (i == 14) utime = std::stol(f);
    if (i == 15) {
      stime = std::stol(f);
      break;
    }
  }
  return static_cast<double>(utime + stime) / sysconf(_SC_CLK_TCK);
}

double PeakResidentMb(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

// The title screen waits for a key; the process should sleep meanwhile.
void BM_KynexWaitingOnTitle(benchmark::State& state) {
  const std::string folder = test::TempFolder();
  constexpr double kWatchSeconds = 10;
  for (auto _ : state) {
    std::optional<Started> s = StartToTitle(state, folder);
    if (!s) return;
    std::this_thread::sleep_for(1s);  // past the start-up
    const double before = CpuSeconds(s->program->pid());
    std::this_thread::sleep_for(std::chrono::duration<double>(kWatchSeconds));
    const double used = CpuSeconds(s->program->pid()) - before;
    state.counters["cpu_percent"] = 100.0 * used / kWatchSeconds;
    state.counters["peak_rss_mb"] = PeakResidentMb(s->program->pid());
    Quit(*s);
  }
}
BENCHMARK(BM_KynexWaitingOnTitle)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace kynex
