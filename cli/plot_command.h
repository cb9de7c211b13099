// kynex plot, and the exports of animate beside the recorded GIF and the
// SVG: the drawing for CAD (--dxf) and the GIF rendered at an even step
// (--gif --smooth).
#pragma once

#include <string>

#include "cli/commands.h"
#include "cli/problem_loading.h"
#include "cli/solutions.h"

namespace kynex::cli {

// Frames over the travel in a smooth GIF, each way.
inline constexpr int kSmoothFrames = 72;

// The problem's unit of length, empty when it names none.
template <typename Loaded>
std::string UnitOf(const Loaded& problem) {
  if constexpr (requires { problem.unit; })
    return problem.unit;
  else
    return std::string();
}

// The plots of the motion of `linkage` as `kynex plot` draws them, into
// `path` as SVG or PNG; false when it could not be written.
bool WritePlots(const kinematics::Linkage& linkage, const std::string& title,
                const std::string& unit, const std::string& path, bool svg);

int RunPlot(const PlotOptions& c, const LoadedProblem& problem);
// animate --dxf, and animate --gif --smooth.
int RunDxf(const AnimateOptions& c, const LoadedProblem& problem);
int RunSmoothGif(const AnimateOptions& c, const LoadedProblem& problem);

}  // namespace kynex::cli
