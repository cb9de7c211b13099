// A solved linkage of the kinematics core written into the record the way
// the solver leaves it, so that the animation stages can be run on the very
// linkage the linkage check is given.
#pragma once

#include <cmath>

#include "common/geometry.h"
#include "common/shared_state.h"
#include "kinematics/types.h"

namespace kynex::test {

inline SharedState RecordOf(const kinematics::Linkage& l) {
  SharedState st;
  st.caseNumber = static_cast<int16>(l.caseNumber);
  st.degToRad = static_cast<double>(std::atan(1.0f) / 45.0f);
  const bool leftSlides = kinematics::CaseHasSlider(l.caseNumber, kinematics::Hand::Left);
  const bool rightSlides = kinematics::CaseHasSlider(l.caseNumber, kinematics::Hand::Right);
  st.leftPivotX() = l.left.pivot.x;
  st.leftPivotY() = l.left.pivot.y;
  st.rightPivotX() = l.right.pivot.x;
  st.rightPivotY() = l.right.pivot.y;
  for (int i = 1; i <= 3; ++i) {
    const kinematics::Point L = l.left.pins[i - 1], R = l.right.pins[i - 1];
    st.leftMovingPoint[2 * i - 1] = L.x;
    st.leftMovingPoint[2 * i] = L.y;
    st.rightMovingPoint[2 * i - 1] = R.x;
    st.rightMovingPoint[2 * i] = R.y;
    if (!leftSlides)
      st.leftLinkAngle[i] = AngleOfVector(L.y - l.left.pivot.y, L.x - l.left.pivot.x);
    if (!rightSlides)
      st.rightLinkAngle[i] = AngleOfVector(R.y - l.right.pivot.y, R.x - l.right.pivot.x);
    st.couplerAngle[i] = AngleOfVector(R.y - L.y, R.x - L.x);
    st.bodyX(i) = l.poses[i - 1].point.x;
    st.bodyY(i) = l.poses[i - 1].point.y;
    st.bodyAngle(i) = l.poses[i - 1].angleDeg;
  }
  st.leftLinkLength = l.left.length;
  st.rightLinkLength = l.right.length;
  st.couplerLength =
      std::hypot(l.right.pins[0].x - l.left.pins[0].x, l.right.pins[0].y - l.left.pins[0].y);
  // The slider sides as typed with a guide angle.
  if (leftSlides) st.leftGuideAngle = l.left.guideAngle, st.leftSliderTypeText = "1";
  if (rightSlides) st.rightGuideAngle = l.right.guideAngle, st.rightSliderTypeText = "1";
  st.pi = kRecordPi;
  return st;
}

}  // namespace kynex::test
