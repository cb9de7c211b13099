// The plots of a solved linkage's motion, driven as the animation drives it:
// over the driver's travel (and a whole turn when the driver turns fully)
// the transmission angle with the 40-degree line, the driven side's angle or
// travel against the driver's, and the linkage in its three positions with
// the path of the body point traced through the travel.
#pragma once

#include <string>
#include <vector>

#include "kinematics/types.h"
#include "plots/plot_scene.h"

namespace kynex::plots {

// The transmission angle below which a linkage moves stiffly.
inline constexpr double kGoodTransmissionDeg = 40;

struct PlotLabels {
  std::string title;    // the problem's name, on row 1 after "Plots of the motion"
  std::string unit;     // the problem's unit of length; empty when it names none
  bool keyRow = false;  // the key prompt on row 25 (the screen's page)
};

inline constexpr const char* kPlotsBackKey = "Hit any key to return to the check";

// Nothing to draw when the linkage has no driver that moves it (a coupler
// without length): the scene then holds one line that says so.
Scene MotionPlots(const kinematics::Linkage& linkage, const PlotLabels& labels);

// The linkage moved by the animation's driver at `count` evenly spaced
// values over its travel, one scene each: the three positions, the body
// point's path traced so far, the linkage where the driver is. Empty when
// nothing moves (or count < 2).
std::vector<Scene> MotionFrames(const kinematics::Linkage& linkage, const PlotLabels& labels,
                                int count);

}  // namespace kynex::plots
