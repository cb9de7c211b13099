#include "kinematics/types.h"

#include <gtest/gtest.h>

#include <string>

#include "kinematics/solve_side.h"

namespace kynex::kinematics {
namespace {

// A case's name lists its parts left to right: the first word is the left
// side, the last the right one. What slides is where the name says
// "slider", whatever the table's flags say.
bool NameSaysSlider(const std::string& name, Hand h) {
  const std::string word =
      h == Hand::Left ? name.substr(0, name.find('-')) : name.substr(name.rfind('-') + 1);
  return word == "slider";
}

TEST(LinkageCases, EveryCaseSlidesWhereItsNameSaysAndNumbersOutsideTheTableAreNoCase) {
  ASSERT_EQ(kCaseCount, 4);
  const char* names[] = {"link-link-link", "link-link-slider", "slider-link-link",
                         "slider-link-slider"};
  for (int n = 1; n <= 4; ++n) {
    const CaseSpec* c = FindCase(n);
    ASSERT_NE(c, nullptr) << n;
    EXPECT_EQ(std::string(c->name), names[n - 1]);
    for (Hand h : {Hand::Left, Hand::Right})
      EXPECT_EQ(CaseHasSlider(n, h), NameSaysSlider(names[n - 1], h)) << n;
  }
  for (int n : {0, 5, -1}) {
    EXPECT_EQ(FindCase(n), nullptr) << n;
    EXPECT_FALSE(CaseHasSlider(n, Hand::Left) || CaseHasSlider(n, Hand::Right)) << n;
    EXPECT_FALSE(CanDrive(n, Hand::Left) || CanDrive(n, Hand::Right)) << n;
  }
}

// A slider that carries a crank's pin cannot drive: its travel does not fix
// the crank's angle uniquely. Every other side can.
TEST(LinkageCases, ASideDrivesUnlessItIsASliderOppositeACrank) {
  for (const CaseSpec& c : kCases)
    for (Hand h : {Hand::Left, Hand::Right}) {
      const bool sliderOppositeCrank = c.slides(h) && !c.slides(Other(h));
      EXPECT_EQ(CanDrive(c.number(), h), !sliderOppositeCrank) << c.name;
    }
}

// The solver takes only the side kinds a case allows, a crank where it has a
// link and a slider where it has a slider.
TEST(LinkageCases, TheSolverRefusesASideKindTheCaseDoesNotHave) {
  Problem p;
  p.poses = {{{{0, 0}, 0}, {{1, 0.5}, 20}, {{2, 0.2}, 45}}};
  const Side crank{SideKind::Crank, {-1, -2}, 0};
  const Side slider{SideKind::GuideAngle, {}, 10};
  for (int n = 1; n <= 4; ++n)
    for (int l = 0; l < 2; ++l)
      for (int r = 0; r < 2; ++r) {
        p.caseNumber = n;
        p.left = l ? slider : crank;
        p.right = r ? slider : Side{SideKind::Crank, {3, -2}, 0};
        const bool fits =
            (l == 1) == CaseHasSlider(n, Hand::Left) && (r == 1) == CaseHasSlider(n, Hand::Right);
        EXPECT_EQ(SolveProblem(p).status == SynthesisStatus::InvalidProblem, !fits)
            << "case " << n << " left " << l << " right " << r;
      }
}

}  // namespace
}  // namespace kynex::kinematics
