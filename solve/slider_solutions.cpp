// Both solutions of a slider whose pin has one coordinate given: told on
// the guess screen, so that either can be typed as the guess, and on the
// report, which one was found.
#include <string>

#include "kinematics/solve_side.h"
#include "solve/number_text.h"
#include "solve/solver_steps.h"

namespace kynex::solve {

namespace kin = kinematics;

namespace {

// A solved pin must lie this close to a root, in problem spans, to be it.
constexpr double kSameRoot = 1e-6;

struct PinSlider {
  bool givenX = true;
  double scale = 1;
  kin::SideResult roots;
};

std::optional<PinSlider> PinSliderOf(const StageProblem& problem, int side) {
  const std::optional<kin::SideKind> type = problem.sliderKind(side);
  if (type != kin::SideKind::PinX && type != kin::SideKind::PinY) return std::nullopt;
  std::optional<kin::SideResult> roots = ExactSide(problem, side);
  if (!roots) return std::nullopt;
  return PinSlider{type == kin::SideKind::PinX, problem.scale, *roots};
}

// The free coordinate of root i: "Y = 36.500" when x is given.
std::string Root(const PinSlider& p, int i, std::size_t width) {
  const kin::Point pin = p.roots.solutions[static_cast<unsigned>(i)].pins[0];
  return std::string(p.givenX ? "Y = " : "X = ") +
         LengthText(p.givenX ? pin.y : pin.x, p.scale, width);
}

// The first of the forms that fits, each with narrower numbers as needed.
template <typename Form>
std::string Fitting(std::size_t width, Form form) {
  std::string text;
  for (std::size_t numberWidth = 16; numberWidth >= 4; --numberWidth) {
    text = form(numberWidth);
    if (text.size() <= width) return text;
  }
  return text.substr(0, width);
}

}  // namespace

std::string SolutionsLine(const StageProblem& problem, int side, std::size_t width) {
  const std::optional<PinSlider> p = PinSliderOf(problem, side);
  if (!p) return "";
  const char* free = p->givenX ? "Y" : "X";
  const char* given = p->givenX ? "X" : "Y";
  switch (p->roots.status) {
    case kin::SynthesisStatus::Solved:
      if (p->roots.count == 1)
        return Fitting(width, [&](std::size_t w) { return "Solution: " + Root(*p, 0, w); });
      return Fitting(width, [&](std::size_t w) {
        const std::string both = Root(*p, 0, w) + " or " + Root(*p, 1, w);
        return both.size() + 11 <= width ? "Solutions: " + both : both;
      });
    case kin::SynthesisStatus::NoRealRoot:
      return Fitting(width, [&](std::size_t w) {
        return std::string("No finite solution for ") + given + " = " +
               LengthText(problem.side(side).value, p->scale, w);
      });
    case kin::SynthesisStatus::IllConditioned:
      return Fitting(width, [&](std::size_t) {
        return std::string("No ") + free + " can be found to working precision";
      });
    case kin::SynthesisStatus::Singular:
      return std::string("Every ") + free + " is a solution";
    case kin::SynthesisStatus::InvalidProblem:
      break;
  }
  return "";
}

std::string FoundLine(const StageProblem& problem, int side, kin::Point pin, std::size_t width) {
  const std::optional<PinSlider> p = PinSliderOf(problem, side);
  if (!p || p->roots.status != kin::SynthesisStatus::Solved) return "";
  const kin::NearestPin near = kin::NearestSolution(p->roots, pin, p->scale);
  if (near.index < 0 || !(near.relativeDistance <= kSameRoot)) return "";
  if (p->roots.count == 1)
    return Fitting(width, [&](std::size_t w) {
      return "Found " + Root(*p, near.index, w) + ", the only one";
    });
  return Fitting(width, [&](std::size_t w) {
    return "Found " + Root(*p, near.index, w) + "; other " + Root(*p, 1 - near.index, w);
  });
}

}  // namespace kynex::solve
