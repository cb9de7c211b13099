// Solved records of slider linkages built from known geometry, the way the
// solver leaves them: the linkage is put into three positions by hand (each
// slider pin on its straight guide at the coupler's length from the other
// end), the body is fixed rigidly to the coupler, and every field the
// animation reads is filled from that geometry.
#pragma once

#include <array>
#include <cmath>
#include <string>

#include "animate34/stage.h"
#include "common/console.h"
#include "common/geometry.h"
#include "common/shared_state.h"
#include "tests/animation/geometry_kit.h"
#include "tests/support/script_run.h"

namespace kynex::animate34::test {

// The geometry kit every animation test builds with.
using namespace kynex::animation::test;

// Distance of p from the line through `base` along `dir`.
inline double OffLine(Point p, Point base, Point dir) {
  return std::fabs(Cross(Sub(p, base), Unit(dir)));
}

// The point on the line base + t*dir (dir a unit vector) at distance c from
// q: root +1 the one further along dir, -1 the other.
inline Point OnLineAtDistance(Point base, Point dir, Point q, double c, int root) {
  const Point w = Sub(base, q);
  const double p = Dot(w, dir);
  const double under = p * p - (Dot(w, w) - c * c);  // 0 up to rounding at a tangent
  const double t = -p + root * std::sqrt(under > 0 ? under : 0);
  return Add(base, Scale(dir, t));
}

// The body: reference point at `arm` from the left pin, at `armAngle` from
// the coupler (left pin to right end); body angle = coupler angle + offset.
struct BodyOnCoupler {
  double arm = 1.5;
  double armAngle = 0.7;
  double offset = 0.4;
};

// Pins of the three positions (1..3) and the body's reference points.
struct Positions {
  std::array<Point, 4> left{};   // left slider pin
  std::array<Point, 4> right{};  // right pin: crank end (case 3) or slider pin (case 4)
  std::array<Point, 4> body{};
};

// Fills what the solver leaves for a linkage with these pins: body poses,
// pins, coupler length and angles, guide angles, displacements, constants.
inline void FillRecord(SharedState& st, int caseNumber, const Positions& p,
                       const BodyOnCoupler& b) {
  st.caseNumber = static_cast<int16>(caseNumber);
  st.degToRad = DegToRadOfRecord();
  for (int i = 1; i <= 3; ++i) {
    st.leftMovingPoint[2 * i - 1] = p.left[i].x;
    st.leftMovingPoint[2 * i] = p.left[i].y;
    st.rightMovingPoint[2 * i - 1] = p.right[i].x;
    st.rightMovingPoint[2 * i] = p.right[i].y;
    const Point c = Sub(p.right[i], p.left[i]);
    st.couplerAngle[i] = AngleOfVector(c.y, c.x);
    const double coupler = std::atan2(c.y, c.x);
    st.bodyX(i) = p.body[i].x;
    st.bodyY(i) = p.body[i].y;
    st.bodyAngle(i) = (coupler + b.offset) / st.degToRad;
  }
  st.couplerLength = Dist(p.right[1], p.left[1]);
  const Point gl = Sub(p.left[2], p.left[1]);
  st.leftGuideAngle = AngleOfVector(gl.y, gl.x);
  st.leftSliderTypeText = "1";  // the sliders typed with guide angles
  if (caseNumber == 4) {
    st.rightSliderTypeText = "1";
    const Point gr = Sub(p.right[2], p.right[1]);
    st.rightGuideAngle = AngleOfVector(gr.y, gr.x);
  }
  animation::test::FillDisplacements(st);
  st.pi = kRecordPi;
}

inline Point BodyPoint(Point leftPin, Point rightEnd, const BodyOnCoupler& b) {
  const Point c = Sub(rightEnd, leftPin);
  return Add(leftPin, Polar(b.arm, std::atan2(c.y, c.x) + b.armAngle));
}

// Case 3: a crank of length a about O at crank angles (degrees) of the three
// positions; the slider pin on the guide base + t*dir at coupler length c
// from the crank end, on the given root side.
struct LeftSliderDesign {
  Point O{10, 0};
  double a = 2;
  std::array<double, 4> crankDegrees{0, 100, 130, 160};
  Point guideBase{0, 0};
  Point guideDir{0.3, 1};
  double c = 13;
  std::array<int, 4> root{0, 1, 1, 1};
  BodyOnCoupler body;
};

inline Positions Place(const LeftSliderDesign& d) {
  Positions p;
  const Point u = Unit(d.guideDir);
  for (int i = 1; i <= 3; ++i) {
    p.right[i] = Add(d.O, Polar(d.a, Rad(d.crankDegrees[i])));
    p.left[i] = OnLineAtDistance(d.guideBase, u, p.right[i], d.c, d.root[i]);
    p.body[i] = BodyPoint(p.left[i], p.right[i], d.body);
  }
  return p;
}

inline void FillLeftSlider(SharedState& st, const LeftSliderDesign& d) {
  const Positions p = Place(d);
  FillRecord(st, 3, p, d.body);
  st.rightPivotX() = d.O.x;
  st.rightPivotY() = d.O.y;
  for (int i = 1; i <= 3; ++i) {
    const Point r = Sub(p.right[i], d.O);
    st.rightLinkAngle[i] = AngleOfVector(r.y, r.x);
  }
  st.rightLinkLength = Dist(p.right[2], d.O);
  st.pi = kRecordPi;
}

// Case 4: the left pin at travels along the left guide, the right pin on the
// right guide at coupler length c, on the given root side.
struct DoubleSliderDesign {
  Point leftBase{0, 0};
  Point leftDir{1, 2};
  Point rightBase{6, 0};
  Point rightDir{1, 1};
  double c = 8;
  std::array<double, 4> leftTravel{0, 0, 1.5, 4};
  std::array<int, 4> root{0, 1, 1, 1};
  BodyOnCoupler body;
};

inline Positions Place(const DoubleSliderDesign& d) {
  Positions p;
  const Point ul = Unit(d.leftDir), ur = Unit(d.rightDir);
  for (int i = 1; i <= 3; ++i) {
    p.left[i] = Add(d.leftBase, Scale(ul, d.leftTravel[i]));
    p.right[i] = OnLineAtDistance(d.rightBase, ur, p.left[i], d.c, d.root[i]);
    p.body[i] = BodyPoint(p.left[i], p.right[i], d.body);
  }
  return p;
}

inline void FillDoubleSlider(SharedState& st, const DoubleSliderDesign& d) {
  FillRecord(st, 4, Place(d), d.body);
}

// A record whose sweep jams at its very first step: the left pin of
// position 2 moved far back along the left guide, where the coupler cannot
// reach the right guide, so that position starts the left slider's travel.
// (The pins of position 1 define the linkage, so they are left alone.)
inline void FillDoubleSliderJammingAtOnce(SharedState& st) {
  DoubleSliderDesign d;
  FillDoubleSlider(st, d);
  const Point back = Add(d.leftBase, Scale(Unit(d.leftDir), -60));
  st.leftMovingPoint[3] = back.x;
  st.leftMovingPoint[4] = back.y;
}

// Stage table of the whole-stage runs: kynex4 itself, and a kynex that reads
// the keyboard once (so a last shot can be taken) and ends the program.
inline StageTable Kynex4Stages() {
  return {{kStageAnimate34, [](Context& ctx) { Main(ctx); }}, {kStageDefine, [](Context& ctx) {
                                                                 ctx.con.PollKey();
                                                                 EndProgram(0);
                                                               }}};
}

inline kynex::test::ScriptRun RunKynex4(const std::string& script,
                                        std::function<void(SharedState&)> setup,
                                        DisplayKind display = DisplayKind::Ega) {
  kynex::test::RunOptions o;
  o.firstStage = kStageAnimate34;
  o.setup = std::move(setup);
  o.stages = Kynex4Stages();
  o.display = display;
  return kynex::test::RunScript(script, o);
}

}  // namespace kynex::animate34::test
