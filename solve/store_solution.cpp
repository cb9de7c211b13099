// The one writing of a solve into the record, and of a linkage the command
// line found, for the stages after the solver.
#include "common/geometry.h"
#include "solve/side_figures.h"
#include "solve/solver_steps.h"

namespace kynex::solve {

namespace kin = kinematics;

namespace {

void StorePins(std::array<double, 7>& out, const std::array<kin::Point, 3>& pins) {
  for (unsigned i = 0; i < 3; ++i) {
    out[1 + 2 * i] = pins[i].x;
    out[2 + 2 * i] = pins[i].y;
  }
}

// The angles of positions 1..3; element 0 is not the record's.
void StoreAngles(std::array<double, 4>& out, const std::array<double, 4>& angles) {
  for (unsigned i = 1; i <= 3; ++i) out[i] = angles[i];
}

void StoreFigures(SharedState& st, int side, const kin::SideSolution& s) {
  // The record shows the pi its angles are worked out with.
  st.pi = kRecordPi;
  const bool left = side == kLeftSide;
  const SideFigures f = FiguresOf(s, left ? 1 : 2);
  if (kin::IsSlider(s.kind)) {
    (left ? st.leftGuideAngle : st.rightGuideAngle) = f.guideAngle;
    return;
  }
  (left ? st.leftLinkLength : st.rightLinkLength) = f.length;
  StoreAngles(left ? st.leftLinkAngle : st.rightLinkAngle, f.angles);
}

}  // namespace

void StoreSolution(SharedState& st, const SolveRun& run) {
  st.degToRad = DegreesToRadians();
  st.displacement = RecordDisplacement(run.linkage.poses);
  for (int side : {kLeftSide, kRightSide}) {
    if (side == kRightSide && !run.rightTried) break;
    const kin::SideSolution& s = run.linkage.side(HandOf(side));
    StorePins(side == kLeftSide ? st.leftMovingPoint : st.rightMovingPoint, s.pins);
    if (run.side(side).outcome == SideOutcome::Converged) StoreFigures(st, side, s);
  }
  if (run.solved()) {
    const CouplerFigures c = CouplerOf(run.linkage);
    st.couplerLength = c.length;
    StoreAngles(st.couplerAngle, c.angles);
  }
  st.notConverged = run.notConverged ? 1 : 0;
  if (run.notConverged) st.failedSide = static_cast<int16>(run.failedSide);
  st.zeroDeterminant = run.zeroDeterminant ? 1 : 0;
}

void StoreLinkage(SharedState& st, const kin::Linkage& linkage) {
  SolveRun run;
  run.left.side = kLeftSide;
  run.right.side = kRightSide;
  run.left.outcome = run.right.outcome = SideOutcome::Converged;
  run.rightTried = true;
  run.linkage = linkage;
  // The record's lengths and angles are from its own pivots, as its readers
  // take them; a problem read from JSON may hold them in more digits.
  run.linkage.left.pivot = {st.leftPivotX(), st.leftPivotY()};
  run.linkage.right.pivot = {st.rightPivotX(), st.rightPivotY()};
  StoreSolution(st, run);
}

}  // namespace kynex::solve
