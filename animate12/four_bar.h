// The four-bar linkage (case 1): closed-form position analysis through the
// three body positions, the assembly-mode test and its display pass.
#pragma once

#include "common/stage.h"

namespace kynex::animate12 {

// Quantities fixed for one run, from the solver's results.
struct FourBarRun {
  double G = 0;        // ground length
  double A = 0;        // left link
  double B = 0;        // coupler
  double C = 0;        // right link
  double E = 0;        // body arm: left moving pivot to body reference point
  double epsilon = 0;  // body arm direction relative to the coupler
  double beta = 0;     // body angle relative to the coupler
  double thetaG = 0;   // ground angle
  bool rightDrives = false;  // only when the right link is strictly shorter
};
FourBarRun FourBarConstants(SharedState& st);

// Link and coupler angles of one closed loop.
struct FourBarAngles {
  double theta2 = 0;  // left link
  double theta3 = 0;  // coupler
  double theta4 = 0;  // right link
};

// arccos with the record's pi; |x| > 1 sets jammed and leaves angle alone.
void ArcCosine(SharedState& st, const double& x, double& angle);
// arctan(u / w) in (-pi/2, pi/2); +-pi/2 with the sign of u when w is 0.
double HalfTangentAngle(const SharedState& st, double u, double w);

// Closes the loop at driving angle x on branch sigma (+1 or -1). False when it
// cannot be closed there (jammed is then 1).
bool CloseFourBar(SharedState& st, const FourBarRun& run, double sigma, double x,
                  FourBarAngles& out);
// Step k of the tables at driving angle x; false on a jam. `compared` gets
// the follower's angle.
bool FourBarStep(SharedState& st, const FourBarRun& run, double sigma, double x, int k,
                 double& compared);
// positionMode(1..3) from branch 1 against the solver's follower angles.
void FindFourBarModes(SharedState& st, const FourBarRun& run);
// One pass of the analysis: mode switch on a second pass, range, steps.
void FourBarSweep(Context& ctx, const FourBarRun& run);

void RunFourBarAnimation(Context& ctx);
void ShowFourBarPass(Context& ctx);

}  // namespace kynex::animate12
