/*
 * Takes a snapshot of the solver's figures from the shared record. Only the linkage passes through
 * a conversion, LinkageFromRecord; the rest is assigned field by field, so a new SolvedLinkage
 * field needs its own line here.
 */
#include "animation/solved_linkage.h"

#include "common/record_problem.h"

namespace kynex::animation {

SolvedLinkage ReadSolvedLinkage(const SharedState& st) {
  SolvedLinkage s;
  s.linkage = LinkageFromRecord(st);
  s.leftMovingPoint = st.leftMovingPoint;
  s.rightMovingPoint = st.rightMovingPoint;
  s.leftLinkAngle = st.leftLinkAngle;
  s.rightLinkAngle = st.rightLinkAngle;
  s.couplerAngle = st.couplerAngle;
  s.leftLinkLength = st.leftLinkLength;
  s.couplerLength = st.couplerLength;
  s.rightLinkLength = st.rightLinkLength;
  s.leftGuideAngle = st.leftGuideAngle;
  s.rightGuideAngle = st.rightGuideAngle;
  s.bodyPose = st.bodyPose;
  s.degToRad = st.degToRad;
  s.displacement = st.displacement;
  return s;
}

}  // namespace kynex::animation
