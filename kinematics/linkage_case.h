// The four cases of a linkage in one table: what each side is, which sides
// can drive it, which animation shows it and what it is called. Everything
// that asks "what is case n" reads this table; a further case is a further
// row here plus the code that truly differs for it (its analysis, its
// animation, its figure on the form).
#pragma once

#include <array>
#include <cstdint>

#include "kinematics/types.h"

namespace kynex::kinematics {

// The case numbers are those of the form, the data files and the record.
enum class LinkageCase : std::uint8_t {
  LinkLinkLink = 1,
  LinkLinkSlider = 2,
  SliderLinkLink = 3,
  SliderLinkSlider = 4,
};

// What a side of a case is; a slider side takes any slider SideKind.
enum class SideShape : std::uint8_t { Crank, Slider };

// The two animations: one for the cases whose left side is a crank, one for
// those whose left side slides.
enum class AnimationStage : std::uint8_t { LeftCrank, LeftSlider };

struct CaseSpec {
  LinkageCase id;
  SideShape left, right;
  // A slider that carries a crank's pin does not drive: only a side whose
  // motion alone fixes the linkage's can.
  bool leftDrives, rightDrives;
  AnimationStage animatedBy;
  const char* name;  // side by side, left to right: the command line's name

  constexpr int number() const { return static_cast<int>(id); }
  constexpr SideShape shape(Hand h) const { return h == Hand::Left ? left : right; }
  constexpr bool slides(Hand h) const { return shape(h) == SideShape::Slider; }
  constexpr bool drives(Hand h) const { return h == Hand::Left ? leftDrives : rightDrives; }
};

inline constexpr std::array<CaseSpec, 4> kCases = {{
    {LinkageCase::LinkLinkLink, SideShape::Crank, SideShape::Crank, true, true,
     AnimationStage::LeftCrank, "link-link-link"},
    {LinkageCase::LinkLinkSlider, SideShape::Crank, SideShape::Slider, true, false,
     AnimationStage::LeftCrank, "link-link-slider"},
    {LinkageCase::SliderLinkLink, SideShape::Slider, SideShape::Crank, false, true,
     AnimationStage::LeftSlider, "slider-link-link"},
    {LinkageCase::SliderLinkSlider, SideShape::Slider, SideShape::Slider, true, true,
     AnimationStage::LeftSlider, "slider-link-slider"},
}};

// The table is in case order, numbered from 1.
constexpr bool CasesInOrder() {
  for (unsigned i = 0; i < kCases.size(); ++i)
    if (kCases[i].number() != static_cast<int>(i) + 1) return false;
  return true;
}
static_assert(CasesInOrder());

constexpr int kCaseCount = static_cast<int>(kCases.size());
constexpr bool IsKnownCase(int caseNumber) { return caseNumber >= 1 && caseNumber <= kCaseCount; }

// The row of a case; nullptr for a number that is no case.
constexpr const CaseSpec* FindCase(int caseNumber) {
  return IsKnownCase(caseNumber) ? &kCases[static_cast<unsigned>(caseNumber - 1)] : nullptr;
}
constexpr const CaseSpec& Spec(LinkageCase c) { return kCases[static_cast<unsigned>(c) - 1]; }

// The side kinds a case allows: a crank where the case has a link, a slider
// where it has a slider. False for a number that is no case.
constexpr bool CaseHasSlider(int caseNumber, Hand h) {
  const CaseSpec* c = FindCase(caseNumber);
  return c != nullptr && c->slides(h);
}

// Whether side h can drive the linkage of a case.
constexpr bool CanDrive(int caseNumber, Hand h) {
  const CaseSpec* c = FindCase(caseNumber);
  return c != nullptr && c->drives(h);
}

}  // namespace kynex::kinematics
