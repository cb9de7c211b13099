/*
 * Runs the full-screen search dialogue: a settings form with a small map, a progress display, and
 * a list from which one linkage is taken. The form keeps its values as text, and these become a
 * request only when the search is started; a value that cannot be used sends the user back to its
 * field with a reason. The search runs in steps between keyboard reads, so it can be stopped.
 * Stopping it, or asking for a new search from the list, returns to the form with the typed texts
 * intact. A taken linkage leaves as field texts, not as numbers.
 */
#include "search/search_page.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>
#include <vector>

#include "common/click_spots.h"
#include "common/console.h"
#include "common/field_editor.h"
#include "common/numeric_value.h"
#include "common/page_keys.h"
#include "kinematics/coupler.h"
#include "map/value_text.h"
#include "map/worker_pool.h"
#include "search/pair_search.h"

namespace kynex::search {

namespace {

using kinematics::LinkageClass;
using kinematics::SideKind;

constexpr int kTitleColour = 14;
constexpr int kLabelColour = 7;
constexpr int kKeysColour = 13;
constexpr int kMessageColour = 14;
constexpr int kBodyColour = 15;
constexpr int kLeftColour = 12;
constexpr int kRightColour = 9;
constexpr int kFrameColour = 8;
constexpr int kBarColour = 10;
constexpr int kFieldColour = 11;
constexpr int kCurrentColour = 14;
constexpr int kCellHeight = 14;

constexpr int kMessageRow = 18;
constexpr int kProgressRow = 19;
constexpr int kCountRow = 20;
constexpr int kKeysRow = 25;
constexpr int kWidth = 79;

// The small map of the regions: columns 57 to 79, rows 3 to 10, its
// legend on row 11.
constexpr int kMapX0 = 456, kMapX1 = 631, kMapY0 = 2 * kCellHeight + 2,
              kMapY1 = 10 * kCellHeight - 2;

// The list: a row per linkage from row 4; the page takes up to this many.
constexpr int kListFirstRow = 4;
// Rows 4 to 18 at most, which keeps the list clear of the counts that start on row 20.
constexpr int kMostListed = 15;

constexpr const char* kSettingsKeys =
    " Up/Down: fields   F1 searches   Esc back to the form, unchanged";
constexpr const char* kRunningKeys = " Esc stops the search";
constexpr const char* kListKeys =
    " Up/Down choose  Enter puts it on the form  F4 new search  Esc back to the form";

// Also cuts text that is too long. The trailing blanks wipe whatever stood on the row before.
std::string Padded(std::string text, std::size_t width = kWidth) {
  text.resize(width, ' ');
  return text;
}

// Four significant digits: 1234567 becomes 1.235e+06.
std::string Short(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.4g", v);
  return buf;
}

// A value as the form's field would hold it, trimmed; a short form where
// even the field cannot hold it.
std::string FieldOrShort(double v) {
  const std::optional<std::string> t = map::FieldText(v, 0);
  return t ? map::Trimmed(*t) : Short(v);
}

// The classes a case can have, in the order the class field numbers them from 1.
std::vector<LinkageClass> ClassesOf(int caseNumber) {
  // The order is also the meaning of the typed digit, since the settings are read back by index:
  // for case 4, typing 2 means ParallelSlider. Reordering a list changes both the printed names
  // and the choice.
  switch (caseNumber) {
    case 1:
      return {LinkageClass::CrankRocker, LinkageClass::DoubleCrank, LinkageClass::DoubleRocker,
              LinkageClass::TripleRocker, LinkageClass::ChangePoint};
    case 4:
      return {LinkageClass::DoubleSlider, LinkageClass::ParallelSlider};
    default:
      return {LinkageClass::CrankSlider, LinkageClass::RockerSlider, LinkageClass::ChangePoint};
  }
}

// A field of the settings: where it is, how wide, and what it takes.
struct Field {
  // Row and column count from 1. Typing overwrites characters by index, so text must hold at least
  // width characters.
  int row, col, width;
  std::string text;
};

// The order matters: each side's four fields are reached as base + 0 to base + 3, the arrow keys
// follow it, and the settings are checked for blank or unreadable text in it. A slider keeps its
// range in the two X fields.
enum FieldId {
  kLeftX0,
  kLeftX1,
  kLeftY0,
  kLeftY1,
  kRightX0,
  kRightX1,
  kRightY0,
  kRightY1,
  kGrid,
  kTransmission,
  kClass,
  kTwoModes,
  kMinLength,
  kMaxLength,
  kHowMany,
  kFieldCount
};

// Holds the form's state for one visit. The fields outlive each search, so a new search starts
// from the last typed values.
class SearchPage {
 public:
  SearchPage(Context& ctx, const SearchPageRequest& request)
      : ctx_(ctx),
        con_(ctx.con),
        request_(request),
        classes_(ClassesOf(request.problem.caseNumber)) {}

  SearchPageOutcome Run();

 private:
  const kinematics::Problem& problem() const { return request_.problem; }
  // A planar side searches a rectangle and needs y bounds; a slider searches one value.
  bool planar(Hand h) const { return problem().side(h).kind == SideKind::Crank; }

  void PrintAt(int row, int col, const std::string& text, int fg, int bg = 0) {
    con_.SetColor(fg, bg);
    con_.Locate(row, col);
    con_.PrintText(text, false);
  }

  void StartFields();
  bool Used(int id) const;
  void DrawSettings();
  void DrawField(int id, bool current);
  void DrawSmallMap();
  void Refuse(int id, const std::string& why);
  std::optional<SearchRequest> ReadSettings();
  bool Settings();                                             // false: Esc
  bool Running(const SearchRequest& r, SearchResult& result);  // false: Esc
  // The list: 1 take, 0 back to the settings, -1 Esc.
  int List(const SearchResult& result, SearchPageOutcome& out);
  void DrawList(const SearchResult& result, int chosen);
  std::string Row(const FoundLinkage& f, int rank) const;

  Context& ctx_;
  Console& con_;
  // A reference, so the caller's request must live as long as the page.
  const SearchPageRequest& request_;
  std::vector<LinkageClass> classes_;
  std::array<Field, kFieldCount> fields_{};
  // Always a field in use: the first one is used by every kind of side, and the moves skip the
  // unused ones.
  int current_ = kLeftX0;
  // How many cells have been typed into the current field. Back at 0, the next character
  // overwrites the first cell.
  int typed_ = 0;
  // The reason for the last refusal, shown until the next key.
  std::string message_;
};

// Fills every field, including those a slider does not use. A number that does not fit its field
// becomes blanks, which the settings then refuse unless it is a length bound.
void SearchPage::StartFields() {
  auto text = [](double v) { return map::FieldText(v, 0).value_or("       "); };
  const int rows[2] = {3, 6};
  for (Hand h : {Hand::Left, Hand::Right}) {
    const int base = h == Hand::Left ? kLeftX0 : kRightX0;
    const Region r = DefaultRegion(problem(), h);
    const int row = rows[h == Hand::Left ? 0 : 1];
    fields_[base + 0] = {row, 29, 7, text(r.x0)};
    fields_[base + 1] = {row, 41, 7, text(r.x1)};
    fields_[base + 2] = {row + 1, 29, 7, text(r.y0)};
    fields_[base + 3] = {row + 1, 41, 7, text(r.y1)};
  }
  fields_[kGrid] = {9, 29, 7, text(kDefaultGrid)};
  fields_[kTransmission] = {10, 29, 7, text(40)};
  fields_[kClass] = {11, 29, 1, "0"};
  fields_[kTwoModes] = {14, 29, 1, "0"};
  fields_[kMinLength] = {15, 29, 7, "       "};
  fields_[kMaxLength] = {15, 45, 7, "       "};
  fields_[kHowMany] = {16, 29, 7, text(10)};
}

// Drawing, moving and reading all ask this, so a slider's y fields are neither shown nor reachable
// nor checked.
bool SearchPage::Used(int id) const {
  if (id == kLeftY0 || id == kLeftY1) return planar(Hand::Left);
  if (id == kRightY0 || id == kRightY1) return planar(Hand::Right);
  return true;
}

// A field's text in the form's field colour; the current one yellow in a
// yellow frame. (On this display a background colour would recolour the
// whole page.)
void SearchPage::DrawField(int id, bool current) {
  // Cells are 8 by 14 pixels and the frame lies just outside them: a field at row 3, column 29,
  // width 7 is framed from (222, 27) to (281, 42). Drawing the frame in colour 0 is what removes
  // it from a field that is no longer current.
  const Field& f = fields_[id];
  PrintAt(f.row, f.col, f.text, current ? kCurrentColour : kFieldColour);
  const double x0 = (f.col - 1) * 8 - 2, x1 = (f.col - 1 + f.width) * 8 + 1;
  const double y0 = (f.row - 1) * kCellHeight - 1, y1 = f.row * kCellHeight;
  con_.DrawLine({x0, y0}, {x1, y1}, current ? kCurrentColour : 0, LineShape::Box);
}

// Clears and redraws the whole page from the stored fields, so it can be called on any screen
// page. The prompts depend on the kind of each side.
void SearchPage::DrawSettings() {
  con_.ClearScreen();
  PrintAt(1, 1, Padded(" Search: the best linkages with each side free in a region of its own"),
          kTitleColour);
  const int rows[2] = {3, 6};
  for (Hand h : {Hand::Left, Hand::Right}) {
    const int row = rows[h == Hand::Left ? 0 : 1];
    const std::string side = h == Hand::Left ? " Left " : " Right ";
    switch (problem().side(h).kind) {
      case SideKind::Crank:
        PrintAt(row, 1, side + "fixed pivot", kLabelColour);
        PrintAt(row, 22, "x from", kLabelColour);
        PrintAt(row + 1, 22, "y from", kLabelColour);
        PrintAt(row + 1, 38, "to", kLabelColour);
        break;
      case SideKind::GuideAngle:
        PrintAt(row, 1, side + "guide angle", kLabelColour);
        PrintAt(row, 24, "from", kLabelColour);
        PrintAt(row, 49, "deg", kLabelColour);
        break;
      case SideKind::PinX:
      case SideKind::PinY:
        PrintAt(row, 1,
                side + "slider, pin " + (problem().side(h).kind == SideKind::PinX ? "x" : "y"),
                kLabelColour);
        PrintAt(row, 24, "from", kLabelColour);
        PrintAt(row + 1, 1, "   in position 1", kLabelColour);
        break;
    }
    // Every kind has a range on its first row, so this word is common to them; only a crank needs
    // a second one.
    PrintAt(row, 38, "to", kLabelColour);
  }
  PrintAt(9, 1, " Grid points a side", kLabelColour);
  PrintAt(9, 37, "(2 to 200)", kLabelColour);
  PrintAt(10, 1, " Least transmission", kLabelColour);
  PrintAt(10, 37, "deg", kLabelColour);
  PrintAt(11, 1, " Class", kLabelColour);
  // The classes by number, on two rows where one cannot hold them.
  std::string names[2] = {" 0 any", " "};
  for (std::size_t k = 0; k < classes_.size(); ++k) {
    const std::string name =
        "  " + std::to_string(k + 1) + " " + std::string(kinematics::LinkageClassWord(classes_[k]));
    // Once a name has gone to the second row its length is no longer 1, so all later names follow
    // it there. The numbers stay in order even if a shorter name would still fit on the first row.
    std::string& row =
        names[0].size() + name.size() <= kWidth && names[1].size() == 1 ? names[0] : names[1];
    row += name;
  }
  PrintAt(12, 1, Padded(names[0]), kLabelColour);
  PrintAt(13, 1, Padded(names[1]), kLabelColour);
  PrintAt(14, 1, " Two-mode ones too", kLabelColour);
  PrintAt(14, 31, "1 yes, 0 no", kLabelColour);
  PrintAt(15, 1, " Links at least", kLabelColour);
  PrintAt(15, 37, "at most", kLabelColour);
  PrintAt(16, 1, " How many linkages", kLabelColour);
  PrintAt(16, 37, "(1 to 15)", kLabelColour);
  PrintAt(17, 1, " A blank length is no bound.", kLabelColour);
  PrintAt(11, 58, "left", kLeftColour);
  PrintAt(11, 63, "and", kLabelColour);
  PrintAt(11, 67, "right", kRightColour);
  PrintAt(11, 73, "region", kLabelColour);
  for (int id = 0; id < kFieldCount; ++id)
    if (Used(id)) DrawField(id, id == current_);
  PrintAt(kKeysRow, 1, Padded(kSettingsKeys), kKeysColour);
  DrawSmallMap();
}

// The regions and the body positions, as far as the fields can be read.
void SearchPage::DrawSmallMap() {
  // Coordinates inside the viewport are the problem's own units once the world window is set.
  // Regions are read without any message, and one that is not usable yet is left out.
  con_.SetGraphicsViewport(kMapX0, kMapY0, kMapX1, kMapY1, 0, kFrameColour);
  // The body positions go in first, so points[0] is a position and serves as an anchor below. The
  // problem must have at least one.
  std::vector<kinematics::Point> points;
  for (const kinematics::Pose& p : problem().poses) points.push_back(p.point);
  std::optional<Region> regions[2];
  for (Hand h : {Hand::Left, Hand::Right}) {
    const int base = h == Hand::Left ? kLeftX0 : kRightX0;
    Region r;
    r.x0 = NumericValue(fields_[base].text);
    r.x1 = NumericValue(fields_[base + 1].text);
    r.y0 = NumericValue(fields_[base + 2].text);
    r.y1 = NumericValue(fields_[base + 3].text);
    if (!RegionFault(problem(), h, r).empty()) continue;
    regions[h == Hand::Left ? 0 : 1] = r;
    const SideKind k = problem().side(h).kind;
    if (k == SideKind::Crank) points.push_back({r.x0, r.y0}), points.push_back({r.x1, r.y1});
    // A pin's x range has no height, so its two points borrow the first position's y and widen the
    // map only sideways. The y range below does the same the other way round.
    if (k == SideKind::PinX)
      points.push_back({r.x0, points[0].y}), points.push_back({r.x1, points[0].y});
    if (k == SideKind::PinY)
      points.push_back({points[0].x, r.x0}), points.push_back({points[0].x, r.x1});
  }
  double x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
  for (const kinematics::Point& p : points)
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  // Square on a 4:3 screen, with a margin.
  const double w = kMapX1 - kMapX0, h = (kMapY1 - kMapY0) / con_.pixelAspect();
  // World units per pixel, taken from the tighter direction with a tenth to spare. The map is 175
  // pixels wide, so an x extent of 35 needs 0.2, and 0.22 is used. The tiny floor keeps the span
  // above zero when all points coincide.
  double span = std::max({(x1 - x0) / w, (y1 - y0) / h, 1e-300}) * 1.1;
  if (!(span > 0) || !std::isfinite(span)) span = 1;
  const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  con_.SetWorldWindow(cx - span * w / 2, cy - span * h / 2, cx + span * w / 2, cy + span * h / 2);
  // Far longer than the window, so the lines of a pin's range cross it from edge to edge.
  const double big = span * (w + h) * 4;
  // The right region first, the left one dashed over it: both show where
  // they are one.
  for (Hand hand : {Hand::Right, Hand::Left}) {
    const std::optional<Region>& r = regions[hand == Hand::Left ? 0 : 1];
    if (!r) continue;
    const int colour = hand == Hand::Left ? kLeftColour : kRightColour;
    const std::uint16_t box = hand == Hand::Left ? 0xF0F0 : kSolid;
    switch (problem().side(hand).kind) {
      case SideKind::Crank:
        con_.DrawLine({r->x0, r->y0}, {r->x1, r->y1}, colour, LineShape::Box, box);
        break;
      case SideKind::PinX:
        for (double x : {r->x0, r->x1})
          con_.DrawLine({x, cy - big}, {x, cy + big}, colour, LineShape::Line, 0xCCCC);
        break;
      case SideKind::PinY:
        for (double y : {r->x0, r->x1})
          con_.DrawLine({cx - big, y}, {cx + big, y}, colour, LineShape::Line, 0xCCCC);
        break;
      // A guide angle has no place in the plane, so nothing is drawn.
      case SideKind::GuideAngle:
        break;
    }
  }
  // The body positions as arrows along the body's angle, as on the sketch.
  for (const kinematics::Pose& pose : problem().poses) {
    // The arrow is 16 pixels long at any zoom, because the span is units per pixel. The spread is
    // about 15 degrees, and 1.035 is close to 1 / cos 15, which puts the third corner square to
    // the shaft at the tip.
    const double a = pose.angleDeg * std::numbers::pi / 180, len = span * 16, spread = 0.262;
    const kinematics::Point p = pose.point;
    const kinematics::Point t{p.x + len * std::cos(a), p.y + len * std::sin(a)};
    const kinematics::Point c{p.x + 1.035 * len * std::cos(a + spread),
                              p.y + 1.035 * len * std::sin(a + spread)};
    con_.DrawLine({p.x, p.y}, {t.x, t.y}, kBodyColour);
    con_.DrawLine({t.x, t.y}, {c.x, c.y}, kBodyColour);
    con_.DrawLine({c.x, c.y}, {p.x, p.y}, kBodyColour);
  }
  // The field frames and the progress bar are drawn in screen pixels; without these resets they
  // would be scaled and placed as part of the map.
  con_.ResetWorldWindow();
  con_.ResetGraphicsViewport();
}

// The old field must lose its frame before current_ changes, or two fields would stay framed. The
// message is kept so that the next key knows to clear it.
void SearchPage::Refuse(int id, const std::string& why) {
  con_.Beep();
  message_ = why;
  DrawField(current_, false);
  current_ = id;
  typed_ = 0;
  DrawField(current_, true);
  PrintAt(kMessageRow, 1, Padded(" " + message_), kMessageColour);
}

// The settings as a request; nothing, with the field refused, when one
// cannot be used.
std::optional<SearchRequest> SearchPage::ReadSettings() {
  SearchRequest r;
  r.problem = problem();
  // An entry stays empty for a field not in use and for a blank length, so only those may be
  // tested before use; the others hold a number after the loop.
  std::array<std::optional<double>, kFieldCount> v{};
  for (int id = 0; id < kFieldCount; ++id) {
    if (!Used(id)) continue;
    const int verdict = FieldTextVerdict(fields_[id].text);
    const bool blank = fields_[id].text.find_first_not_of(' ') == std::string::npos;
    // A blank length skips the check and leaves the request's own default bound in place.
    if (blank && (id == kMinLength || id == kMaxLength)) continue;
    if (blank || verdict != kFieldAccepted) {
      Refuse(id, blank ? "This entry is blank." : std::string(FieldVerdictMessage(verdict)));
      return std::nullopt;
    }
    v[id] = NumericValue(fields_[id].text);
  }
  for (Hand h : {Hand::Left, Hand::Right}) {
    const int base = h == Hand::Left ? kLeftX0 : kRightX0;
    Region& reg = h == Hand::Left ? r.left : r.right;
    // The values go in as x from, y from, x to, y to, while the fields run x from, x to, y from, y
    // to; hence the jump from base to base + 2. A slider gets 0 for both y bounds.
    reg = {*v[base], Used(base + 2) ? *v[base + 2] : 0, *v[base + 1],
           Used(base + 3) ? *v[base + 3] : 0};
    const std::string fault = RegionFault(problem(), h, reg);
    if (!fault.empty()) {
      Refuse(base, std::string("The ") + (h == Hand::Left ? "left" : "right") +
                       " region: " + fault + ".");
      return std::nullopt;
    }
  }
  const double grid = *v[kGrid];
  // The floor comparison turns down fractions such as 20.5, which the cast below would silently
  // cut.
  if (grid != std::floor(grid) || grid < kLeastGrid || grid > kGreatestGrid) {
    Refuse(kGrid, "The grid takes a whole number of points from 2 to 200.");
    return std::nullopt;
  }
  r.grid = static_cast<int>(grid);
  if (*v[kTransmission] < 0 || *v[kTransmission] > 90) {
    Refuse(kTransmission, "The transmission angle lies from 0 to 90 degrees.");
    return std::nullopt;
  }
  r.minTransmissionDeg = *v[kTransmission];
  // The class field is one cell that takes digits only, so the cast loses nothing. The upper limit
  // depends on the case, as each has its own list.
  const int cls = static_cast<int>(*v[kClass]);
  if (cls < 0 || cls > static_cast<int>(classes_.size())) {
    Refuse(kClass, "Choose a class by its number, or 0 for any.");
    return std::nullopt;
  }
  if (cls > 0) r.linkageClass = classes_[static_cast<std::size_t>(cls - 1)];
  if (*v[kTwoModes] != 0 && *v[kTwoModes] != 1) {
    Refuse(kTwoModes, "1 keeps two-mode linkages too, 0 does not.");
    return std::nullopt;
  }
  r.allowTwoModes = *v[kTwoModes] == 1;
  if (v[kMinLength]) r.minLength = *v[kMinLength];
  if (v[kMaxLength]) r.maxLength = *v[kMaxLength];
  // Blank bounds take part with their defaults, and equal bounds are allowed.
  if (r.minLength < 0 || r.maxLength <= 0 || r.minLength > r.maxLength) {
    // The field refused is the one likelier at fault. Least -1 refuses the least; least 50 with
    // most 20 refuses the most; a most of 0 on its own also refuses the most.
    Refuse(v[kMinLength] && (*v[kMinLength] < 0 || !v[kMaxLength]) ? kMinLength : kMaxLength,
           "The lengths must be positive, the least no more than the most.");
    return std::nullopt;
  }
  const double top = *v[kHowMany];
  if (top != std::floor(top) || top < 1 || top > kMostListed) {
    Refuse(kHowMany, "The page lists from 1 to 15 linkages.");
    return std::nullopt;
  }
  r.top = static_cast<int>(top);
  return r;
}

// Edits the fields until F1 or Esc. F1 returns without checking anything; the caller reads the
// settings and comes back here if one is refused.
bool SearchPage::Settings() {
  for (;;) {
    const std::string key = con_.WaitKey();
    if (!message_.empty()) {
      message_.clear();
      PrintAt(kMessageRow, 1, Padded(""), kMessageColour);
    }
    Field& f = fields_[current_];
    // Arrow and function keys arrive as a zero character followed by the scan code; ordinary keys
    // are one character.
    if (key.size() == 2 && key[0] == '\0') {
      const auto code = static_cast<std::uint8_t>(key[1]);
      int step = 0;
      if (code == scan::kUp || code == scan::kLeft) step = -1;
      if (code == scan::kDown || code == scan::kRight) step = 1;
      if (code == scan::kF1) return true;
      if (step == 0) continue;
      DrawField(current_, false);
      // Wraps at both ends, and adding the field count keeps the index from going negative on a
      // step up. With a slider on the left, Down from its upper bound jumps over the y fields to
      // the right side's first.
      do current_ = (current_ + step + kFieldCount) % kFieldCount;
      while (!Used(current_));
      typed_ = 0;
      DrawField(current_, true);
      // The map follows the fields only when the user moves on, so a number still being typed does
      // not make it jump.
      DrawSmallMap();
      continue;
    }
    if (key == "\x1b") return false;
    if (key == "\b") {
      // The field's last character.
      const std::size_t last = f.text.find_last_not_of(' ');
      // Spaces at the end are passed over, so repeated Backspace empties the field from the right.
      if (last != std::string::npos) f.text[last] = ' ';
      typed_ = 0;
      DrawField(current_, true);
      continue;
    }
    if (key.size() != 1) continue;
    const char c = key[0];
    // A one-cell field is replaced by each digit. A wider one keeps the cells not yet typed over,
    // so typing 5 on 123 gives 523, and it takes no more once the full width has been typed.
    if (f.width == 1) {
      if (c >= '0' && c <= '9') f.text = std::string(1, c);
    } else if (((c >= '0' && c <= '9') || c == '.' || c == '-') && typed_ < f.width) {
      // Typing writes over the field from its first cell, as on the form.
      f.text[static_cast<std::size_t>(typed_++)] = c;
    }
    DrawField(current_, true);
  }
}

// Each turn draws the progress, shows it, reads one key and then runs one step, so Esc is noticed
// only between steps. The result is filled in only when the search ran to its end.
bool SearchPage::Running(const SearchRequest& r, SearchResult& result) {
  map::WorkerPool pool;
  PairSearch search(r);
  PrintAt(kMessageRow, 1, Padded(""), kMessageColour);
  PrintAt(kKeysRow, 1, Padded(kRunningKeys), kKeysColour);
  // The page drawn on the second page too: each step's progress goes to the
  // hidden one, which is then shown. A page flip is what tells the window
  // that the program goes on working rather than waiting for a key.
  con_.SetScreenMode(kModeEga, 1, 0);
  // The second page starts without the form, so it is drawn there as well; otherwise the flips
  // would alternate between the form and a page without it.
  DrawSettings();
  PrintAt(kKeysRow, 1, Padded(kRunningKeys), kKeysColour);
  const int barX0 = 8, barX1 = 631, barY0 = (kProgressRow - 1) * kCellHeight + 3,
            barY1 = kProgressRow * kCellHeight - 4;
  int page = 1;
  bool stopped = false;
  for (;;) {
    // With no pairs to check, the bar is shown full instead of dividing by zero.
    const double done = search.total() ? double(search.checked()) / double(search.total()) : 1.0;
    // This page last showed the bar two steps ago, so it is blanked before being redrawn.
    con_.DrawLine({double(barX0), double(barY0)}, {double(barX1), double(barY1)}, 0,
                  LineShape::FilledBox);
    con_.DrawLine({double(barX0), double(barY0)}, {double(barX1), double(barY1)}, kFrameColour,
                  LineShape::Box);
    // The bar is 623 pixels long: with 100 of 400 pairs checked, 155.75 rounds to 156 and the fill
    // ends at 164.
    const int filled = barX0 + static_cast<int>(std::lround(done * (barX1 - barX0)));
    if (filled > barX0)
      con_.DrawLine({double(barX0), double(barY0)}, {double(filled), double(barY1)}, kBarColour,
                    LineShape::FilledBox);
    PrintAt(kCountRow, 1,
            Padded(" " + std::to_string(search.checked()) + " of " +
                   std::to_string(search.total()) + " pairs checked"),
            kLabelColour);
    // Shows the page just drawn. Testing for the end only after this lets the last state, with
    // every pair counted, be seen.
    con_.SetScreenMode(kModeEga, page, page);
    if (search.finished()) break;
    // One read of the keyboard a step: Esc stops, a headless run's waits
    // pass a step each.
    if (con_.PollKey() == "\x1b") {
      stopped = true;
      break;
    }
    search.RunStep(pool);
    // The other page becomes the one drawn on, while the one with the last progress stays in view.
    page = 1 - page;
    con_.SetScreenMode(kModeEga, page, 1 - page);
  }
  // Back to one page, the one shown.
  if (page != 0) {
    // Page 0 is redrawn while page 1 is still shown, then brought into view, so the user does not
    // see a half-drawn form.
    con_.SetScreenMode(kModeEga, 0, 1);
    DrawSettings();
    con_.SetScreenMode(kModeEga, 0, 0);
  }
  // Finishing is left out for a stopped search, and the caller must not use the result.
  if (stopped) return false;
  result = search.Finish(pool);
  return true;
}

std::string SearchPage::Row(const FoundLinkage& f, int rank) const {
  auto side = [&](Hand h) {
    // The side comes from the found linkage's own problem, not the page's, as that is where the
    // searched pivot or value stands.
    const kinematics::Side& s = f.problem.side(h);
    switch (s.kind) {
      case SideKind::Crank:
        return FieldOrShort(s.pivot.x) + "," + FieldOrShort(s.pivot.y);
      case SideKind::GuideAngle:
        return "guide " + FieldOrShort(s.value);
      case SideKind::PinX:
        return "x " + FieldOrShort(s.value) + " #" +
               std::to_string(h == Hand::Left ? f.leftSolution : f.rightSolution);
      case SideKind::PinY:
        return "y " + FieldOrShort(s.value) + " #" +
               std::to_string(h == Hand::Left ? f.leftSolution : f.rightSolution);
    }
    return std::string();
  };
  auto length = [&](Hand h) {
    // Only a crank has a link length to show; a slider gets a dash to keep the columns.
    const kinematics::SideSolution& s = f.linkage.side(h);
    return s.kind == SideKind::Crank ? FieldOrShort(s.length) : std::string("-");
  };
  char buf[128];
  // The widths are minimums: a pivot text longer than 15 characters pushes the rest of its row to
  // the right. They must match the header in List.
  std::snprintf(
      buf, sizeof buf, "%2d %-15s %-15s %-7s %-7s %-7s %-4.1f %s", rank, side(Hand::Left).c_str(),
      side(Hand::Right).c_str(), length(Hand::Left).c_str(), length(Hand::Right).c_str(),
      FieldOrShort(kinematics::CouplerOf(f.linkage).length).c_str(), f.check.transmissionMinDeg,
      std::string(kinematics::LinkageClassWord(f.check.linkageClass)).c_str());
  return buf;
}

// Redraws every row rather than just the two that changed, which also takes the frame off the
// linkage chosen before.
void SearchPage::DrawList(const SearchResult& result, int chosen) {
  const std::size_t n = result.best.size();
  for (std::size_t k = 0; k < n; ++k) {
    const bool on = static_cast<int>(k) == chosen;
    PrintAt(kListFirstRow + static_cast<int>(k), 1,
            Padded(Row(result.best[k], static_cast<int>(k) + 1), 80),
            on ? kCurrentColour : kFieldColour);
    // The chosen one framed, as the current field of the settings is.
    const double y0 = (kListFirstRow + static_cast<int>(k) - 1) * kCellHeight - 1,
                 y1 = (kListFirstRow + static_cast<int>(k)) * kCellHeight;
    con_.DrawLine({0, y0}, {639, y1}, on ? kCurrentColour : 0, LineShape::Box);
  }
}

// Shows the counts even when nothing was kept, so the user can tell which bound to loosen. With an
// empty list only F4 and Esc do anything.
int SearchPage::List(const SearchResult& result, SearchPageOutcome& out) {
  con_.ClearScreen();
  const SearchCounts& c = result.counts;
  const std::size_t n = result.best.size();
  PrintAt(
      1, 1,
      Padded(" Search: " + (n == 0 ? std::string("no linkage meets the bounds")
                                   : "the " + std::to_string(n) + " best linkages, best first")),
      kTitleColour);
  PrintAt(2, 1,
          Padded(" " + std::to_string(c.linkages) + " linkages checked on a grid of " +
                 std::to_string(c.pairs) + " pairs; " + std::to_string(c.kept) + " kept"),
          kLabelColour);
  if (n > 0) {
    char header[96];
    std::snprintf(header, sizeof header, "%2s %-15s %-15s %-7s %-7s %-7s %-4s %s", "#", "left",
                  "right", "left l.", "right l", "coupler", "min", "class");
    PrintAt(3, 1, Padded(header), kTitleColour);
  }
  // These two rows split up the pairs that were not kept by the first reason that the counts
  // record for them.
  PrintAt(20, 1,
          Padded(" Not kept: a side unsolved " + std::to_string(c.unsolved) +
                 "   both pins at one point " + std::to_string(c.pinsCoincide) + "   verdict " +
                 std::to_string(c.verdict)),
          kLabelColour);
  PrintAt(
      21, 1,
      Padded("           transmission angle " + std::to_string(c.transmission) + "   link length " +
             std::to_string(c.length) + "   class " + std::to_string(c.linkageClass)),
      kLabelColour);
  PrintAt(22, 1, Padded(" min: the least transmission angle, deg; #: a slider's solution"),
          kLabelColour);
  PrintAt(kKeysRow, 1, Padded(n == 0 ? " F4 new search  Esc back to the form" : kListKeys),
          kKeysColour);
  int chosen = 0;
  DrawList(result, chosen);
  std::vector<ClickSpot> rows;
  // Each spot carries the index of its linkage, so a click gives the choice directly.
  for (std::size_t k = 0; k < n; ++k)
    rows.push_back({kListFirstRow + static_cast<int>(k), 1, kCols, static_cast<int>(k)});
  for (;;) {
    const Console::Input in = con_.WaitInput();
    std::string key = in.key;
    // A single click redraws and waits again. A double-click chooses the row first and then goes
    // on as Enter, so it takes the row under the mouse.
    if (in.mouse) {
      // A click on a linkage chooses it; a double-click also takes it, as Enter.
      const std::optional<int> hit = SpotAt(rows, *in.mouse);
      if (!hit) continue;
      chosen = *hit;
      DrawList(result, chosen);
      if (in.mouse->action != MouseAction::DoubleClick) continue;
      key = "\r";
    }
    if (key == "\x1b") return -1;
    if (key == "\r" && n > 0) {
      const FoundLinkage& f = result.best[static_cast<std::size_t>(chosen)];
      // A number that does not fit the form's field gives an empty text.
      auto text = [](double v) { return map::FieldText(v, 0).value_or(""); };
      for (Hand h : {Hand::Left, Hand::Right}) {
        const kinematics::Side& s = f.problem.side(h);
        std::string& x = h == Hand::Left ? out.leftX : out.rightX;
        std::string& y = h == Hand::Left ? out.leftY : out.rightY;
        // A slider's one value travels in the x text and its y text is left as it was, matching
        // how the form's fields use X for sliders.
        x = text(s.kind == SideKind::Crank ? s.pivot.x : s.value);
        if (s.kind == SideKind::Crank) y = text(s.pivot.y);
      }
      out.end = SearchPageOutcome::End::Taken;
      return 1;
    }
    if (key.size() != 2 || key[0] != '\0') continue;
    const auto code = static_cast<std::uint8_t>(key[1]);
    // Function keys have consecutive scan codes, so three past F1 is F4.
    if (code == scan::kF1 + 3) return 0;
    if (n == 0) continue;
    // The choice stops at both ends instead of wrapping as the settings do, and a key that changes
    // nothing causes no redraw.
    if (code == scan::kUp && chosen > 0)
      --chosen;
    else if (code == scan::kDown && chosen + 1 < static_cast<int>(n))
      ++chosen;
    else
      continue;
    DrawList(result, chosen);
  }
}

// Moves between settings, search and list until a linkage is taken or Esc leaves the form or the
// list. Esc during a search only goes back to the settings.
SearchPageOutcome SearchPage::Run() {
  // Tested before anything is drawn, as the whole page needs the graphics mode.
  if (!con_.SetScreenMode(kModeEga)) return {SearchPageOutcome::End::NoGraphics, {}, {}, {}, {}};
  // A viewport or world window still set from earlier drawing would shift the page's pixel
  // coordinates.
  con_.ResetGraphicsViewport();
  con_.ResetWorldWindow();
  StartFields();
  DrawSettings();
  for (;;) {
    if (!Settings()) return {};
    // A refused field is current, its reason shown: the settings go on.
    const std::optional<SearchRequest> r = ReadSettings();
    if (!r) continue;
    SearchResult result;
    const bool ran = Running(*r, result);
    SearchPageOutcome out;
    // A stopped search is treated like F4 in the list: both give 0 and lead back to the settings.
    const int end = ran ? List(result, out) : 0;
    if (end == 1) return out;
    if (end < 0) return {};
    // The fields keep their texts, but typing starts again at the first cell of the current one.
    typed_ = 0;
    DrawSettings();
  }
}

}  // namespace

// Does not return until the user takes a linkage or leaves, or the graphics mode cannot be set.
// The request is only referred to and must stay alive during the call.
SearchPageOutcome ShowSearchPage(Context& ctx, const SearchPageRequest& request) {
  const StageKeysHeld held(ctx.con);
  SearchPage page(ctx, request);
  return page.Run();
}

}  // namespace kynex::search
