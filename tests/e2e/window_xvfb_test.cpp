// The real program in a real window: plain `kynex` started on a private X
// server, keys typed into its window, its picture read back from the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "tests/e2e/window_xvfb.h"
#include "tests/support/script_run.h"

namespace kynex {
namespace {

using namespace std::chrono_literals;
using xvfb::CountInCells;
using xvfb::Image;

constexpr std::uint32_t kMagenta = 0xFF55FF;  // colour 13: the title lettering
constexpr std::uint32_t kCyan = 0x00AAAA;     // colour 3: the title and help texts

bool TitleShown(const Image& img) {
  return CountInCells(img, 1, 1, 40, kMagenta) > 100 &&  // the product name
         CountInCells(img, 8, 1, 5, kCyan) > 50 &&       // "KYNEX Beta Version"
         CountInCells(img, 10, 1, 40, kCyan) == 0;       // nothing between the title texts
}

bool HelpPageOneShown(const Image& img) {
  return CountInCells(img, 10, 1, 40, kCyan) > 100 &&  // "A color EGA moniter is ..."
         CountInCells(img, 8, 1, 6, kCyan) == 0;       // "      HARDWARE REQUIREMENTS"
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WritePpm(const Image& img, const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << img.width << " " << img.height << "\n255\n";
  for (std::uint32_t p : img.rgb) out.put(char(p >> 16)).put(char(p >> 8)).put(char(p));
}

// The window display's headers are on the include path only when the
// program is built with it.
#if __has_include(<SDL.h>)
constexpr bool kBuiltWithWindow = true;
#else
constexpr bool kBuiltWithWindow = false;
#endif

class WindowUnderXvfb : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // For a program built with AddressSanitizer: what system libraries keep.
    const char* lsan = std::getenv("LSAN_OPTIONS");
    const std::string options =
        std::string(lsan != nullptr ? lsan : "") + (lsan != nullptr && *lsan != '\0' ? ":" : "") +
        "print_suppressions=0:suppressions=" KYNEX_SOURCE_DIR "/tests/e2e/window_lsan.supp";
    setenv("LSAN_OPTIONS", options.c_str(), 1);
    if (xvfb::OnPath("Xvfb")) server_ = new xvfb::Server(1280, 1024);
  }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }

  void SetUp() override {
    if (!kBuiltWithWindow) GTEST_SKIP() << "built without the window display";
    if (server_ == nullptr) GTEST_SKIP() << "Xvfb is not installed";
    ASSERT_TRUE(server_->ok()) << "Xvfb did not start";
    ASSERT_TRUE(xvfb::OnPath("xdotool")) << "xdotool is needed to type into the window";
    folder_ = test::TempFolder();
    x_ = std::make_unique<xvfb::XClient>(server_->display());
    ASSERT_TRUE(x_->ok()) << "cannot reach Xvfb through libX11";
  }

  // Starts plain kynex and waits for its window.
  void Start() {
    program_ = std::make_unique<xvfb::Process>(KYNEX_BINARY, std::vector<std::string>{},
                                               server_->display(), folder_);
    const auto until = xvfb::Clock::now() + 10s;
    while (window_ == 0 && program_->running() && xvfb::Clock::now() < until) {
      window_ = xvfb::FindWindow(server_->display(), "Kynex");
      if (window_ == 0) std::this_thread::sleep_for(20ms);
    }
    ASSERT_NE(window_, 0u) << "no window titled Kynex; stderr: "
                           << ReadFile(folder_ + "/stderr.txt");
  }

  // Screenshots until one shows what `shows` looks for; the last one is kept
  // beside the run for a look when it never does.
  bool WaitFor(const std::function<bool(const Image&)>& shows, const std::string& name) {
    const auto until = xvfb::Clock::now() + 10s;
    std::optional<Image> img;
    while (xvfb::Clock::now() < until) {
      img = x_->Grab(window_);
      if (img && shows(*img)) return true;
      std::this_thread::sleep_for(50ms);
    }
    if (img) WritePpm(*img, folder_ + "/" + name + ".ppm");
    ADD_FAILURE() << name << " never appeared; last screenshot in " << folder_;
    return false;
  }

  static xvfb::Server* server_;
  std::string folder_;
  std::unique_ptr<xvfb::XClient> x_;
  std::unique_ptr<xvfb::Process> program_;
  unsigned long window_ = 0;
};

xvfb::Server* WindowUnderXvfb::server_ = nullptr;

TEST_F(WindowUnderXvfb, TitleIsDrawnAKeyTurnsToHelpAndF10Ends) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_TRUE(WaitFor(TitleShown, "title"));
  ASSERT_TRUE(xvfb::SendKeys(server_->display(), window_, {"h"}));
  ASSERT_TRUE(WaitFor(HelpPageOneShown, "help_page_1"));
  ASSERT_TRUE(xvfb::SendKeys(server_->display(), window_, {"F10"}));
  EXPECT_EQ(program_->WaitForExit(10s), std::optional<int>(0)) << ReadFile(folder_ + "/stderr.txt");
  // Nothing from the window system or the sound on the terminal.
  EXPECT_EQ(ReadFile(folder_ + "/stderr.txt"), "");
}

TEST_F(WindowUnderXvfb, TheWindowsCloseRequestEndsTheProgram) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_TRUE(WaitFor(TitleShown, "title"));
  ASSERT_TRUE(x_->SendCloseRequest(window_));
  EXPECT_EQ(program_->WaitForExit(10s), std::optional<int>(0)) << ReadFile(folder_ + "/stderr.txt");
}

TEST_F(WindowUnderXvfb, InterruptAndTerminateEndTheProgramAsF10Does) {
  for (int sig : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(sig);
    window_ = 0;
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(WaitFor(TitleShown, "title"));
    kill(program_->pid(), sig);
    EXPECT_EQ(program_->WaitForExit(10s), std::optional<int>(0))
        << ReadFile(folder_ + "/stderr.txt");
  }
}

// Alt+Enter on a server without a window manager (nobody to grant a full
// screen): the picture fits the window it is in, whatever size that is, and
// a second Alt+Enter brings the first size back.
TEST_F(WindowUnderXvfb, AltEnterKeepsThePictureInsideTheWindowBothWays) {
  // A desktop larger than the first window, so that full screen differs.
  xvfb::Server small(1000, 700);
  ASSERT_TRUE(small.ok());
  xvfb::XClient x(small.display());
  ASSERT_TRUE(x.ok());
  xvfb::Process program(KYNEX_BINARY, {}, small.display(), folder_);
  unsigned long window = 0;
  for (auto until = xvfb::Clock::now() + 10s; window == 0 && xvfb::Clock::now() < until;) {
    window = xvfb::FindWindow(small.display(), "Kynex");
    if (window == 0) std::this_thread::sleep_for(20ms);
  }
  ASSERT_NE(window, 0u) << ReadFile(folder_ + "/stderr.txt");
  // The whole title, its last row (the rule on row 23, 40 cells long) included,
  // at the scale of the window's size (not a larger one: the rule would reach
  // further right).
  auto wholeTitle = [](const Image& img) {
    return TitleShown(img) && CountInCells(img, 23, 1, 40, kMagenta) > 50 &&
           CountInCells(img, 23, 42, 80, kMagenta) == 0;
  };
  auto waitFor = [&](const std::function<bool(const Image&, std::pair<int, int>)>& shows,
                     const std::string& name) {
    std::optional<Image> img;
    std::optional<std::pair<int, int>> size;
    for (auto until = xvfb::Clock::now() + 10s; xvfb::Clock::now() < until;) {
      size = x.Size(window);
      img = x.Grab(window);
      if (size && img && shows(*img, *size)) return true;
      std::this_thread::sleep_for(50ms);
    }
    if (img) WritePpm(*img, folder_ + "/" + name + ".ppm");
    ADD_FAILURE() << name << " never appeared; the window is " << (size ? size->first : 0) << "x"
                  << (size ? size->second : 0) << "; last screenshot in " << folder_;
    return false;
  };
  std::pair<int, int> first;
  ASSERT_TRUE(waitFor(
      [&](const Image& img, std::pair<int, int> size) {
        first = size;
        return wholeTitle(img);
      },
      "windowed"));
  ASSERT_LT(first.first, 1000);

  ASSERT_TRUE(xvfb::SendKeys(small.display(), window, {"alt+Return"}));
  EXPECT_TRUE(waitFor(
      [&](const Image& img, std::pair<int, int> size) {
        return size == std::pair<int, int>(1000, 700) && wholeTitle(img);
      },
      "full_screen"));
  ASSERT_TRUE(xvfb::SendKeys(small.display(), window, {"alt+Return"}));
  EXPECT_TRUE(waitFor(
      [&](const Image& img, std::pair<int, int> size) { return size == first && wholeTitle(img); },
      "windowed_again"));
  ASSERT_TRUE(xvfb::SendKeys(small.display(), window, {"F10"}));
  EXPECT_EQ(program.WaitForExit(10s), std::optional<int>(0)) << ReadFile(folder_ + "/stderr.txt");
}

// The mouse in the real window: a double-click on a listed problem opens
// it, a click on the left pivot's field puts the cursor there, F2 maps it,
// a double-click on the map writes the pivot there, and F1 saves it: the same
// file a headless run of the same clicks (in the screen's pixels) saves.
TEST_F(WindowUnderXvfb, ClicksChooseAProblemAFieldAndAPivotOnTheMap) {
  for (const char* name : {"HOOD.kyx", "latest"})
    std::filesystem::copy_file(KYNEX_SOURCE_DIR "/examples/" + std::string(name),
                               folder_ + "/" + name);
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_TRUE(WaitFor(TitleShown, "title"));
  const std::optional<std::pair<int, int>> size = x_->Size(window_);
  ASSERT_TRUE(size);
  // The list's first name at row 5, the left pivot's x field at (13, 5), a
  // cell of the map.
  const struct { int x, y; } list{20, 63}, field{36, 175}, map{300, 200};
  const auto d = server_->display();
  auto click = [&](auto at, int clicks) {
    const auto [wx, wy] = xvfb::WindowPointOf(*size, at.x, at.y);
    return xvfb::SendClick(d, window_, wx, wy, clicks);
  };
  // Each double-click only once its screen waits: the two presses of a
  // double-click must reach the program less than half a second apart.
  ASSERT_TRUE(xvfb::SendKeys(d, window_, {"x", "n"}));
  ASSERT_TRUE(WaitFor([](const Image& img) { return CountInCells(img, 2, 20, 60, 0x00AA00) > 50; },
                      "list"));
  ASSERT_TRUE(click(list, 2));
  ASSERT_TRUE(WaitFor([](const Image& img) { return CountInCells(img, 21, 6, 60, kMagenta) > 50; },
                      "form"));
  ASSERT_TRUE(click(field, 1));
  ASSERT_TRUE(xvfb::SendKeys(d, window_, {"F2"}));
  ASSERT_TRUE(
      WaitFor([](const Image& img) { return CountInCells(img, 1, 2, 60, 0xFFFF55) > 50; }, "map"));
  ASSERT_TRUE(click(map, 2));
  ASSERT_TRUE(xvfb::SendKeys(d, window_, {"F1", "Return"}));
  // The sketch follows the save: its question on row 23.
  ASSERT_TRUE(WaitFor(
      [](const Image& img) {
        return CountInCells(img, 23, 20, 40, 0xFFFFFF) + CountInCells(img, 23, 20, 40, 0x55FFFF) >
               20;
      },
      "sketch"));
  ASSERT_TRUE(xvfb::SendKeys(d, window_, {"F10"}));
  EXPECT_EQ(program_->WaitForExit(10s), std::optional<int>(0)) << ReadFile(folder_ + "/stderr.txt");
  const std::string saved = ReadFile(folder_ + "/HOOD.kyx");

  const std::string headless = test::TempFolder();
  for (const char* name : {"HOOD.kyx", "latest"})
    std::filesystem::copy_file(KYNEX_SOURCE_DIR "/examples/" + std::string(name),
                               headless + "/" + name);
  std::ofstream(headless + "/clicks.script")
      << "key x\nkey n\ndoubleclick 20 63\nclick 36 175\nkey F2\ndoubleclick 300 200\n"
         "key F1\nkey Enter\nkey F10\n";
  xvfb::Process reference(KYNEX_BINARY, {"--headless", "--script", "clicks.script"}, "", headless);
  ASSERT_EQ(reference.WaitForExit(10s), std::optional<int>(0));
  const std::string expected = ReadFile(headless + "/HOOD.kyx");
  EXPECT_EQ(saved, expected);
  EXPECT_NE(expected, ReadFile(KYNEX_SOURCE_DIR "/examples/HOOD.kyx")) << "the pivot moved";
}

TEST(WindowWithoutDisplay, SaysSoInOneLineAndHowToRunHeadless) {
  if (!kBuiltWithWindow) GTEST_SKIP() << "built without the window display";
  const std::string folder = test::TempFolder();
  xvfb::Process program(KYNEX_BINARY, {}, "", folder);
  EXPECT_EQ(program.WaitForExit(10s), std::optional<int>(1));
  const std::string err = ReadFile(folder + "/stderr.txt");
  EXPECT_NE(err.find("no display"), std::string::npos) << err;
  EXPECT_NE(err.find("kynex --headless --script FILE"), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_EQ(ReadFile(folder + "/stdout.txt"), "");
}

}  // namespace
}  // namespace kynex
