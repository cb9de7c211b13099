/*
 * Declares the sub-commands to CLI11 and runs the one that was parsed. AddCommands binds the
 * options to fields of the caller's CommandChoice and gives each sub-command a callback that
 * stores its runner there; RunCommand calls that runner once parsing is over. The runners of
 * solve, map, animate and plot load the problem file first, then pick a branch by the number of
 * positions and the output asked for. Their failures come back as exit status 1 with a reason on
 * standard error, while a malformed --grid or --window already stops the parse with an exception.
 */
#include "cli/commands.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <iostream>

#include "cli/animation_frames.h"
#include "cli/command_text.h"
#include "cli/convert_command.h"
#include "cli/gif_writer.h"
#include "cli/map_command.h"
#include "cli/plot_command.h"
#include "cli/positions_command.h"
#include "cli/problem_loading.h"
#include "cli/solutions.h"
#include "cli/solve_output.h"
#include "cli/svg_writer.h"
#include "common/record_problem.h"
#include "kinematics/check_motion.h"

namespace kynex::cli {

namespace {

// The largest map grid on each axis: a picture of 4096 by 4096 pins.
constexpr int kMaxGrid = 4096;
// A page flip in the window comes every 50 ms; the GIF keeps that pace.
constexpr int kFrameDelayCentiseconds = 5;

// The whole text has to be the number: "200px" reads as 200 but leaves `p` short of `end`, so it
// is refused. Empty text, a leading blank or plus sign, and a value too large for T are refused by
// from_chars itself.
template <typename T>
bool ReadNumber(std::string_view text, T& value) {
  const char* end = text.data() + text.size();
  const auto [p, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && p == end;
}

// Loads `file` and runs `run` on it; 1, with the reason, when it can not be
// used.
template <typename Run>
int OnProblem(const std::string& file, Run run) {
  std::string why;
  const std::optional<LoadedProblem> problem = LoadProblem(file, why);
  return problem ? run(*problem) : Fail(why);
}

// The animation and the plots take three positions so far: more are said,
// never left out.
template <typename Run>
int OnThreePositions(const std::string& file, const char* command, Run run) {
  return OnProblem(file, [&](const LoadedProblem& problem) {
    const int n = problem.problem.positionCount();
    // A problem of four or more positions ends here with exit status 1, so `run` never sees a
    // fourth position. `command` is only the word put into that message.
    return n > 3 ? FailMorePositions(problem.file, n, command) : run(problem);
  });
}

// The positions solver is taken only when the sides are known and there are more than three
// positions; any other problem goes through SolvedRecords, and an empty list of linkages is
// reported with the reason found there. Of the options only `json` is read here; `snap` travels
// with them to RunPositionsSolve.
int SolveLoaded(const SolveOptions& c, const LoadedProblem& problem) {
  if (problem.sidesKnown && problem.problem.positionCount() > 3)
    return RunPositionsSolve(c, problem.problem, problem.unit, problem.file);
  const Solutions solutions = SolvedRecords(problem);
  if (solutions.linkages.empty()) return Fail(solutions.failure);
  if (c.json)
    std::cout << SolutionsJson(solutions, UnitOf(problem)).dump(2) << "\n";
  else
    std::cout << SolutionsText(solutions, problem.file, UnitOf(problem));
  // Buffered text may fail to be written only when it is flushed, so the stream is tested after
  // the flush; a full disk then gives exit status 1 rather than 0.
  std::cout.flush();
  return std::cout ? 0 : Fail("cannot write the solutions to standard output");
}

// Works through the outputs in turn: SVG, DXF, the evenly stepped GIF, and last the GIF of the
// recorded animation stages. The option group lets only one output through, so a GIF is what
// remains once `svg` and `dxf` are empty.
int AnimateLoaded(const AnimateOptions& c, const LoadedProblem& problem) {
  const Solutions solutions = SolvedRecords(problem);
  // This has to come before the index below. Solutions are numbered from 1, so --solution 2 reads
  // records[1], and a number outside the list must not get that far.
  if (const int refused = RefuseSolutionNumber(solutions, c.solution, problem.file, "animate"))
    return refused;
  const SharedState& solved = solutions.records[c.solution - 1];
  std::string why;
  if (!c.svg.empty()) {
    const std::string title = std::filesystem::path(problem.file).filename().string();
    return WriteLinkageSvg(solved, title, c.svg, UnitOf(problem), why) ? 0 : Fail(why);
  }
  if (!c.dxf.empty()) return RunDxf(c, problem);
  if (c.smooth) return RunSmoothGif(c, problem);
  const AnimationFrames animation = CaptureAnimation(solved);
  if (animation.frames.empty()) return Fail(problem.file + ": " + animation.failure);
  return WriteAnimatedGif(animation.frames, kFrameDelayCentiseconds, c.gif, &why) ? 0 : Fail(why);
}

int RunSolve(const SolveOptions& o) {
  return OnProblem(o.file, [&](const LoadedProblem& p) { return SolveLoaded(o, p); });
}

int RunMapCommand(const MapOptions& o) {
  return OnProblem(o.file, [&](const LoadedProblem& p) {
    // The same test as in SolveLoaded, so that solve and map treat a problem of more than three
    // positions alike; change the two together.
    if (p.sidesKnown && p.problem.positionCount() > 3)
      return RunPositionsMap(o, p.problem, p.unit, p.file);
    return RunMap(o, p);
  });
}

int RunAnimate(const AnimateOptions& o) {
  return OnThreePositions(o.file, "animate",
                          [&](const LoadedProblem& p) { return AnimateLoaded(o, p); });
}

int RunPlotCommand(const PlotOptions& o) {
  return OnThreePositions(o.file, "plot", [&](const LoadedProblem& p) { return RunPlot(o, p); });
}

// Makes `run` the runner of `c` once CLI11 has parsed `command`.
void RunsWhenParsed(CLI::App* command, CommandChoice& c, int (*run)(const CommandChoice&)) {
  // The callback holds a reference to `c`, so the choice must stay alive and in place until
  // parsing is over. The runner is copied, being a plain function pointer.
  command->callback([&c, run] { c.run = run; });
}

// The problem file every sub-command but search reads.
void AddProblemFile(CLI::App& command, std::string& file) {
  // Only the presence of the argument is checked while parsing. Whether the file opens and makes
  // sense is found out when the runner loads it.
  command.add_option("FILE", file, "problem file: a data file (.kyx) or a JSON problem")
      ->required()
      ->type_name("FILE.kyx|FILE.json");
}

// --solution of the exports; a number out of range is refused once the
// problem says how many there are (RefuseSolutionNumber).
void AddSolutionNumber(CLI::App& command, int& solution) {
  command
      .add_option("--solution", solution,
                  "which solution, numbered as solve prints them (default 1)")
      ->type_name("N");
}

// Like the other functions that add a sub-command, this one fills `o.command` first: the helpers
// need the sub-command, and AddCommands reads the pointer afterwards to attach the callback.
void AddSolveCommand(CLI::App& app, SolveOptions& o) {
  o.command = app.add_subcommand("solve", "Solve a problem file and print every linkage it has");
  AddProblemFile(*o.command, o.file);
  o.command->add_flag("--json", o.json, "print the problem and its solutions as one JSON object");
  o.command->add_flag(
      "--snap", o.snap,
      "four positions: move a crank's pivot onto the centre-point curve, its nearest "
      "point, and solve exactly there");
  o.command->footer(
      "A crank, or a slider of given guide angle, has one solution; a slider given by its\n"
      "pin's x or y has one for each real root, so a problem has up to four, numbered\n"
      "with the left side's outermost, each side's roots lowest free coordinate first.\n"
      "Each comes with its pins in the three positions, crank lengths and angles or guide\n"
      "angles, the connecting link and a check of how the linkage moves.\n"
      "Exit status 0 when it solves, whatever the check says; 1 when the file or the\n"
      "problem can not be used or a side has no solution.\n"
      "Example: kynex solve HOOD.kyx --json");
}

void AddMapCommand(CLI::App& app, MapOptions& o) {
  o.command =
      app.add_subcommand("map", "Map the fixed pivots of one side, as a picture or a table");
  AddProblemFile(*o.command, o.file);
  // The side's word becomes the Hand it names (CLI11 reads an enum as its
  // number); any other word is refused as not in {left,right}.
  const CLI::Validator sideWord(
      [](std::string& s) -> std::string {
        for (kinematics::Hand h : {kinematics::Hand::Left, kinematics::Hand::Right}) {
          if (s != kinematics::HandWord(h)) continue;
          s = std::to_string(static_cast<int>(h));
          return {};
        }
        // For a CLI11 validator a returned text is a refusal and an empty one means accepted,
        // hence the empty return after a match.
        return s + " not in {left,right}";
      },
      "{left,right}");
  // It must be transform() and not check(): a check works on a copy, so the number written over
  // the word would be lost before the conversion to Hand.
  o.command->add_option("--side", o.side, "the side whose fixed pivot is mapped")
      ->required()
      ->type_name("TEXT")
      ->transform(sideWord);
  // ParseGrid runs inside the parse, so its ValidationError is reported like any other usage
  // error. Without --grid the function is not called and the defaults in Grid stand.
  o.command
      ->add_option_function<std::string>(
          "--grid", [&o](const std::string& s) { o.grid = ParseGrid(s); },
          "pivots across and up, WxH (default 200x150)")
      ->type_name("WxH");
  // Without --window nothing touches `o.window`, and its `given` stays false; that is how the map
  // can tell a chosen region from none.
  o.command
      ->add_option_function<std::string>(
          "--window", [&o](const std::string& s) { o.window = ParseWindow(s); },
          "the region mapped, in the problem's units (default: around the problem)")
      ->type_name("X0,Y0,X1,Y1");
  CLI::Option_group* mapOut = o.command->add_option_group("output", "where the map goes (one of)");
  mapOut->add_option("--png", o.png, "write the map as a PNG picture")->type_name("FILE");
  mapOut->add_option("--csv", o.csv, "write the map as a CSV table")->type_name("FILE");
  // Exactly one: neither --png nor --csv fails the parse, and so do both together.
  mapOut->require_option(1);
  o.command->footer("Example: kynex map HOOD.kyx --side left --grid 320x240 --png left.png");
}

void AddAnimateCommand(CLI::App& app, AnimateOptions& o) {
  o.command = app.add_subcommand("animate", "Export the animation of a solved linkage");
  AddProblemFile(*o.command, o.file);
  CLI::Option_group* animOut = o.command->add_option_group("output", "where it goes (one of)");
  CLI::Option* gif = animOut->add_option("--gif", o.gif, "write the animation as an animated GIF")
                         ->type_name("FILE");
  animOut->add_option("--svg", o.svg, "write the linkage in its three positions as SVG")
      ->type_name("FILE");
  animOut->add_option("--dxf", o.dxf, "write the linkage in its three positions as a DXF drawing")
      ->type_name("FILE");
  animOut->require_option(1);
  // needs() refuses --smooth without --gif. As the group allows one output, --smooth can not come
  // with --svg or --dxf either, and AnimateLoaded need not test for that.
  o.command
      ->add_flag("--smooth", o.smooth,
                 "with --gif: frames at an even step of the driver, drawn from the core")
      ->needs(gif);
  AddSolutionNumber(*o.command, o.solution);
  o.command->footer(
      "The GIF holds each pass of the animation once through its travel, forwards and\n"
      "back, 640x350 in 16 colours shown at 640x480 (the screen's 4:3 shape), at 20\n"
      "frames a second; with --smooth, 72 frames at an even step each way instead.\n"
      "Example: kynex animate HOOD.kyx --gif hood.gif");
}

void AddPlotCommand(CLI::App& app, PlotOptions& o) {
  o.command = app.add_subcommand("plot", "Plot the motion of a solved linkage");
  AddProblemFile(*o.command, o.file);
  CLI::Option_group* plotOut = o.command->add_option_group("output", "where it goes (one of)");
  plotOut->add_option("--png", o.png, "write the plots as a PNG picture")->type_name("FILE");
  plotOut->add_option("--svg", o.svg, "write the plots as SVG")->type_name("FILE");
  plotOut->require_option(1);
  AddSolutionNumber(*o.command, o.solution);
  o.command->footer(
      "Over the driver's travel (and a whole turn when it turns fully): the transmission\n"
      "angle with the 40-degree line, the driven side against the driver, and the linkage\n"
      "in its positions with the path of the body point; 640x480.\n"
      "Example: kynex plot HOOD.kyx --png hood-plots.png");
}

void AddConvertCommand(CLI::App& app, ConvertOptions& o) {
  o.command = app.add_subcommand("convert", "Convert a problem between a data file and JSON");
  AddProblemFile(*o.command, o.file);
  CLI::Option_group* convertTo = o.command->add_option_group("format", "what to write (one of)");
  convertTo->add_flag("--json", o.toJson, "write the problem as JSON, in full precision");
  convertTo->add_flag("--kyx", o.toKyx,
                      "write the problem as a data file (fields of 7 characters)");
  // None is allowed here, unlike in the other groups: with both flags false RunConvert picks the
  // format from what it has read.
  convertTo->require_option(0, 1);
  o.command->add_option("--output", o.output, "write to FILE instead of standard output")
      ->type_name("FILE");
  o.command->footer(
      "Without --json or --kyx a data file becomes JSON and JSON a data file. A data file\n"
      "holds the form's fields of 7 characters and at most five positions and no unit:\n"
      "a value that does not fit, a sixth position or a unit is refused, and every value\n"
      "that had to be rounded is said on standard error.\n"
      "Example: kynex convert HOOD.kyx --json --output hood.json");
}

}  // namespace

// Splits at the first x: "320x240" gives 320 and 240, while "10x20x30" leaves "20x30" for the
// height and is refused. The npos test must come first, because npos + 1 wraps to 0 and a plain
// "200" would then be read as both width and height.
Grid ParseGrid(const std::string& text) {
  const std::size_t x = text.find_first_of("xX");
  Grid g;
  if (x == std::string::npos || !ReadNumber(std::string_view(text).substr(0, x), g.width) ||
      !ReadNumber(std::string_view(text).substr(x + 1), g.height) || g.width < 2 || g.height < 2 ||
      g.width > kMaxGrid || g.height > kMaxGrid)
    throw CLI::ValidationError(
        "--grid", "'" + text + "' is not WxH with W and H from 2 to " + std::to_string(kMaxGrid));
  return g;
}

// The first three pieces end at a comma and the fourth takes all the rest, so a fifth number
// spoils the fourth piece and is refused. "0,0,4,3" gives x0 = 0, y0 = 0, x1 = 4, y1 = 3.
// from_chars also accepts "inf" and "nan", which isfinite turns away. `v` is filled completely
// only when `ok` holds, so it must not be read before the throw below.
Window ParseWindow(const std::string& text) {
  double v[4];
  std::size_t start = 0;
  bool ok = true;
  for (int i = 0; i < 4 && ok; ++i) {
    const std::size_t comma = i < 3 ? text.find(',', start) : text.size();
    ok = comma != std::string::npos &&
         ReadNumber(std::string_view(text).substr(start, comma - start), v[i]) &&
         std::isfinite(v[i]);
    start = comma + 1;
  }
  if (!ok) throw CLI::ValidationError("--window", "'" + text + "' is not four numbers X0,Y0,X1,Y1");
  // Equal bounds are refused too, as they leave no span to divide. Finite bounds alone do not
  // suffice for the next test: -1e308 and 1e308 both fit a double, but their difference overflows
  // to infinity.
  if (!(v[0] < v[2] && v[1] < v[3]))
    throw CLI::ValidationError("--window", "'" + text + "' needs X0 < X1 and Y0 < Y1");
  // The map divides the span into cells about its centre: both must be numbers.
  if (!std::isfinite(v[2] - v[0]) || !std::isfinite(v[3] - v[1]) || !std::isfinite(v[0] + v[2]) ||
      !std::isfinite(v[1] + v[3]))
    throw CLI::ValidationError("--window", "'" + text +
                                               "' spans more than a double can hold (X1 - X0 "
                                               "and Y1 - Y0 must stay below 1.7e308)");
  return Window{v[0], v[1], v[2], v[3], true};
}

// Each sub-command is added before its callback is attached, because RunsWhenParsed takes the
// pointer the adding step leaves in `c`. The lambdas capture nothing, which lets them become the
// plain function pointer that CommandChoice holds; each picks its own options out of the choice it
// is handed.
void AddCommands(CLI::App& app, CommandChoice& c) {
  AddSolveCommand(app, c.solve);
  RunsWhenParsed(c.solve.command, c, [](const CommandChoice& ch) { return RunSolve(ch.solve); });
  AddMapCommand(app, c.map);
  RunsWhenParsed(c.map.command, c, [](const CommandChoice& ch) { return RunMapCommand(ch.map); });
  AddAnimateCommand(app, c.animate);
  RunsWhenParsed(c.animate.command, c,
                 [](const CommandChoice& ch) { return RunAnimate(ch.animate); });
  AddSearchCommand(app, c.search);
  RunsWhenParsed(c.search.command, c, [](const CommandChoice& ch) { return RunSearch(ch.search); });
  AddPlotCommand(app, c.plot);
  RunsWhenParsed(c.plot.command, c,
                 [](const CommandChoice& ch) { return RunPlotCommand(ch.plot); });
  AddConvertCommand(app, c.convert);
  RunsWhenParsed(c.convert.command, c,
                 [](const CommandChoice& ch) { return RunConvert(ch.convert); });
}

int RunCommand(const CommandChoice& c) { return c.run(c); }

}  // namespace kynex::cli
