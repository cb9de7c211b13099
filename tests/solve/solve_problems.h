// Plane geometry worked out independently of the solver, synthesis problems
// built from known linkages, and runs of the solver stage on them.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "common/numeric_value.h"
#include "common/shared_state.h"
#include "common/stage_control.h"
#include "tests/support/script_run.h"
#include "tests/support/shots.h"

namespace kynex::solvetest {

using test::Reached;
using test::ScriptRun;

constexpr double kPi = 3.14159265358979323846;
// A degree as the record converts the angles it shows: arctan(1) / 45 in
// single precision.
const double kDegree = static_cast<double>(std::atan(1.0f) / 45.0f);
// A degree as the body turns: exact. Geometry built here with it agrees with
// the solver's to rounding.
constexpr double kExactDegree = kPi / 180;

struct Vec {
  double x = 0;
  double y = 0;
};
inline Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
inline Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
inline Vec operator*(double s, Vec a) { return {s * a.x, s * a.y}; }
inline double Cross(Vec a, Vec b) { return a.x * b.y - a.y * b.x; }
inline double Distance(Vec a, Vec b) { return std::hypot(a.x - b.x, a.y - b.y); }
inline double Direction(Vec from, Vec to) { return std::atan2(to.y - from.y, to.x - from.x); }
inline Vec Unit(double degrees) {
  return {std::cos(degrees * kExactDegree), std::sin(degrees * kExactDegree)};
}
inline Vec Rotate(Vec v, double degrees) {
  const Vec u = Unit(degrees);
  return {u.x * v.x - u.y * v.y, u.y * v.x + u.x * v.y};
}

// A body position: where its reference point is and its angle in degrees.
struct Pose {
  Vec at;
  double angle = 0;
};
// Where a point given in body coordinates lies in a pose.
inline Vec Place(const Pose& p, Vec body) { return p.at + Rotate(body, p.angle); }
// Where the body carries a point from one pose to another.
inline Vec Carry(const Pose& from, const Pose& to, Vec world) {
  return Place(to, Rotate(world - from.at, -from.angle));
}
inline Vec Circumcentre(Vec a, Vec b, Vec c) {
  const double d = 2 * (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
  const double a2 = a.x * a.x + a.y * a.y, b2 = b.x * b.x + b.y * b.y, c2 = c.x * c.x + c.y * c.y;
  return {(a2 * (b.y - c.y) + b2 * (c.y - a.y) + c2 * (a.y - b.y)) / d,
          (a2 * (c.x - b.x) + b2 * (a.x - c.x) + c2 * (b.x - a.x)) / d};
}
// How far apart two angles are, up to whole turns.
inline double AngleGap(double a, double b) { return std::fabs(std::remainder(a - b, 2 * kPi)); }
// The same up to half turns (a guide line has no sense).
inline double LineAngleGap(double a, double b) { return std::fabs(std::remainder(a - b, kPi)); }

// A synthesis problem as kynex hands it over.
struct Problem {
  int caseNumber = 1;
  std::array<Pose, 4> poses{};  // 1..3
  Vec leftPivot, rightPivot;
  std::string leftType = "1", leftValue = "0";
  std::string rightType = "1", rightValue = "0";
};

// A crank pin fixed in the body (body coordinates) makes the fixed pivot the
// centre of the circle through its three positions.
inline Vec PivotFor(const Problem& p, Vec pinInBody) {
  return Circumcentre(Place(p.poses[1], pinInBody), Place(p.poses[2], pinInBody),
                      Place(p.poses[3], pinInBody));
}

// Body positions that carry a pin (body coordinates) along a straight guide
// through `origin` at `guideDeg`, to the offsets s1..s3, at the body angles.
inline std::array<Pose, 4> PosesAlongGuide(Vec pinInBody, Vec origin, double guideDeg,
                                           std::array<double, 3> offsets,
                                           std::array<double, 3> angles) {
  std::array<Pose, 4> poses{};
  for (int i = 1; i <= 3; ++i) {
    const Vec pin = origin + offsets[i - 1] * Unit(guideDeg);
    poses[i] = {pin - Rotate(pinInBody, angles[i - 1]), angles[i - 1]};
  }
  return poses;
}

// The seven characters a field shows for a number (as close as they allow).
inline std::string FieldText(double v) {
  char buf[400];
  std::string s;
  for (int decimals = 6; decimals >= 0; --decimals) {
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    s = buf;
    if (s.find('.') != std::string::npos) {
      while (s.back() == '0') s.pop_back();
      if (s.back() == '.') s.pop_back();
    }
    if (s.size() <= 7) break;
  }
  return s.size() < 7 ? s + std::string(7 - s.size(), ' ') : s;
}
inline std::string Padded(const std::string& s) { return s + std::string(7 - s.size(), ' '); }

// Fills the record as kynex leaves it when it transfers to the solver.
inline void HandOver(SharedState& st, const Problem& p) {
  st.displayKind = kDisplayEga;
  st.caseNumber = static_cast<int16>(p.caseNumber);
  for (int i = 1; i <= 3; ++i) {
    st.bodyX(i) = p.poses[i].at.x;
    st.bodyY(i) = p.poses[i].at.y;
    st.bodyAngle(i) = p.poses[i].angle;
    st.bodyText[i][kX] = FieldText(p.poses[i].at.x);
    st.bodyText[i][kY] = FieldText(p.poses[i].at.y);
    st.bodyText[i][kAngle] = FieldText(p.poses[i].angle);
  }
  st.leftPivotX() = p.leftPivot.x;
  st.leftPivotY() = p.leftPivot.y;
  st.rightPivotX() = p.rightPivot.x;
  st.rightPivotY() = p.rightPivot.y;
  st.leftPivotXText = FieldText(p.leftPivot.x);
  st.leftPivotYText = FieldText(p.leftPivot.y);
  st.rightPivotXText = FieldText(p.rightPivot.x);
  st.rightPivotYText = FieldText(p.rightPivot.y);
  st.leftSliderTypeText = p.leftType;
  st.rightSliderTypeText = p.rightType;
  st.leftSliderValueText = Padded(p.leftValue);
  st.rightSliderValueText = Padded(p.rightValue);
  st.leftSliderType() = NumericValue(p.leftType);
  st.leftSliderValue() = NumericValue(p.leftValue);
  st.rightSliderType() = NumericValue(p.rightType);
  st.rightSliderValue() = NumericValue(p.rightValue);
  st.goBack = 0;
  st.guessDone = 0;
  st.cursorRow = 6;
  st.cursorCol = 20;
  st.lastRow = 6;
  st.lastCol = 20;
}

// The solver stage on its own. The animation and the definition stage are
// stubs that read one key, so a shot can follow the transfer, and then end
// the run.
inline test::ScriptRun RunSolver(const Problem& p, const std::string& script,
                                 std::function<void(SharedState&)> more = {},
                                 StageMain solver = {}) {
  test::RunOptions options;
  options.firstStage = kStageSolve;
  options.setup = [&](SharedState& st) {
    HandOver(st, p);
    if (more) more(st);
  };
  options.stages = test::DefaultStages();
  options.stages[kStageAnimate12] = [](Context& c) { c.con.PollKey(); };
  options.stages[kStageDefine] = [](Context& c) { c.con.PollKey(); };
  if (solver) options.stages[kStageSolve] = solver;
  return test::RunScript(script, options);
}

inline Vec Pin(const std::array<double, 7>& point, int i) {
  return {point[2 * i - 1], point[2 * i]};
}

inline bool IsSlider(const Problem& p, int side) {
  return side == kLeftSide ? p.caseNumber >= 3 : p.caseNumber == 2 || p.caseNumber == 4;
}

// Everything the solver hands on satisfies the guidance conditions: pins
// carried by the body, equal link lengths or collinear slider positions,
// and the lengths and angles of the record agree with the pins.
// Stored angles come from the system's pi (single precision, 8.7e-8 below
// the true one) on the left half plane.
constexpr double kAngleTol = 1e-6;

inline void ExpectSolvedGeometry(const SharedState& st, const Problem& p, double tol = 1e-6) {
  const auto& poses = p.poses;
  for (int side : {kLeftSide, kRightSide}) {
    SCOPED_TRACE(side == kLeftSide ? "left side" : "right side");
    const auto& point = side == kLeftSide ? st.leftMovingPoint : st.rightMovingPoint;
    const Vec a1 = Pin(point, 1), a2 = Pin(point, 2), a3 = Pin(point, 3);
    for (int i = 2; i <= 3; ++i) {
      const Vec carried = Carry(poses[1], poses[i], a1);
      EXPECT_NEAR(Pin(point, i).x, carried.x, tol);
      EXPECT_NEAR(Pin(point, i).y, carried.y, tol);
    }
    if (!IsSlider(p, side)) {
      const Vec u = side == kLeftSide ? p.leftPivot : p.rightPivot;
      EXPECT_NEAR(Distance(a2, u), Distance(a1, u), tol);
      EXPECT_NEAR(Distance(a3, u), Distance(a1, u), tol);
      const double length = side == kLeftSide ? st.leftLinkLength : st.rightLinkLength;
      EXPECT_NEAR(length, Distance(a1, u), tol);
      const auto& angle = side == kLeftSide ? st.leftLinkAngle : st.rightLinkAngle;
      for (int i = 1; i <= 3; ++i)
        EXPECT_NEAR(AngleGap(angle[i], Direction(u, Pin(point, i))), 0, kAngleTol);
    } else {
      const double spread = Distance(a1, a2) * Distance(a1, a3);
      EXPECT_NEAR(Cross(a2 - a1, a3 - a1) / spread, 0, tol);
      const double guide = side == kLeftSide ? st.leftGuideAngle : st.rightGuideAngle;
      EXPECT_NEAR(AngleGap(guide, Direction(a1, a2)), 0, kAngleTol);
      const std::string& type = side == kLeftSide ? p.leftType : p.rightType;
      const double value = NumericValue(side == kLeftSide ? p.leftValue : p.rightValue);
      if (type == "1") {
        EXPECT_NEAR(LineAngleGap(guide, value * kExactDegree), 0, kAngleTol);
      } else if (type == "2") {
        EXPECT_EQ(a1.x, value);
      } else if (type == "3") {
        EXPECT_EQ(a1.y, value);
      }
    }
  }
  const Vec l1 = Pin(st.leftMovingPoint, 1), r1 = Pin(st.rightMovingPoint, 1);
  EXPECT_NEAR(st.couplerLength, Distance(l1, r1), tol);
  for (int i = 1; i <= 3; ++i)
    EXPECT_NEAR(AngleGap(st.couplerAngle[i],
                         Direction(Pin(st.leftMovingPoint, i), Pin(st.rightMovingPoint, i))),
                0, kAngleTol);
}

// The guess screen's fields: left X and Y, right X and Y, on row 10.
inline constexpr int kFieldCols[4] = {1, 21, 41, 61};

// Rows 7 to 10 of the guess screen: each side's title over its two rows,
// the labels and the fields (8 cells, "?" first) at the given columns.
inline std::string GuessBlocks(const char* leftTitle, const char* rightTitle,
                               const std::array<bool, 4>& fields) {
  std::string rows[4];
  for (std::string& row : rows) row.assign(80, ' ');
  auto title = [&](int col, const char* text) {
    if (!text) return;
    rows[0].replace(col - 1, std::string(text).size(), text);
    rows[1].replace(col - 1, 27, "when body is in position #1");
  };
  title(1, leftTitle);
  title(41, rightTitle);
  for (int f = 0; f < 4; ++f)
    if (fields[f]) {
      rows[2].replace(kFieldCols[f] - 1, 8, f % 2 ? "Y Coords" : "X Coords");
      rows[3].replace(kFieldCols[f] - 1, 1, "?");
    }
  return rows[0] + "\n" + rows[1] + "\n" + rows[2] + "\n" + rows[3];
}

// The fields' colours on row 10: blue on light cyan, 8 cells each.
inline std::string FieldColours(const std::array<bool, 4>& fields) {
  std::string row(80, ' ');
  for (int f = 0; f < 4; ++f)
    if (fields[f]) row.replace(kFieldCols[f] - 1, 8, "FFFFFFFF");
  return row;
}
inline const test::ColourLegend kFieldLegend = {{'F', {1, 11}}};

}  // namespace kynex::solvetest
