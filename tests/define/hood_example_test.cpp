// The example problem shipped with the program: its file is one the stage
// reads, and its linkage, worked out here on its own, reaches the three
// hood positions in one assembly mode without jamming; the real stages
// agree.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <filesystem>

#include "tests/define/define_runs.h"

namespace kynex {
namespace {

namespace fs = std::filesystem;
using test::ReadWholeFile;
using test::ScreenHas;
using P = std::complex<double>;

const std::string kSourceDir = KYNEX_SOURCE_DIR;

struct Hood {
  int caseNumber = 0;
  std::array<P, 3> point;       // body reference point in positions 1..3
  std::array<double, 3> angle;  // radians
  P left, right;                // fixed pivots
};

Hood ReadHood() {
  const std::string text = ReadWholeFile(kSourceDir + "/examples/HOOD.kyx");
  std::vector<std::string> items;
  for (std::size_t p = text.find('"'); p != std::string::npos; p = text.find('"', p + 1)) {
    const std::size_t q = text.find('"', p + 1);
    items.push_back(text.substr(p + 1, q - p - 1));
    p = q;
  }
  EXPECT_EQ(items.size(), 18u);
  auto num = [&](int i) { return std::stod(items.at(i)); };
  Hood h;
  h.caseNumber = std::stoi(items.at(0));
  for (int i = 0; i < 3; ++i) {
    h.point[i] = P(num(1 + 3 * i), num(2 + 3 * i));
    h.angle[i] = num(3 + 3 * i) * std::acos(-1.0) / 180;
  }
  h.left = P(num(10), num(11));
  h.right = P(num(12), num(13));
  return h;
}

// The point fixed to the body whose three positions are equally far from
// the fixed pivot u: |p_i + e^{i a_i} b - u| the same for i = 1..3 is linear
// in b, two equations for its two coordinates.
std::array<P, 3> MovingPivot(const Hood& h, P u) {
  double m[2][3];
  const P d1 = h.point[0] - u;
  for (int k = 1; k <= 2; ++k) {
    const P dk = h.point[k] - u;
    // 2 Re(conj(d) e^{ia} b) for b = (x, y): coefficients of x and y.
    auto coeff = [](P d, double a) {
      const P w = std::conj(d) * std::polar(1.0, a);
      return std::array<double, 2>{2 * w.real(), -2 * w.imag()};
    };
    const auto ck = coeff(dk, h.angle[k]), c1 = coeff(d1, h.angle[0]);
    m[k - 1][0] = ck[0] - c1[0];
    m[k - 1][1] = ck[1] - c1[1];
    m[k - 1][2] = std::norm(d1) - std::norm(dk);
  }
  const double det = m[0][0] * m[1][1] - m[0][1] * m[1][0];
  EXPECT_GT(std::abs(det), 1e-3);
  const P b((m[0][2] * m[1][1] - m[0][1] * m[1][2]) / det,
            (m[0][0] * m[1][2] - m[0][2] * m[1][0]) / det);
  std::array<P, 3> out;
  for (int i = 0; i < 3; ++i) out[i] = h.point[i] + std::polar(1.0, h.angle[i]) * b;
  return out;
}

// The right moving pivot for the left crank at angle t: the intersection of
// the coupler circle about the left moving pivot and the rocker circle about
// the right fixed pivot, on the side `side` of the line between them.
std::optional<P> RockerPin(P left, P right, double crank, double coupler, double rocker, double t,
                           int side, double* slack) {
  const P b = left + std::polar(crank, t);
  const P d = right - b;
  const double dist = std::abs(d);
  *slack = std::min(coupler + rocker - dist, dist - std::abs(coupler - rocker));
  if (*slack <= 0) return std::nullopt;
  const double along = (coupler * coupler - rocker * rocker + dist * dist) / (2 * dist);
  const double across = std::sqrt(coupler * coupler - along * along);
  return b + d / dist * P(along, side * across);
}

TEST(HoodExample, ItsLinkageReachesTheThreePositionsInOneModeWithoutJamming) {
  const Hood h = ReadHood();
  ASSERT_EQ(h.caseNumber, 1);
  // The help text's problem: flush at 0, up and forward .25 at 0, open to 45.
  EXPECT_EQ(h.point[0], P(0, 0));
  EXPECT_EQ(h.point[1] - h.point[0], P(0.25, 0.25));
  EXPECT_EQ(h.angle[0], 0);
  EXPECT_EQ(h.angle[1], 0);
  EXPECT_NEAR(h.angle[2], std::acos(-1.0) / 4, 1e-12);

  const auto pinL = MovingPivot(h, h.left), pinR = MovingPivot(h, h.right);
  const double crank = std::abs(pinL[0] - h.left), rocker = std::abs(pinR[0] - h.right);
  const double coupler = std::abs(pinR[0] - pinL[0]);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(std::abs(pinL[i] - h.left), crank, 1e-9);
    EXPECT_NEAR(std::abs(pinR[i] - h.right), rocker, 1e-9);
    EXPECT_NEAR(std::abs(pinR[i] - pinL[i]), coupler, 1e-9);
  }

  // The assembly mode of position 1: which side of the line from the left
  // moving pivot to the right fixed pivot the right moving pivot lies on.
  auto sideOf = [&](int i) {
    const double cross = std::imag(std::conj(h.right - pinL[i]) * (pinR[i] - pinL[i]));
    return cross > 0 ? 1 : -1;
  };
  const int side = sideOf(0);
  EXPECT_EQ(sideOf(1), side);
  EXPECT_EQ(sideOf(2), side);

  // Sweep the crank the short way between its smallest and largest angle.
  std::array<double, 3> t;
  for (int i = 0; i < 3; ++i) t[i] = std::arg(pinL[i] - h.left);
  const double pi = std::acos(-1.0);
  for (double& a : t) {
    if (a < t[0] - pi) a += 2 * pi;
    if (a > t[0] + pi) a -= 2 * pi;
  }
  const double lo = *std::min_element(t.begin(), t.end());
  const double hi = *std::max_element(t.begin(), t.end());
  EXPECT_LT(hi - lo, pi);
  double leastSlack = 1e9;
  std::optional<P> previous;
  constexpr int kSteps = 2000;
  for (int k = 0; k <= kSteps; ++k) {
    const double a = lo + (hi - lo) * k / kSteps;
    double slack = 0;
    const auto pin = RockerPin(h.left, h.right, crank, coupler, rocker, a, side, &slack);
    ASSERT_TRUE(pin) << "the loop does not close at " << a;
    leastSlack = std::min(leastSlack, slack);
    if (previous) {
      EXPECT_LT(std::abs(*pin - *previous), 0.01);  // it moves, never jumps
    }
    previous = pin;
  }
  EXPECT_GT(leastSlack, 0.05 * coupler);  // well clear of a toggle position
  // In that one mode the crank angles of the positions put the pins there.
  for (int i = 0; i < 3; ++i) {
    double slack = 0;
    const auto pin = RockerPin(h.left, h.right, crank, coupler, rocker, t[i], side, &slack);
    ASSERT_TRUE(pin);
    EXPECT_NEAR(std::abs(*pin - pinR[i]), 0, 1e-9) << "position " << i + 1;
  }
}

TEST(HoodExample, OpenedSolvedAndAnimatedByTheStagesInOneMode) {
  test::RunOptions o;
  o.folder = test::TempFolder();
  fs::copy_file(kSourceDir + "/examples/HOOD.kyx", o.folder + "/HOOD.kyx");
  fs::copy_file(kSourceDir + "/examples/latest", o.folder + "/latest");
  const test::ScriptRun run = test::RunScript(
      "key x\nkey n\nkey Enter\nkey F1\nkey Enter\nkey n\nshot solved\nkey x\nwait 20\n"
      "shot animation\nkey x\nshot form\nkey F10\n",
      o);
  ASSERT_EQ(run.exitCode, 0) << run.error;
  EXPECT_EQ(run.stagesStarted,
            (std::vector<Stage>{kStageDefine, kStageSolve, kStageAnimate12, kStageDefine}));

  const Hood h = ReadHood();
  const auto pinL = MovingPivot(h, h.left), pinR = MovingPivot(h, h.right);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(run.st.leftMovingPoint[1 + 2 * i], pinL[i].real(), 1e-6);
    EXPECT_NEAR(run.st.leftMovingPoint[2 + 2 * i], pinL[i].imag(), 1e-6);
    EXPECT_NEAR(run.st.rightMovingPoint[1 + 2 * i], pinR[i].real(), 1e-6);
    EXPECT_NEAR(run.st.rightMovingPoint[2 + 2 * i], pinR[i].imag(), 1e-6);
  }
  ASSERT_TRUE(run.shots.count("animation"));
  const test::Shot& animation = run.shots.at("animation");
  EXPECT_EQ(animation.text(24, 1, 23), "Hit any key to continue");
  EXPECT_FALSE(ScreenHas(animation, "two"));
  EXPECT_FALSE(ScreenHas(animation, "jammed"));
  EXPECT_EQ(run.st.backFromAnimation, 1);
  EXPECT_TRUE(ScreenHas(run.shots.at("form"), "Linkage Case #"));
  EXPECT_EQ(run.st.bodyText[3][kAngle], "45     ");
}

}  // namespace
}  // namespace kynex
