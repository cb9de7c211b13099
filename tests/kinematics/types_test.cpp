#include "kinematics/types.h"

#include <gtest/gtest.h>

namespace kynex::kinematics {
namespace {

TEST(KinematicsTypes, CasesPutSlidersWhereTheirNamesSay) {
  struct Row { int caseNumber; bool leftSlider; bool rightSlider; };
  const Row rows[] = {{1, false, false}, {2, false, true}, {3, true, false}, {4, true, true}};
  for (const Row& r : rows) {
    EXPECT_EQ(CaseHasSlider(r.caseNumber, Hand::Left), r.leftSlider) << r.caseNumber;
    EXPECT_EQ(CaseHasSlider(r.caseNumber, Hand::Right), r.rightSlider) << r.caseNumber;
  }
}

}  // namespace
}  // namespace kynex::kinematics
