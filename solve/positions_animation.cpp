#include "solve/positions_animation.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "animation/display_pass.h"
#include "common/console.h"
#include "kinematics/displacement.h"

namespace kynex::solve {

namespace kin = kinematics;
using kin::Hand;

namespace {

constexpr double kTurn = 2 * std::numbers::pi;
// Frames over the travel, and the flips a frame at a body position is held
// so the eye catches it.
constexpr int kSteps = 120;
constexpr int kHoldAtPosition = 8;
constexpr std::uint16_t kDashed = 0xF0F0;
// The sketch's arrows: the tip along the body's angle, the corner a little
// longer and turned a little.
constexpr double kCornerAngle = 0.262;
constexpr double kCornerLength = 1.035;
constexpr const char* kBackKey = "Hit any key to return to the form";
constexpr int kFirstLabelRow = 4;
constexpr int kLastLabelRow = 23;

// Side h's pin in body position i (0-based): carried with the body from its
// pin in position 1.
kin::Point PinIn(const kin::Linkage& l, const kin::PoseList& poses, Hand h, int i) {
  const kin::Pose& p1 = poses[0];
  const kin::Pose& pi = poses[i];
  const kin::Point local = l.side(h).pins[0] - p1.point;
  const kin::CosSin t = kin::CosSinDeg(pi.angleDeg - p1.angleDeg);
  return pi.point + kin::Point{t.c * local.x - t.s * local.y, t.s * local.x + t.c * local.y};
}

// "position 4 needs" or "positions 2 4 need", as many as there are.
std::string Positions(const std::vector<int>& list, const char* one, const char* more) {
  std::string s = list.size() == 1 ? "position" : "positions";
  for (int v : list) s += " " + std::to_string(v);
  return s + " " + (list.size() == 1 ? one : more);
}

}  // namespace

std::optional<PositionsMotion> MotionThroughPositions(const kin::Linkage& linkage,
                                                      const kin::PoseList& poses,
                                                      const kin::MotionCheck& check) {
  const std::optional<kin::LinkageGeometry> g = kin::MakeLinkageGeometry(linkage, check.driver);
  const std::optional<kin::MotionSpans> spans = kin::SpansOf(linkage, poses, check.driver);
  if (!g || !spans) return std::nullopt;
  PositionsMotion m;
  m.geometry = *g;
  m.mode = spans->mode;
  const kin::SampleSpan travel = spans->travel;

  // The driver values: the even steps, and each position passed at its own.
  std::vector<std::pair<double, int>> values;
  for (int k = 0; k < kSteps; ++k)
    values.push_back({kin::SpanValue(travel, static_cast<std::size_t>(k), kSteps), 0});
  const double lo = std::min(travel.from, travel.to), hi = std::max(travel.from, travel.to);
  for (int i = 0; i < poses.size(); ++i) {
    const int mode = check.modes[i];
    if (mode != 0 && mode != m.mode) {
      m.otherMode.push_back(i + 1);
      continue;
    }
    double v = kin::DriverValueOf(*g, PinIn(linkage, poses, check.driver, i));
    if (!g->driverSlides) {
      // Onto the travel, which runs upwards from its start.
      v = travel.from + std::remainder(v - travel.from - kTurn / 2, kTurn) + kTurn / 2;
      if (v - travel.from > kTurn - 1e-9) v -= kTurn;
    }
    values.push_back({std::clamp(v, lo, hi), i + 1});
  }
  std::stable_sort(values.begin(), values.end(), [&](const auto& a, const auto& b) {
    return travel.to >= travel.from ? a.first < b.first : a.first > b.first;
  });

  kin::SampleTrail trail;
  for (const auto& [value, position] : values) {
    PositionsFrame f{kin::SampleAt(*g, value, m.mode, trail), position};
    if (position != 0 && !f.sample.closes) {
      m.beyondJam.push_back(position);
      f.position = 0;
    }
    m.frames.push_back(f);
  }
  std::sort(m.beyondJam.begin(), m.beyondJam.end());
  return m;
}

namespace {

struct Scene {
  Context& ctx;
  const kin::Linkage& linkage;
  const kin::PoseList& poses;
  const PositionsMotion& motion;
  animation::WorldWindow window;
  double r = 0;  // pin radius
  double L = 0;  // arrow length

  Console& con() const { return ctx.con; }

  // The text cell a world point falls in, kept off the rows of the texts.
  std::pair<int, int> CellOf(kin::Point p) const {
    const int col = static_cast<int>((p.x - window.xmin) / window.width * 80) + 1;
    const int row = static_cast<int>((window.ymax - p.y) / window.height * 25) + 1;
    return {std::clamp(row, kFirstLabelRow, kLastLabelRow), std::clamp(col, 1, 79)};
  }

  void Arrow(int i, bool passed, bool here) const {
    const kin::Pose& p = poses[i - 1];
    const double a = p.angleDeg * std::numbers::pi / 180;
    const kin::Point tip = animation::Along(p.point, L, a);
    const kin::Point corner = animation::Along(p.point, kCornerLength * L, a + kCornerAngle);
    const int colour = here ? colour::kYellow : i;
    const std::uint16_t shape = passed || here ? kSolid : kDashed;
    con().DrawLine(p.point, tip, colour, LineShape::Line, shape);
    con().DrawLine(tip, corner, colour, LineShape::Line, shape);
    con().DrawLine(corner, p.point, colour, LineShape::Line, shape);
    if (passed || here) {
      const auto [row, col] = CellOf(animation::Along(p.point, 1.2 * L, a + kCornerAngle / 2));
      con().SetColor(here ? colour::kYellow : colour::kWhite, colour::kBlack);
      con().Locate(row, col);
      con().PrintText(std::to_string(i), false);
    }
  }

  // A side's ground: a crank's pivot as a half circle, a slider's guide as a
  // line across the window.
  void Ground(Hand h) const {
    const kin::LinkageGeometry& g = motion.geometry;
    const bool drives = g.driver == h;
    const bool slides = drives ? g.driverSlides : g.drivenSlides;
    const kin::Point base = drives ? g.driveBase : g.drivenBase;
    if (!slides) {
      con().DrawCircle(base, r, colour::kRed, 0.0, 3.14);
      return;
    }
    const kin::Point d = drives ? g.driveDirection : g.drivenDirection;
    const double far = 2 * (window.width + window.height);
    con().DrawLine(base - far * d, base + far * d, colour::kLightGrey, LineShape::Line, kDashed);
  }

  void Side(Hand h, kin::Point ground, kin::Point pin) const {
    const kin::LinkageGeometry& g = motion.geometry;
    const bool drives = g.driver == h;
    if (drives ? g.driverSlides : g.drivenSlides) {
      const kin::Point d = drives ? g.driveDirection : g.drivenDirection;
      animation::DrawSliderBlock(ctx, pin,
                                 animation::SliderBlockShape(std::atan2(d.y, d.x), window.width));
    } else {
      con().DrawLine(ground, pin, colour::kWhite);
    }
    animation::DrawPin(ctx, pin, r);
  }

  void Frame(const PositionsFrame& f, const std::vector<bool>& passed,
             const kin::MotionCheck& check) const {
    con().SetColor(colour::kCyan, colour::kBlack);
    con().Locate(1, 1);
    con().PrintText("Body positions passed:", false);
    for (int i = 1; i <= poses.size(); ++i)
      if (passed[static_cast<unsigned>(i)]) con().PrintText(" " + std::to_string(i), false);
    int row = 2;
    con().SetColor(colour::kLightMagenta, colour::kBlack);
    if (!motion.otherMode.empty()) {
      con().Locate(row++, 1);
      con().PrintText("Two assembly modes: " + Positions(motion.otherMode,
                                                         "needs the other mode and is not passed",
                                                         "need the other mode and are not passed"),
                      false);
    }
    if (!check.closes) {
      con().Locate(row++, 1);
      con().PrintText(
          std::string(animation::kJamLine) +
              (motion.beyondJam.empty()
                   ? std::string()
                   : ": " + Positions(motion.beyondJam, "is not reached", "are not reached")),
          false);
    }
    con().SetColor(colour::kCyan, colour::kBlack);
    con().Locate(24, 1);
    con().PrintText(kBackKey, false);

    Ground(Hand::Left);
    Ground(Hand::Right);
    for (int i = 1; i <= poses.size(); ++i)
      Arrow(i, passed[static_cast<unsigned>(i)], f.position == i);

    const kin::LinkagePosition& j = f.sample.joints;
    const Hand driver = motion.geometry.driver;
    if (!f.sample.closes) {
      // Only the driving side has a place of its own.
      Side(driver, driver == Hand::Left ? j.leftGround : j.rightGround,
           driver == Hand::Left ? j.leftPin : j.rightPin);
      return;
    }
    Side(Hand::Left, j.leftGround, j.leftPin);
    Side(Hand::Right, j.rightGround, j.rightPin);
    const kin::Point Bp = f.sample.body.point;
    const kin::Point T1 =
        animation::DrawBodyMark(ctx, Bp, f.sample.body.angleDeg * std::numbers::pi / 180, L);
    con().DrawLine(Bp, j.leftPin, colour::kBlue);
    con().DrawLine(T1, j.rightPin, colour::kBlue);
  }
};

}  // namespace

void AnimatePositions(Context& ctx, const kin::Linkage& linkage, const kin::PoseList& poses,
                      const kin::MotionCheck& check) {
  Console& con = ctx.con;
  const std::optional<PositionsMotion> motion = MotionThroughPositions(linkage, poses, check);
  if (!motion || !con.SetScreenMode(kModeEga)) {
    con.SetScreenMode(kModeText);
    con.SetColor(colour::kCyan, colour::kBlack);
    con.ClearScreen(ClearRegion::All);
    con.Locate(10, 1);
    con.PrintText(motion ? "The animation needs the 640 by 350 colour graphics display, which "
                           "this computer does not offer."
                         : "This linkage has no motion to show.",
                  true);
    con.Locate(24, 1);
    con.PrintText(kBackKey, false);
    con.WaitKey();
    return;
  }

  // The window holds the arrows too; their length is a fifth of its width,
  // which the doubling about the box's centre leaves room for.
  std::vector<kin::Point> box;
  for (int i = 0; i < poses.size(); ++i) {
    box.push_back(poses[i].point);
    for (Hand h : {Hand::Left, Hand::Right}) box.push_back(PinIn(linkage, poses, h, i));
  }
  for (Hand h : {Hand::Left, Hand::Right})
    if (linkage.side(h).kind == kin::SideKind::Crank) box.push_back(linkage.side(h).pivot);
  for (const PositionsFrame& f : motion->frames)
    if (f.sample.closes) {
      box.push_back(f.sample.joints.leftPin);
      box.push_back(f.sample.joints.rightPin);
    }
  Scene scene{ctx, linkage, poses, *motion, animation::FitWorldWindow(box)};
  scene.r = scene.window.width / 100;
  scene.L = scene.window.width / 5;
  con.SetWorldWindow(scene.window.xmin, scene.window.ymin, scene.window.xmax, scene.window.ymax);

  std::vector<bool> passed(static_cast<unsigned>(poses.size()) + 1, false);
  int active = 1, visible = 0;
  animation::StepCursor cursor;
  const int count = static_cast<int>(motion->frames.size());
  for (;;) {
    const int k = animation::NextStep(cursor, count);
    const PositionsFrame& f = motion->frames[static_cast<unsigned>(k - 1)];
    const int flips = f.position != 0 ? kHoldAtPosition : 1;
    for (int n = 0; n < flips; ++n) {
      con.SetScreenMode(kModeEga, active, visible);
      con.ClearScreen(ClearRegion::GraphicsViewport);
      scene.Frame(f, passed, check);
      std::swap(active, visible);
      if (!con.PollKey().empty()) {
        con.SetScreenMode(kModeText);
        return;
      }
    }
    if (f.position != 0) passed[static_cast<unsigned>(f.position)] = true;
  }
}

}  // namespace kynex::solve
