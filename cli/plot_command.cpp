/*
 * Runs the plot command and two exports of animate, DXF and smooth GIF. Each goes through
 * WithSolution, which solves the problem, checks the solution number and passes the chosen linkage
 * to a callback whose result becomes the exit code. The callbacks build a scene, frames or DXF
 * text and hand it to the matching writer.
 */
#include "cli/plot_command.h"

#include <filesystem>
#include <iostream>

#include "cli/command_text.h"
#include "cli/dxf_writer.h"
#include "cli/export_file.h"
#include "cli/gif_writer.h"
#include "cli/screen_frames.h"
#include "platform/png_writer.h"
#include "plots/motion_plots.h"

namespace kynex::cli {

namespace {

// A page flip in the window comes every 50 ms; the GIF keeps that pace.
constexpr int kFrameDelayCentiseconds = 5;

// The file name without its directories: "work/crank.json" gives "crank.json".
std::string Title(const LoadedProblem& problem) {
  return std::filesystem::path(problem.file).filename().string();
}

// `use` of the linkage --solution names, as `command` numbers the solutions;
// a number out of range is refused.
template <typename Use>
int WithSolution(const LoadedProblem& problem, int solution, const char* command, Use use) {
  const Solutions solutions = SolvedRecords(problem);
  if (const int refused = RefuseSolutionNumber(solutions, solution, problem.file, command))
    return refused;
  // Solutions count from 1, so number 1 is index 0; the refusal above must come first because the
  // index is unchecked. The linkage lives in the local `solutions`, so `use` must not keep a
  // reference to it.
  return use(solutions.linkages[static_cast<std::size_t>(solution - 1)]);
}

}  // namespace

bool WritePlots(const kinematics::Linkage& linkage, const std::string& title,
                const std::string& unit, const std::string& path, bool svg) {
  plots::PlotLabels labels;
  labels.title = title;
  labels.unit = unit;
  const plots::Scene scene = plots::MotionPlots(linkage, labels);
  // SVG is written straight from the scene, while PNG goes through a screen frame stretched to
  // 4:3.
  if (svg) return WriteWholeFile(path, plots::SceneSvg(scene, labels.title));
  const Picture picture = FramePicture(FourByThree(SceneFrame(scene)), kPixelWidth, kShownHeight);
  return WritePng(picture, path);
}

int RunPlot(const PlotOptions& c, const LoadedProblem& problem) {
  return WithSolution(problem, c.solution, "plot", [&](const kinematics::Linkage& linkage) {
    const std::string& path = c.svg.empty() ? c.png : c.svg;
    return WritePlots(linkage, Title(problem), UnitOf(problem), path, !c.svg.empty())
               ? 0
               : Fail("cannot write " + path);
  });
}

int RunDxf(const AnimateOptions& c, const LoadedProblem& problem) {
  return WithSolution(problem, c.solution, "animate", [&](const kinematics::Linkage& linkage) {
    const std::string dxf = LinkageDxf(linkage, UnitOf(problem));
    if (dxf.empty() || !WriteWholeFile(c.dxf, dxf)) return Fail("cannot write " + c.dxf);
    return 0;
  });
}

int RunSmoothGif(const AnimateOptions& c, const LoadedProblem& problem) {
  return WithSolution(problem, c.solution, "animate", [&](const kinematics::Linkage& linkage) {
    plots::PlotLabels labels;
    labels.title = Title(problem);
    labels.unit = UnitOf(problem);
    const std::vector<plots::Scene> scenes = plots::MotionFrames(linkage, labels, kSmoothFrames);
    // This return also keeps `frames.size() - 1` below from wrapping round on an empty list.
    if (scenes.empty()) return Fail(problem.file + ": the coupler has no length, so nothing moves");
    // Forwards through the travel and back, each end once.
    std::vector<Frame> frames;
    for (const plots::Scene& s : scenes) frames.push_back(SceneFrame(s));
    // With 72 frames, k runs from 70 down to 1, adding 70 for a total of 142. Neither end is
    // repeated, so the loop turns without a pause.
    for (std::size_t k = frames.size() - 1; k-- > 1;) frames.push_back(frames[k]);
    return WriteAnimatedGif(frames, kFrameDelayCentiseconds, c.gif) ? 0
                                                                    : Fail("cannot write " + c.gif);
  });
}

}  // namespace kynex::cli
