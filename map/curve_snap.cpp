#include "map/curve_snap.h"

#include <cmath>
#include <limits>

#include "common/numeric_value.h"
#include "kinematics/best_fit.h"
#include "kinematics/centre_point_curve.h"
#include "kinematics/position_motion.h"
#include "map/value_text.h"

namespace kynex::map {

namespace {

// The last decimal place a field text holds: 10^-decimals.
double LastPlace(const std::string& text) {
  const std::string t = Trimmed(text);
  const std::size_t dot = t.find('.');
  return dot == std::string::npos ? 1.0 : std::pow(10.0, -static_cast<double>(t.size() - dot - 1));
}

// The value's text with as many decimals as the field holds.
std::optional<std::string> Finest(double v) {
  return FieldText(v, std::numeric_limits<double>::min());
}

// Texts of the field's grid about a value: the nearest and `reach` places
// either side.
constexpr int kReach = 2;

}  // namespace

std::optional<CurveSnap> SnapOntoCurve(const kinematics::Problem& problem, Hand mapped,
                                       Point near) {
  const kinematics::PoseList poses = problem.AllPoses();
  if (poses.size() != 4 || problem.side(mapped).kind != kinematics::SideKind::Crank)
    return std::nullopt;
  const double scale = kinematics::PositionsScale(poses, problem.left, problem.right);
  const kinematics::CentrePointCurve curve = kinematics::MakeCentrePointCurve(poses, scale);
  if (!curve.valid) return std::nullopt;
  const kinematics::PositionMotion motion = kinematics::MotionOf(poses);
  const Point q = kinematics::NearestCurvePoint(curve, near);
  const std::optional<std::string> qx = Finest(q.x), qy = Finest(q.y);
  if (!qx || !qy) return std::nullopt;
  const double sx = LastPlace(*qx), sy = LastPlace(*qy);

  // Of the grid points about q, an exact one nearest to q; failing that,
  // the one whose crank misses least.
  std::optional<CurveSnap> best;
  for (int i = -kReach; i <= kReach; ++i) {
    for (int j = -kReach; j <= kReach; ++j) {
      const std::optional<std::string> tx = i == 0 ? qx : Finest(NumericValue(*qx) + i * sx);
      const std::optional<std::string> ty = j == 0 ? qy : Finest(NumericValue(*qy) + j * sy);
      if (!tx || !ty) continue;
      CurveSnap c;
      c.x = *tx;
      c.y = *ty;
      c.at = {NumericValue(*tx), NumericValue(*ty)};
      c.onCurve = q;
      const kinematics::SideFit fit = kinematics::FitCrank(motion, c.at, scale);
      if (fit.status != kinematics::SynthesisStatus::Solved) continue;
      c.miss = fit.largestError;
      c.exact = kinematics::FitIsExact(fit, scale);
      const auto distance = [&](const CurveSnap& s) {
        return std::hypot(s.at.x - q.x, s.at.y - q.y);
      };
      const bool better = !best || (c.exact && !best->exact) ||
                          (c.exact == best->exact &&
                           (c.exact ? distance(c) < distance(*best) : c.miss < best->miss));
      if (better) best = c;
    }
  }
  return best;
}

}  // namespace kynex::map
