#include "app/kynex_app.h"
#include "app/problem_folder.h"

#include "common/atomic_file.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>

#include <CLI/CLI.hpp>

#include "animate12/stage.h"
#include "animate34/stage.h"
#include "cli/commands.h"
#include "define/stage.h"
#include "platform/headless_display.h"
#include "platform/state_json.h"
#include "solve/stage.h"
#ifdef KYNEX_WITH_SDL
#include "platform/sdl/window_display.h"
#endif

namespace kynex {

StageTable AllStages() {
  return StageTable{
      {kStageDefine, define::Main},
      {kStageSolve, solve::Main},
      {kStageAnimate12, animate12::Main},
      {kStageAnimate34, animate34::Main},
  };
}

namespace {

namespace fs = std::filesystem;

struct Options {
  bool headless = false;
  std::string script;
  DisplayKind display = DisplayKind::Ega;
  bool displayGiven = false;
  std::string shots;
  std::string dumpState;
  std::string problem;  // a problem file to open on the form
};

constexpr const char* kDescription =
    "Kynex designs planar four-bar linkages that guide a body through three positions,\n"
    "four or five exactly, or up to 32 by a best fit.\n"
    "Without a sub-command it opens its window (or runs headless from a script of keys).";

constexpr const char* kFooter =
    "Examples:\n"
    "  kynex                          open the window\n"
    "  kynex HOOD.kyx                 open the window with that problem on the form\n"
    "  kynex --headless --script run.script --shots shots\n"
    "  kynex animate HOOD.kyx --gif hood.gif\n"
    "Exit status: 0 done, 1 a file or problem that can not be used, 2 a usage error.";

// A display as another one, without its 640x350 mode: the program then
// works on the 640x200 display, as it does on a machine that has only that.
class WithoutEga : public Display {
 public:
  explicit WithoutEga(Display& inner) : inner_(inner) {}
  bool HasMode(int mode) const override { return mode != kModeEga && inner_.HasMode(mode); }
  std::optional<KeyEvent> NextKey(Console& console) override { return inner_.NextKey(console); }
  void PageShown(Console& console) override { inner_.PageShown(console); }
  void Beep() override { inner_.Beep(); }
  std::uint64_t Ticks() const override { return inner_.Ticks(); }

 private:
  Display& inner_;
};

// The screens open on a problem file as if it had been chosen from the
// list: the title is skipped, the file is loaded and the form shows it, in
// the folder app/problem_folder.h chooses.
struct ProblemStart {
  std::string fileName;
};

std::optional<ProblemStart> EnterProblemFolder(const std::string& path, std::string& error) {
  const std::optional<ProblemFolder> chosen = ChooseProblemFolder(path, error);
  if (!chosen) return std::nullopt;
  std::error_code ec;
  fs::current_path(chosen->workIn, ec);
  if (ec) {
    error = "cannot open the folder of " + path + ": " + ec.message();
    return std::nullopt;
  }
  return ProblemStart{chosen->fileName};
}

int RunOn(Display& display, const Options& o, const std::optional<ProblemStart>& start) {
  auto st = std::make_unique<SharedState>();
  auto con = std::make_unique<Console>(display);
  Context ctx{*st, *con};
  if (start) {
    // What the definition stage keeps when it is back from an animation:
    // no clearing, no title, the current file loaded onto the form.
    st->currentFileName = start->fileName;
    st->openedExisting = "1";
    st->backFromAnimation = 1;
  }
  int code = 0;
  try {
    code = RunStages(ctx, AllStages(), kStageDefine);
  } catch (const std::exception& e) {
    // Failures the program does not handle end it with the console's message.
    std::cerr << "kynex: " << e.what() << "\n";
    code = 1;
  }
  // A headless run that ends in failure shows what the screen said, or
  // nobody would see it.
  if (code != 0 && o.headless) {
    for (std::string row : con->VisibleRowsUtf8()) {
      row.erase(row.find_last_not_of(' ') + 1);
      if (!row.empty()) std::cerr << row << "\n";
    }
  }
  if (!o.dumpState.empty()) {
    std::string why;
    if (!WriteFileAtomically(o.dumpState, StateToJson(*st).dump(2) + "\n", why)) {
      std::cerr << "kynex: " << why << "\n";
      code = code ? code : 1;
    }
  }
  return code;
}

int UsageError(const std::string& message, const std::string& command) {
  std::cerr << "kynex: " << message << " (see " << command << " --help)\n";
  return 2;
}

// The folder paths of a headless run stay those of the folder it started in.
std::string Absolute(const std::string& path) {
  if (path.empty()) return path;
  std::error_code ec;
  const fs::path a = fs::absolute(path, ec);
  return ec ? path : a.string();
}

// A problem file given on the command line: its folder becomes the working
// folder. False, said on stderr, when it can not be used.
bool EnterFolderOf(const Options& o, std::optional<ProblemStart>& start) {
  if (o.problem.empty()) return true;
  std::string error;
  start = EnterProblemFolder(o.problem, error);
  if (start) return true;
  std::cerr << "kynex: " << error << "\n";
  return false;
}

int RunScreens(Options o) {
  std::string error;
  if (o.headless) {
    std::ifstream in(o.script);
    if (!in) {
      std::cerr << "kynex: cannot read the script " << o.script << "\n";
      return 2;
    }
    std::vector<ScriptStep> script;
    try {
      script = ParseScript(in);
    } catch (const std::exception& e) {
      std::cerr << "kynex: " << o.script << ": " << e.what() << "\n";
      return 2;
    }
    o.shots = Absolute(o.shots);
    o.dumpState = Absolute(o.dumpState);
    std::optional<ProblemStart> start;
    if (!EnterFolderOf(o, start)) return 1;
    HeadlessDisplay display(o.display, std::move(script));
    if (!o.shots.empty()) {
      std::error_code ec;
      fs::create_directories(o.shots, ec);
    }
    display.SetShotFolder(o.shots);
    return RunOn(display, o, start);
  }
#ifdef KYNEX_WITH_SDL
  std::optional<ProblemStart> start;
  if (!EnterFolderOf(o, start)) return 1;
  std::unique_ptr<Display> window = OpenWindowDisplay(error);
  if (!window) {
    std::cerr << "kynex: " << error << "\n";
    return 1;
  }
  if (o.display == DisplayKind::Cga) {
    WithoutEga cga(*window);
    return RunOn(cga, o, start);
  }
  return RunOn(*window, o, start);
#else
  std::cerr << "kynex: this build has no window; run it headless: kynex --headless --script FILE\n";
  return 1;
#endif
}

}  // namespace

int RunProgram(const std::vector<std::string>& args) {
  CLI::App app(kDescription, "kynex");
  app.set_version_flag("--version", std::string("kynex ") + KYNEX_VERSION);
  app.require_subcommand(0, 1);

  Options o;
  std::string display;
  app.add_flag("--headless", o.headless, "run without a window, from a script of keys");
  app.add_option("--script", o.script, "the script of keys of a headless run")->type_name("FILE");
  app.add_option("--display", display,
                 "ega: 640x350, 16 colours (default); cga: 640x200, two colours;\n"
                 "none: text only (headless runs)")
      ->type_name("ega|cga|none")
      ->check(CLI::Validator(
          [](std::string& v) {
            return v == "ega" || v == "cga" || v == "none"
                       ? std::string()
                       : "unknown display '" + v + "' (ega, cga or none)";
          },
          "", "display"));
  app.add_option("--shots", o.shots, "the folder for the shots of a headless run")
      ->type_name("DIR");
  app.add_option("--dump-state", o.dumpState,
                 "write the shared record as JSON when a headless run ends")
      ->type_name("FILE");
  app.add_option("PROBLEM", o.problem, "a problem file to open on the form")->type_name("FILE.kyx");

  cli::CommandChoice commands;
  cli::AddCommands(app, commands);
  app.footer(kFooter);  // after the sub-commands, which would take it over

  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
    return 0;
  } catch (const CLI::CallForAllHelp&) {
    std::cout << app.help("", CLI::AppFormatMode::All);
    return 0;
  } catch (const CLI::CallForVersion& e) {
    std::cout << e.what() << "\n";
    return 0;
  } catch (const CLI::ParseError& e) {
    std::string command = "kynex";
    for (const CLI::App* sub : app.get_subcommands()) command += " " + sub->get_name();
    return UsageError(e.what(), command);
  }

  o.displayGiven = !display.empty();
  if (display == "cga") o.display = DisplayKind::Cga;
  if (display == "none") o.display = DisplayKind::TextOnly;

  if (commands.any()) {
    if (o.headless || !o.script.empty() || !o.shots.empty() || !o.dumpState.empty() ||
        o.displayGiven || !o.problem.empty())
      return UsageError("the options of the screens do not go with a sub-command", "kynex");
    return cli::RunCommand(commands);
  }
  if (o.headless && o.script.empty()) return UsageError("--headless needs --script FILE", "kynex");
  if (!o.headless && (!o.script.empty() || !o.shots.empty() || !o.dumpState.empty()))
    return UsageError("--script, --shots and --dump-state need --headless", "kynex");
  if (!o.headless && o.display == DisplayKind::TextOnly)
    return UsageError("--display none is a display for headless runs only", "kynex");
  return RunScreens(o);
}

}  // namespace kynex
