/*
 * Reads a JSON problem into checked values, writes one back, and builds the loaded record that the
 * solver expects. Reading runs top down through small helpers that throw Bad at the first thing
 * they refuse; ParseJsonProblem turns that, or a syntax error, into one line in `why`.
 * ProblemFromJsonText adds the check for special cases and fills the shared record field by field
 * through FieldNumber. ProblemToJson uses the same keys that the reader accepts.
 */
#include "cli/problem_json.h"

#include <cmath>

#include "cli/command_text.h"
#include "common/record_problem.h"
#include "define/special_cases.h"

namespace kynex::cli {

namespace {

using kinematics::Hand;
using kinematics::Point;
using kinematics::Side;
using kinematics::SideKind;
using nlohmann::json;

// The shortest text that reads back as the same number ("0" for -0).
std::string Shortest(double v) { return v == 0 ? "0" : ShortestNumber(v); }

// A reason found while reading, unwound to the one place that reports it.
struct Bad {
  // Names the place in the JSON but not the file; ParseJsonProblem puts the path in front.
  std::string why;
};

// Does not return, so the helpers can go on after a failed test as if it had held, without an else
// or a dummy result.
[[noreturn]] void Refuse(const std::string& why) { throw Bad{why}; }

std::string Quoted(const std::string& key) { return "\"" + key + "\""; }

// Integers pass as well as fractions, and both come back as double. `what` is the place named in
// the message, such as "left.pivot[0]".
double FiniteNumber(const json& j, const std::string& what) {
  if (!j.is_number()) Refuse(what + " is not a number");
  const double v = j.get<double>();
  if (!std::isfinite(v)) Refuse(what + " is not a finite number");
  return v;
}

// Turns a misspelt key into an error instead of ignoring it: "pivott" is refused by name, together
// with the list of keys that would do. The object test has to come before this call.
void OnlyKeys(const json& object, const std::string& what,
              std::initializer_list<const char*> allowed) {
  for (const auto& [key, value] : object.items()) {
    bool known = false;
    for (const char* a : allowed) known = known || key == a;
    if (known) continue;
    std::string list;
    for (const char* a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
    Refuse(what + " has a key " + Quoted(key) + " it does not take (it takes " + list + ")");
  }
}

// Returns a reference into `object`, so it must not outlive it. A key whose value is null counts
// as present and is left to the caller's own type check.
const json& Required(const json& object, const std::string& what, const char* key) {
  const auto it = object.find(key);
  if (it == object.end()) Refuse(what + " has no " + Quoted(key));
  return *it;
}

Point PointOf(const json& j, const std::string& what) {
  if (!j.is_array() || j.size() != 2) Refuse(what + " is not [x, y]");
  return {FiniteNumber(j[0], what + "[0]"), FiniteNumber(j[1], what + "[1]")};
}

// Needs a case number already known to be 1 to 4, because the case decides whether this hand has a
// crank or a slider; a kind that disagrees is refused, not corrected.
Side SideOf(const json& j, Hand hand, int caseNumber) {
  const std::string what = hand == Hand::Left ? "left" : "right";
  if (!j.is_object()) Refuse(Quoted(what) + " is not an object");
  const json& kind = Required(j, Quoted(what), "kind");
  if (!kind.is_string() || (kind != "crank" && kind != "slider"))
    Refuse(what + ".kind is " + kind.dump() + ", not \"crank\" or \"slider\"");
  const bool slider = kind == "slider";
  // There are only two kinds, so when the given one is wrong the message can name the other as the
  // one the case has.
  if (slider != kinematics::CaseHasSlider(caseNumber, hand))
    Refuse("case " + std::to_string(caseNumber) + " has a " + (slider ? "crank" : "slider") +
           " on the " + what + ", but " + what + ".kind is " + kind.dump());
  Side side;
  if (!slider) {
    OnlyKeys(j, Quoted(what), {"kind", "pivot"});
    side.kind = SideKind::Crank;
    side.pivot = PointOf(Required(j, Quoted(what), "pivot"), what + ".pivot");
    return side;
  }
  OnlyKeys(j, Quoted(what), {"kind", "guideAngle", "pinX", "pinY"});
  // With two keys present the later one overwrites the earlier, but the count is then 2 and the
  // side is refused, so the order of the keys never chooses a value. With none the count is 0 and
  // is refused too.
  int given = 0;
  for (const auto& [key, k] :
       {std::pair{"guideAngle", SideKind::GuideAngle}, std::pair{"pinX", SideKind::PinX},
        std::pair{"pinY", SideKind::PinY}}) {
    const auto it = j.find(key);
    if (it == j.end()) continue;
    ++given;
    side.kind = k;
    side.value = FiniteNumber(*it, what + "." + key);
  }
  if (given != 1)
    Refuse("the " + what + " slider needs exactly one of \"guideAngle\", \"pinX\" and \"pinY\"");
  return side;
}

JsonProblem ProblemOf(const json& top) {
  if (!top.is_object()) Refuse("the file holds no JSON object");
  // Takes a bare problem or one wrapped under "problem". In the wrapped form the other keys of the
  // outer object are not checked, which lets the "solutions" of a solve's output stand beside it.
  const auto inner = top.find("problem");
  const json& p = inner != top.end() ? *inner : top;
  const std::string what = inner != top.end() ? "\"problem\"" : "the problem";
  if (!p.is_object()) Refuse(what + " is not an object");
  OnlyKeys(p, what, {"case", "positions", "left", "right", "unit"});
  JsonProblem out;
  const json& c = Required(p, what, "case");
  // Compared as double before the cast, so 2.0 is accepted as case 2 while 2.5 is refused and not
  // cut down to 2. Something other than a number becomes 0, which is no case.
  const double cn = c.is_number() ? c.get<double>() : 0;
  if (!c.is_number() || !(cn == 1 || cn == 2 || cn == 3 || cn == 4))
    Refuse("\"case\" is " + c.dump() + ", not 1, 2, 3 or 4");
  out.problem.caseNumber = static_cast<int>(cn);
  const json& positions = Required(p, what, "positions");
  if (!positions.is_array()) Refuse("\"positions\" is not a list of [x, y, angle]");
  if (positions.size() < 3 ||
      positions.size() > static_cast<std::size_t>(kinematics::kMaxPositions))
    Refuse("\"positions\" holds " + std::to_string(positions.size()) +
           " positions; a problem has 3 to " + std::to_string(kinematics::kMaxPositions));
  for (std::size_t i = 0; i < positions.size(); ++i) {
    const std::string at = "positions[" + std::to_string(i) + "]";
    const json& q = positions[i];
    if (!q.is_array() || q.size() != 3) Refuse(at + " is not [x, y, angle]");
    const kinematics::Pose pose{{FiniteNumber(q[0], at + "[0]"), FiniteNumber(q[1], at + "[1]")},
                                FiniteNumber(q[2], at + "[2]")};
    // The first three poses have fixed places and the rest are appended in order: of five
    // positions, the fourth and fifth become extra[0] and extra[1].
    if (i < 3)
      out.problem.poses[i] = pose;
    else
      out.problem.extra.push_back(pose);
  }
  // The sides come after the case number has been stored, since SideOf tests each kind against it.
  out.problem.left = SideOf(Required(p, what, "left"), Hand::Left, out.problem.caseNumber);
  out.problem.right = SideOf(Required(p, what, "right"), Hand::Right, out.problem.caseNumber);
  if (const auto u = p.find("unit"); u != p.end()) {
    if (!u->is_string()) Refuse("\"unit\" is not a text");
    out.unit = u->get<std::string>();
    // Read as unsigned char so that the bytes of a UTF-8 letter, 128 and above, pass; as signed
    // values they would be negative and fall under 32.
    for (unsigned char ch : out.unit)
      if (ch < 32 || ch == 127) Refuse("\"unit\" holds a control character");
  }
  return out;
}

}  // namespace

// Switches on the field's id to find its number in the problem. The case field gives nothing here,
// as the case number is carried separately.
std::optional<double> FieldNumber(const kinematics::Problem& p, const define::FormFieldSpec& f) {
  using define::FormField;
  if (!define::CaseShows(f, p.caseNumber)) return std::nullopt;
  switch (f.id) {
    case FormField::kBody1X:
      return p.poses[0].point.x;
    case FormField::kBody1Y:
      return p.poses[0].point.y;
    case FormField::kBody1Angle:
      return p.poses[0].angleDeg;
    case FormField::kBody2X:
      return p.poses[1].point.x;
    case FormField::kBody2Y:
      return p.poses[1].point.y;
    case FormField::kBody2Angle:
      return p.poses[1].angleDeg;
    case FormField::kBody3X:
      return p.poses[2].point.x;
    case FormField::kBody3Y:
      return p.poses[2].point.y;
    case FormField::kBody3Angle:
      return p.poses[2].angleDeg;
    case FormField::kLeftPivotX:
      return p.left.pivot.x;
    case FormField::kLeftPivotY:
      return p.left.pivot.y;
    case FormField::kRightPivotX:
      return p.right.pivot.x;
    case FormField::kRightPivotY:
      return p.right.pivot.y;
    case FormField::kRightSliderType:
      return SliderTypeNumber(p.right.kind);
    case FormField::kLeftSliderType:
      return SliderTypeNumber(p.left.kind);
    case FormField::kRightSliderValue:
      return p.right.value;
    case FormField::kLeftSliderValue:
      return p.left.value;
    case FormField::kCase:
      break;
  }
  return std::nullopt;
}

// `why` is written only on failure, so a caller should look at the returned optional and not at
// the text.
std::optional<JsonProblem> ParseJsonProblem(const std::string& path, const std::string& text,
                                            std::string& why) {
  try {
    return ProblemOf(json::parse(text));
  } catch (const json::parse_error& e) {
    std::string what = e.what();
    // "[json.exception.parse_error.101] parse error at line 1, ...": the
    // library's own tag means nothing to a reader.
    if (const std::size_t tag = what.find("] "); tag != std::string::npos) what.erase(0, tag + 2);
    why = path + ": not a JSON problem: " + what;
  } catch (const Bad& bad) {
    why = path + ": " + bad.why;
  }
  return std::nullopt;
}

json ProblemToJson(const kinematics::Problem& p, const std::string& unit) {
  auto sideJson = [](const Side& side) -> json {
    switch (side.kind) {
      case SideKind::Crank:
        return {{"kind", "crank"}, {"pivot", json::array({side.pivot.x, side.pivot.y})}};
      case SideKind::GuideAngle:
        return {{"kind", "slider"}, {"guideAngle", side.value}};
      case SideKind::PinX:
        return {{"kind", "slider"}, {"pinX", side.value}};
      case SideKind::PinY:
        return {{"kind", "slider"}, {"pinY", side.value}};
    }
    return nullptr;
  };
  json problem;
  problem["case"] = p.caseNumber;
  problem["positions"] = json::array();
  // AllPoses brings in the positions beyond three, which `poses` alone would leave out.
  for (const kinematics::Pose& pose : p.AllPoses())
    problem["positions"].push_back({pose.point.x, pose.point.y, pose.angleDeg});
  problem["left"] = sideJson(p.left);
  problem["right"] = sideJson(p.right);
  if (!unit.empty()) problem["unit"] = unit;
  return problem;
}

std::optional<LoadedProblem> ProblemFromJsonText(const std::string& path, const std::string& text,
                                                 std::string& why) {
  std::optional<JsonProblem> parsed = ParseJsonProblem(path, text, why);
  if (!parsed) return std::nullopt;
  const kinematics::Problem& p = parsed->problem;
  // Only a slider given by its guide angle has an angle to test; for a crank or a slider given by
  // its pin the entry stays empty.
  std::array<std::optional<double>, 2> guides;
  if (p.left.kind == SideKind::GuideAngle) guides[0] = p.left.value;
  if (p.right.kind == SideKind::GuideAngle) guides[1] = p.right.value;
  const define::SpecialCases special = define::FindSpecialCases(
      {p.poses[0].angleDeg, p.poses[1].angleDeg, p.poses[2].angleDeg}, guides);
  if (special.any()) {
    why = path + ": " + define::SpecialCaseSentence(special);
    return std::nullopt;
  }
  // The record as a data file of this problem would give it, but with the
  // numbers exact: the texts (read only for messages and the state dump)
  // are the shortest that read back as them.
  define::DataFileProblem texts;
  texts.caseNumber = p.caseNumber;
  const std::span<const define::FormFieldSpec> fields = define::TextFields();
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (const std::optional<double> v = FieldNumber(p, fields[i])) texts.texts[i] = Shortest(*v);
  // k counts from 0, so the bound takes last - first + 1 extra positions into the texts. Those
  // beyond it are still in loaded.problem, which holds the full list.
  for (int k = 0; k < p.extra.size() && k <= define::kLastMorePosition - define::kFirstMorePosition;
       ++k)
    texts.morePositions.push_back({Shortest(p.extra[k].point.x), Shortest(p.extra[k].point.y),
                                   Shortest(p.extra[k].angleDeg)});
  LoadedProblem loaded;
  loaded.file = path;
  loaded.problem = p;
  loaded.sidesKnown = true;
  loaded.unit = parsed->unit;
  SharedState& st = loaded.record;
  st.displayKind = kDisplayEga;
  st.modeAccepted = 1;
  st.currentFileName = path;
  define::PutIntoRecord(texts, st);
  // The result is not used because `p` already holds the exact problem. The loop below must come
  // after this call, so that the exact numbers are the last ones written to the record.
  define::ConvertFields(st);
  for (const define::FormFieldSpec& f : fields)
    if (const std::optional<double> v = FieldNumber(p, f)) f.number(st) = *v;
  return loaded;
}

}  // namespace kynex::cli
