// `kynex FILE.kyx`: the screens open on the form with that problem, working
// in the file's folder; and the window with the 640x200 display.
#include <thread>

#include "tests/cli/cli_runs.h"

namespace kynex::cli_test {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using OpenFile = InFolder;

TEST_F(OpenFile, TheFormOpensOnTheProblemAndSavesBesideIt) {
  fs::create_directory("problems");
  WriteProblem("problems/Flap.Rev2.kyx", kFourBar);
  std::ofstream("s.script") << "shot form\nkey F1\nshot save\nkey Enter\nshot sketch\n";
  const Outcome o = RunKynex({"--headless", "--script", "s.script", "--shots", "shots",
                              "--dump-state", "state.json", "problems/Flap.Rev2.kyx"});
  ASSERT_EQ(o.code, 0) << o.err;
  // Shots and the dump go where the run started; the problem's own files
  // are beside the problem.
  ASSERT_TRUE(fs::exists(folder + "/shots/form.txt"));
  ASSERT_TRUE(fs::exists(folder + "/state.json"));
  const std::string form = ReadWholeFile(folder + "/shots/form.txt");
  EXPECT_NE(form.find("Linkage Case # 1"), std::string::npos) << form;
  EXPECT_EQ(form.find("KYNEX Beta Version"), std::string::npos) << "no title first";
  // Row 7, from column 20: body position 2, x, as the file has it.
  std::istringstream rows(form);
  std::string row;
  for (int r = 1; r <= 7; ++r) std::getline(rows, row);
  EXPECT_EQ(row.substr(19, 7), "1.5228 ");
  // Saving asks about a new name, as for a problem opened from the list.
  EXPECT_NE(ReadWholeFile(folder + "/shots/save.txt").find("Save file under new name?"),
            std::string::npos);
  EXPECT_EQ(ReadWholeFile(folder + "/problems/latest"), "\"Flap.Rev2.kyx\"\r\n");
  EXPECT_FALSE(fs::exists(folder + "/latest"));
  const std::string state = ReadWholeFile(folder + "/state.json");
  EXPECT_NE(state.find("\"currentFileName\": \"Flap.Rev2.kyx\""), std::string::npos);
}

// Esc on the form leaves the problem for the program's own start: the
// title, then the question of a new problem.
TEST_F(OpenFile, EscOnTheFormGoesToTheTitle) {
  WriteProblem("p.kyx", kFourBar);
  std::ofstream("s.script") << "key Esc\nshot after\n";
  const Outcome o = RunKynex({"--headless", "--script", "s.script", "--shots", "shots", "p.kyx"});
  ASSERT_EQ(o.code, 0) << o.err;
  EXPECT_NE(ReadWholeFile("shots/after.txt").find("KYNEX Beta Version"), std::string::npos);
}

// A file that can not be loaded is said so on the screen, which then asks
// what to open, as when the name was typed in the list.
TEST_F(OpenFile, AFileThatCanNotBeLoadedIsReportedOnTheScreen) {
  std::ofstream("s.script") << "shot trouble\nkey x\nshot next\n";
  const Outcome o =
      RunKynex({"--headless", "--script", "s.script", "--shots", "shots", "gone.kyx"});
  ASSERT_EQ(o.code, 0) << o.err;
  EXPECT_NE(ReadWholeFile("shots/trouble.txt").find("This data file can not be opened:"),
            std::string::npos);
  EXPECT_NE(ReadWholeFile("shots/next.txt").find("Is this a NEW problem?"), std::string::npos);
}

TEST_F(OpenFile, AFolderThatCanNotBeEnteredEndsTheRun) {
  std::ofstream("s.script") << "shot x\n";
  const Outcome o = RunKynex({"--headless", "--script", "s.script", "no/such/p.kyx"});
  EXPECT_EQ(o.code, 1);
  EXPECT_NE(o.err.find("cannot open the folder of no/such/p.kyx"), std::string::npos) << o.err;
}

// The real window, on a private X server.
#if __has_include(<SDL.h>)
constexpr bool kBuiltWithWindow = true;
#else
constexpr bool kBuiltWithWindow = false;
#endif

class WindowOnFile : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!kBuiltWithWindow) GTEST_SKIP() << "built without the window display";
    if (!xvfb::OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    server_ = std::make_unique<xvfb::Server>(800, 600);
    ASSERT_TRUE(server_->ok()) << "Xvfb did not start";
    x_ = std::make_unique<xvfb::XClient>(server_->display());
    ASSERT_TRUE(x_->ok());
  }
  // Starts kynex with `args` and returns a screenshot once `shows` holds.
  std::optional<xvfb::Image> StartAndWait(const std::vector<std::string>& args,
                                          const std::function<bool(const xvfb::Image&)>& shows) {
    program_ = std::make_unique<xvfb::Process>(KYNEX_BINARY, args, server_->display(), folder_);
    unsigned long window = 0;
    std::optional<xvfb::Image> img;
    for (auto until = xvfb::Clock::now() + 10s; xvfb::Clock::now() < until;) {
      if (window == 0) window = xvfb::FindWindow(server_->display(), "Kynex");
      if (window != 0 && (img = x_->Grab(window)) && shows(*img)) return img;
      std::this_thread::sleep_for(50ms);
    }
    ADD_FAILURE() << "never shown; stderr: " << ReadWholeFile(folder_ + "/stderr.txt");
    return std::nullopt;
  }
  std::string folder_ = test::TempFolder();
  std::unique_ptr<xvfb::Server> server_;
  std::unique_ptr<xvfb::XClient> x_;
  std::unique_ptr<xvfb::Process> program_;
};

constexpr std::uint32_t kFieldCyan = 0x55FFFF;  // colour 11: the form's fields
constexpr std::uint32_t kMagenta = 0xFF55FF;    // colour 13: the title lettering

TEST_F(WindowOnFile, TheWindowOpensOnTheFormOfTheFile) {
  WriteProblem(folder_ + "/p.kyx", kFourBar);
  // Body position 1, x: a field of the form, in the window.
  StartAndWait({folder_ + "/p.kyx"}, [](const xvfb::Image& img) {
    return xvfb::CountInCells(img, 6, 20, 26, kFieldCyan) > 20;
  });
}

// With --display cga the window has no 640x350 mode: the title comes in the
// two colours of the 640x200 display, where the EGA title shows magenta.
TEST_F(WindowOnFile, CgaInTheWindowShowsTheTwoColourDisplay) {
  const auto img = StartAndWait({"--display", "cga"}, [](const xvfb::Image& img) {
    return xvfb::CountInCells(img, 1, 1, 80, 0xFFFFFF) +
               xvfb::CountInCells(img, 8, 1, 80, 0xFFFFFF) >
           100;
  });
  ASSERT_TRUE(img);
  std::set<std::uint32_t> colours(img->rgb.begin(), img->rgb.end());
  EXPECT_LE(colours.size(), 2u) << "more than two colours on the 640x200 display";
  EXPECT_EQ(colours.count(kMagenta), 0u);
}

}  // namespace
}  // namespace kynex::cli_test
