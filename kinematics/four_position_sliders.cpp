/*
 * Finds the sliders of four positions by turning the consistency condition on the guide normal
 * into a cubic form and fitting a guide across each of its real zero directions. MotionOf supplies
 * the displacements, FormZeros the normals, and SliderAcross the fits. Only fits that pass
 * FitIsExact are kept, so a Solved result can still hold no slider.
 */
#include "kinematics/four_position_sliders.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "kinematics/plane_polynomial.h"

namespace kynex::kinematics {

SideFit SliderAcross(const PositionMotion& motion, double normalAngle, double scale) {
  // The guide is square to its normal, hence the added 90: a normal at 0 radians asks for a guide
  // at 90 degrees.
  SideFit fit = FitGuideAngle(motion, normalAngle * 180 / std::numbers::pi + 90, scale);
  if (fit.status != SynthesisStatus::Solved) return fit;
  const Point pin = fit.pin;
  // The first position whose pin has moved beyond roundoff settles the guide's sense; nearer ones
  // are skipped because their direction would be noise.
  for (int i = 1; i < motion.count; ++i) {
    const Point move = motion.Carry(i, pin) - pin;
    if (Norm1(move) <= kRoundoffLimit * scale) continue;
    const Point along{std::cos(fit.guideAngle), std::sin(fit.guideAngle)};
    if (Dot(move, along) < 0) {
      fit.guideAngle = DirectionOf(-1.0 * along);
      // The guide turned round: its left side, and so each miss's sign, too.
      for (int k = 0; k < fit.count; ++k) fit.errors[static_cast<unsigned>(k)] *= -1;
    }
    break;
  }
  return fit;
}

FourPositionSliders SlidersOfFourPositions(const PoseList& poses, double scale) {
  FourPositionSliders result;
  if (poses.size() < 4) {
    result.status = SynthesisStatus::InvalidProblem;
    return result;
  }
  PoseList four;
  for (int i = 0; i < 4; ++i) four.push_back(poses[i]);
  const PositionMotion motion = MotionOf(four);
  PlanePolynomial row[3][3];
  double turn = 0;
  for (int i = 0; i < 3; ++i) {
    const Displacement& d = motion[i + 1];
    // Divided by scale, the translation becomes a pure number like cm1 and s, so the coefficients
    // do not depend on the unit of length.
    const Point move = (1 / scale) * (d.to - d.from);
    row[i][0] = PlanePolynomial::Affine(0, d.cm1, d.s);
    row[i][1] = PlanePolynomial::Affine(0, -d.s, d.cm1);
    row[i][2] = PlanePolynomial::Affine(0, move.x, move.y);
    turn = std::max(turn, d.chord);
  }
  // Without a turn the first two columns vanish and no normal is singled out; the status keeps its
  // default, Singular.
  if (turn <= kRoundoffLimit) return result;
  const PlanePolynomial g = row[0][0] * (row[1][1] * row[2][2] - row[1][2] * row[2][1]) -
                            row[0][1] * (row[1][0] * row[2][2] - row[1][2] * row[2][0]) +
                            row[0][2] * (row[1][0] * row[2][1] - row[1][1] * row[2][0]);
  result.status = SynthesisStatus::Solved;
  // Written as a negation so that a NaN would end here as well.
  if (!(g.LargestCoefficient() > 0)) {
    result.status = SynthesisStatus::Singular;
    return result;
  }
  double angles[3];
  // Scaling the form leaves its zero directions where they are.
  const int n = FormZeros((1 / g.LargestCoefficient()) * g, 3, angles);
  for (int i = 0; i < n; ++i) {
    const SideFit fit = SliderAcross(motion, angles[i], scale);
    if (!FitIsExact(fit, scale)) continue;
    result.sliders[static_cast<unsigned>(result.count++)] = fit;
  }
  // Insertion sort, enough for at most three entries.
  for (int i = 1; i < result.count; ++i)
    for (int j = i; j > 0 && result.sliders[static_cast<unsigned>(j)].guideAngle <
                                 result.sliders[static_cast<unsigned>(j - 1)].guideAngle;
         --j)
      std::swap(result.sliders[static_cast<unsigned>(j)],
                result.sliders[static_cast<unsigned>(j - 1)]);
  return result;
}

}  // namespace kynex::kinematics
