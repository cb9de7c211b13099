// kynex.Crank, kynex.Slider, kynex.Problem, kynex.load and Problem.save.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <pybind11/stl.h>
#include <unistd.h>

#include "cli/problem_loading.h"
#include "cli/solve_output.h"
#include "cli/unattended_display.h"
#include "common/console.h"
#include "common/field_editor.h"
#include "common/record_problem.h"
#include "define/form_fields.h"
#include "python/bindings.h"

namespace kynex::python {

namespace {

using kinematics::Hand;
using kinematics::Point;
using kinematics::SideKind;

// What a Python Crank holds. SideOf copies the pivot into the problem's Side and SideObject makes
// a new CrankValue from it on the way out, so a Crank and the problem built from it share no
// state.
struct CrankValue {
  Point pivot;
};

// The kind says how to read the value: degrees for a guide angle, a coordinate for PinX or PinY.
// The Python constructor sets just these three kinds; a Crank kind here would make Optional answer
// None for every property.
struct SliderValue {
  SideKind kind = SideKind::GuideAngle;
  double value = 0;
};

// Hands the number back unchanged, so a check can stand inside an initializer. NaN and both
// infinities end in a ValueError that begins with the name of the value.
double Finite(double v, const std::string& what) {
  if (!std::isfinite(v))
    throw py::value_error(what + ": " + NumberText(v) + " is not a finite number");
  return v;
}

const char* HandName(Hand h) { return h == Hand::Left ? "left" : "right"; }

// The side a Python value stands for, checked, with its values as text.
kinematics::Side SideOf(const py::handle& value, Hand h, cli::SideTexts& texts) {
  const std::string hand = HandName(h);
  kinematics::Side side;
  if (py::isinstance<CrankValue>(value)) {
    const CrankValue& c = value.cast<const CrankValue&>();
    side.kind = SideKind::Crank;
    side.pivot = c.pivot;
    // The order is pivot x, pivot y, slider value, and what the side does not have stays empty.
    // Solve hands these texts to the command line's failure message, so they have to agree with
    // the numbers set above.
    texts = {NumberText(c.pivot.x), NumberText(c.pivot.y), ""};
  } else if (py::isinstance<SliderValue>(value)) {
    const SliderValue& s = value.cast<const SliderValue&>();
    side.kind = s.kind;
    side.value = s.value;
    texts = {"", "", NumberText(s.value)};
  } else {
    // A bare tuple or None lands here too. For a tuple on the left the message ends in "not
    // tuple", the name being taken from the Python type.
    throw py::type_error(hand + ": a kynex.Crank or a kynex.Slider, not " +
                         std::string(py::str(py::type::handle_of(value).attr("__name__"))));
  }
  return side;
}

// The way back from SideOf. Each reading of a problem's side makes a new Python object, so two
// readings are equal by == but are not the same object.
py::object SideObject(const kinematics::Side& side) {
  if (side.kind == SideKind::Crank) return py::cast(CrankValue{side.pivot});
  return py::cast(SliderValue{side.kind, side.value});
}

// Counts in twos: a slider on the left adds 2 and one on the right adds 1 to case 1. A left slider
// with a right crank gives 3, two sliders give 4.
int CaseOf(const kinematics::Side& left, const kinematics::Side& right) {
  const bool l = kinematics::IsSlider(left.kind), r = kinematics::IsSlider(right.kind);
  return l ? (r ? 4 : 3) : (r ? 2 : 1);
}

// Checks the positions first, then the left and the right side, so the first fault in that order
// is the one reported. Any fault throws, and Python never gets a half-filled Problem.
ProblemValue MakeProblem(const py::object& positions, const py::handle& left,
                         const py::handle& right, const std::string& unit) {
  ProblemValue v;
  // A reference into v: what is written to p below is already part of the value returned.
  kinematics::Problem& p = v.problem;
  // The 0 sets no fixed length here, since the number of positions may vary; the count is checked
  // just below.
  const py::sequence list =
      SequenceOf(positions, 0, "positions", "a sequence of (x, y, angle) triples");
  const std::size_t n = py::len(list);
  // The lower bound guarantees that all three entries of the fixed poses array are filled in the
  // loop. Both bounds are checked before any position is read.
  if (n < 3 || n > static_cast<std::size_t>(kinematics::kMaxPositions))
    throw py::value_error("positions: a problem has 3 to " +
                          std::to_string(kinematics::kMaxPositions) + " body positions, not " +
                          std::to_string(n));
  for (std::size_t i = 0; i < n; ++i) {
    // Positions are counted from 1 in messages: a bad angle in list[1] is reported under "position
    // 2 angle".
    const std::string what = "position " + std::to_string(i + 1);
    const py::sequence item = SequenceOf(list[i], 3, what, "(x, y, angle) is 3 numbers");
    const kinematics::Pose pose{{Finite(NumberOf(item[0], what + " x"), what + " x"),
                                 Finite(NumberOf(item[1], what + " y"), what + " y")},
                                Finite(NumberOf(item[2], what + " angle"), what + " angle")};
    // The first three poses have fixed places, later ones follow in their order: list[3], which is
    // position 4, becomes extra[0]. AllPoses is what reads them as one row.
    if (i < 3)
      p.poses[i] = pose;
    else
      p.extra.push_back(pose);
  }
  // Each call fills two things, the side returned and the texts passed by reference.
  p.left = SideOf(left, Hand::Left, v.leftTexts);
  p.right = SideOf(right, Hand::Right, v.rightTexts);
  // Has to follow both sides, as the case is worked out from their kinds.
  p.caseNumber = CaseOf(p.left, p.right);
  v.unit = unit;
  return v;
}

// A number as a field of a .kyx file takes it: the form's own way of
// writing it (".25", "-.5"), at most the field's width, no exponent.
std::string FieldText(double v, const std::string& what) {
  // The shortening comes before the length check, so a number is judged by the characters that
  // will really be written. One that still does not fit is refused, not rounded.
  std::string t = NumberText(v);
  // A negative zero would otherwise cost a character for a sign that means nothing.
  if (t == "-0") t = "0";
  // "0.75" becomes ".75". A plain "0" has no point after it, does not match and keeps its digit.
  if (t.rfind("0.", 0) == 0) t.erase(0, 1);
  // Here the zero stands behind the sign, so the character at index 1 goes: "-0.75" becomes
  // "-.75".
  if (t.rfind("-0.", 0) == 0) t.erase(1, 1);
  // The set of allowed characters has no "e", so a number written like "1e-07" is refused even
  // when it is short enough.
  if (static_cast<int>(t.size()) > kValueFieldWidth ||
      t.find_first_not_of("0123456789.-") != std::string::npos)
    throw py::value_error(what + ": " + NumberText(v) + " does not fit a field of a .kyx file (" +
                          std::to_string(kValueFieldWidth) +
                          " characters, no exponent); save the problem as .json");
  return t;
}

// Works on its own copy of the text. The lambda takes an unsigned char because std::tolower is
// undefined for negative values, which a plain char can hold for bytes above 127.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

// The problem in a data file as the form saves it: 18 lines, each field's
// text, fields the case does not show blank.
void SaveKyx(const ProblemValue& v, const std::string& path) {
  using define::FieldSpec;
  using define::FormField;
  const kinematics::Problem& p = v.problem;
  // Tested before anything is opened, so a refused problem leaves an existing file as it was.
  if (p.positionCount() > 3)
    throw py::value_error(path + ": a .kyx file holds 3 body positions, this problem " +
                          std::to_string(p.positionCount()) + "; save it as .json");
  SharedState st;
  st.caseNumber = static_cast<int16>(p.caseNumber);
  // Every text field starts as blanks of its full width. The code below sets just those the case
  // uses, so the others are written blank, not empty.
  for (const define::FormFieldSpec& f : define::TextFields())
    f.text(st) = std::string(static_cast<std::size_t>(f.width), ' ');
  // Replaces a field's text and pads it with blanks to its width. The resize would also cut a
  // longer text without a word, which is why the numbers come through FieldText first.
  const auto set = [&st](FormField f, const std::string& text) {
    std::string& field = FieldSpec(f).text(st);
    field = text;
    field.resize(static_cast<std::size_t>(FieldSpec(f).width), ' ');
  };
  // columns, names and the values array in the loop run in parallel: x, y, angle. A change to the
  // order of one has to be made in all three.
  const int columns[3] = {kX, kY, kAngle};
  const char* names[3] = {" x", " y", " angle"};
  // Runs from 1 because BodyField and the messages number the positions that way; the poses array
  // is indexed with i - 1.
  for (int i = 1; i <= 3; ++i) {
    const kinematics::Pose& pose = p.poses[static_cast<unsigned>(i - 1)];
    const double values[3] = {pose.point.x, pose.point.y, pose.angleDeg};
    for (int c = 0; c < 3; ++c)
      set(define::BodyField(i, columns[c]),
          FieldText(values[c], "position " + std::to_string(i) + names[c]));
  }
  // A crank sets its two pivot fields, a slider its type and value. The fields of the other kind
  // keep the blanks given above.
  for (Hand h : {Hand::Left, Hand::Right}) {
    const kinematics::Side& s = p.side(h);
    const bool left = h == Hand::Left;
    const std::string hand = HandName(h);
    if (s.kind == SideKind::Crank) {
      set(left ? FormField::kLeftPivotX : FormField::kRightPivotX,
          FieldText(s.pivot.x, hand + " pivot x"));
      set(left ? FormField::kLeftPivotY : FormField::kRightPivotY,
          FieldText(s.pivot.y, hand + " pivot y"));
    } else {
      set(left ? FormField::kLeftSliderType : FormField::kRightSliderType,
          std::to_string(SliderTypeNumber(s.kind)));
      set(left ? FormField::kLeftSliderValue : FormField::kRightSliderValue,
          FieldText(s.value, hand + " slider value"));
    }
  }
  // The console's files: the same quoting and line ends as the form's
  // saves, through a temporary renamed into place.
  cli::UnattendedDisplay display(st);
  Console con(display);
  // From here ok carries the first failure along: once it is false no further record is written,
  // and one message at the end covers every cause.
  bool ok = con.OpenOutput(1, path);
  // The case number is the first record; the text fields follow, one record each, in the order
  // TextFields gives them.
  if (ok) ok = con.WriteRecord(1, {RecordItem{std::to_string(p.caseNumber)}});
  for (const define::FormFieldSpec& f : define::TextFields())
    if (ok) ok = con.WriteRecord(1, {RecordItem{f.text(st)}});
  // Close stands on the left of && so that it runs even after a failed write. With the operands
  // swapped, an error would leave the file open.
  ok = con.Close(1) && ok;
  if (!ok) throw py::value_error("cannot write " + path);
}

// JSON text written through a temporary beside the target, renamed into
// place only once all of it is written.
void SaveJson(const ProblemValue& v, const std::string& path) {
  // The same object to_json returns: the unit is added only when one is named, so a problem
  // without a unit has no "unit" key.
  nlohmann::json j = cli::ProblemJson(v.problem);
  if (!v.unit.empty()) j["unit"] = v.unit;
  const std::string text = j.dump(2) + "\n";
  const std::filesystem::path target(path);
  // The temporary lies in the target's own directory, since a rename can not be relied on across
  // file systems. The process number in its name keeps two processes saving the same file apart.
  const std::filesystem::path temp =
      target.parent_path() /
      (".kynex-" + std::to_string(::getpid()) + "-" + target.filename().string());
  bool ok = false;
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << text;
    // Closed before the stream is tested: text still in the buffer is written here, and a full
    // disk may show up only now.
    out.close();
    ok = static_cast<bool>(out);
  }
  std::error_code ec;
  // The form with an error code does not throw, so a failed rename reaches the caller as the same
  // ValueError as a failed write.
  if (ok) std::filesystem::rename(temp, target, ec);
  if (!ok || ec) {
    // Clears away the temporary after either failure. Its own result lands in ec and is not looked
    // at, as the error is thrown anyway.
    std::filesystem::remove(temp, ec);
    throw py::value_error("cannot write " + path);
  }
}

// os.fspath returns a str as it is and asks a pathlib.Path for its text. For an object that is no
// path it raises TypeError, which goes on to the caller.
std::string PathText(const py::object& path) {
  return py::str(py::module_::import("os").attr("fspath")(path));
}

// Written as the Python call that makes the side, such as "Slider(pin_x=2.5)", so that it can be
// pasted back. The empty text at the end is reached only by a value outside the four kinds.
std::string SideRepr(const kinematics::Side& s) {
  switch (s.kind) {
    case SideKind::Crank:
      return "Crank(pivot=(" + NumberText(s.pivot.x) + ", " + NumberText(s.pivot.y) + "))";
    case SideKind::GuideAngle:
      return "Slider(guide_angle=" + NumberText(s.value) + ")";
    case SideKind::PinX:
      return "Slider(pin_x=" + NumberText(s.value) + ")";
    case SideKind::PinY:
      return "Slider(pin_y=" + NumberText(s.value) + ")";
  }
  return "";
}

// Answers for one property of a slider: its value if the slider is of that kind, otherwise None. A
// Slider made in Python therefore shows a number in exactly one of guide_angle, pin_x and pin_y.
py::object Optional(const SliderValue& s, SideKind kind) {
  return s.kind == kind ? py::object(py::float_(s.value)) : py::none();
}

}  // namespace

// Crank, Slider and Problem get read-only properties and no setters, so a change means building a
// new object. Checks made in the constructors thus hold for the object's whole life.
void BindProblem(py::module_& m) {
  py::class_<CrankValue>(m, "Crank",
                         "A side with a link: a crank from a fixed pivot to a pin on the body.")
      .def(py::init([](const py::object& pivot) {
             const py::sequence xy = SequenceOf(pivot, 2, "pivot", "(x, y) is 2 numbers");
             return CrankValue{{Finite(NumberOf(xy[0], "pivot x"), "pivot x"),
                                Finite(NumberOf(xy[1], "pivot y"), "pivot y")}};
           }),
           py::kw_only(), py::arg("pivot"), "Crank(pivot=(x, y)): the crank's fixed pivot.")
      .def_property_readonly(
          "pivot", [](const CrankValue& c) { return std::make_pair(c.pivot.x, c.pivot.y); },
          "The fixed pivot (x, y).")
      .def("__eq__", [](const CrankValue& a, const CrankValue& b) { return a.pivot == b.pivot; })
      .def("__hash__",
           [](const CrankValue& c) { return py::hash(py::make_tuple(c.pivot.x, c.pivot.y)); })
      .def("__repr__", [](const CrankValue& c) {
        // The 0 fills the slider value, which SideRepr does not read for a crank.
        return SideRepr({SideKind::Crank, c.pivot, 0});
      });

  py::class_<SliderValue>(m, "Slider",
                          "A side with a slider: the body's pin runs on a straight guide.")
      .def(py::init(
               [](const py::object& guideAngle, const py::object& pinX, const py::object& pinY) {
                 // Each bool adds 0 or 1. Slider() gives 0 and Slider(pin_x=1, pin_y=2) gives 2,
                 // and both are refused with that count; an argument passed as None counts as not
                 // given.
                 const int given = !guideAngle.is_none() + !pinX.is_none() + !pinY.is_none();
                 if (given != 1)
                   throw py::value_error(
                       "a slider is given by one of guide_angle, pin_x or pin_y, not " +
                       std::to_string(given));
                 const auto value = [](const py::object& v, const char* what) {
                   return Finite(NumberOf(v, what), what);
                 };
                 if (!guideAngle.is_none())
                   return SliderValue{SideKind::GuideAngle, value(guideAngle, "guide_angle")};
                 if (!pinX.is_none()) return SliderValue{SideKind::PinX, value(pinX, "pin_x")};
                 // Needs no test of its own: exactly one argument was given, and the other two
                 // have been ruled out.
                 return SliderValue{SideKind::PinY, value(pinY, "pin_y")};
               }),
           py::kw_only(), py::arg("guide_angle") = py::none(), py::arg("pin_x") = py::none(),
           py::arg("pin_y") = py::none(),
           "Slider(guide_angle=degrees) | Slider(pin_x=x) | Slider(pin_y=y): the guide's\n"
           "direction, or the pin's x or y in position 1.")
      .def_property_readonly(
          "guide_angle", [](const SliderValue& s) { return Optional(s, SideKind::GuideAngle); },
          "The guide's angle in degrees, or None.")
      .def_property_readonly(
          "pin_x", [](const SliderValue& s) { return Optional(s, SideKind::PinX); },
          "The pin's x in position 1, or None.")
      .def_property_readonly(
          "pin_y", [](const SliderValue& s) { return Optional(s, SideKind::PinY); },
          "The pin's y in position 1, or None.")
      .def("__eq__", [](const SliderValue& a,
                        const SliderValue& b) { return a.kind == b.kind && a.value == b.value; })
      .def("__hash__",
           [](const SliderValue& s) {
             // Built from the same two members that __eq__ compares, so equal sliders have equal
             // hashes. With the kind in it, a guide angle of 5 and a pin x of 5 are not tied to
             // one hash.
             return py::hash(py::make_tuple(static_cast<int>(s.kind), s.value));
           })
      .def("__repr__", [](const SliderValue& s) {
        return SideRepr({s.kind, {}, s.value});
      });

  py::class_<ProblemValue>(m, "Problem",
                           "A problem of rigid-body guidance: three body positions and a side\n"
                           "of each kind; the case follows from the sides.")
      .def(py::init(&MakeProblem), py::kw_only(), py::arg("positions"), py::arg("left"),
           py::arg("right"), py::arg("unit") = "",
           "Problem(positions=[(x, y, angle_deg), ...], left=Crank(...) | Slider(...),\n"
           "right=..., unit=''): positions 1, 2, 3 (and up to 32 in all) of the body's\n"
           "reference point and angle in degrees.")
      .def_property_readonly(
          "case", [](const ProblemValue& v) { return v.problem.caseNumber; },
          "1 link-link-link, 2 link-link-slider, 3 slider-link-link, 4 slider-link-slider.")
      .def_property_readonly(
          "positions",
          [](const ProblemValue& v) {
            // A new list at each reading: appending to it in Python does not change the problem.
            py::list list;
            for (const kinematics::Pose& pose : v.problem.AllPoses())
              list.append(py::make_tuple(pose.point.x, pose.point.y, pose.angleDeg));
            return list;
          },
          "The body positions as (x, y, angle_deg).")
      .def_property_readonly(
          "left", [](const ProblemValue& v) { return SideObject(v.problem.left); },
          "The left side.")
      .def_property_readonly(
          "right", [](const ProblemValue& v) { return SideObject(v.problem.right); },
          "The right side.")
      .def_property_readonly(
          "unit", [](const ProblemValue& v) { return v.unit; },
          "The unit of the lengths, '' when none is named.")
      .def(
          "to_json",
          [](const ProblemValue& v) {
            nlohmann::json j = cli::ProblemJson(v.problem);
            if (!v.unit.empty()) j["unit"] = v.unit;
            return ToPython(j);
          },
          "The problem as `kynex solve --json` prints it under \"problem\".")
      .def(
          "save",
          [](const ProblemValue& v, const py::object& path) {
            const std::string p = PathText(path);
            // Only the copy used for the choice is lowered, so "Plan.JSON" is saved as JSON under
            // the name as given. A name without an extension gives an empty text and is refused.
            const std::string ext = Lower(std::filesystem::path(p).extension().string());
            if (ext == ".json") return SaveJson(v, p);
            if (ext == ".kyx") return SaveKyx(v, p);
            throw py::value_error(p + ": a problem is saved as a .kyx or a .json file");
          },
          py::arg("path"),
          "Writes the problem to a .kyx data file (as the form saves it) or a JSON\n"
          "problem file, chosen by the name's extension.")
      .def("__eq__",
           [](const ProblemValue& a, const ProblemValue& b) {
             // The texts of the sides are left out: they serve messages, and two problems with the
             // same numbers are equal whatever their texts. As no __hash__ is defined beside this,
             // pybind11 makes a Problem unhashable.
             return a.problem.caseNumber == b.problem.caseNumber &&
                    a.problem.AllPoses() == b.problem.AllPoses() &&
                    a.problem.left == b.problem.left && a.problem.right == b.problem.right &&
                    a.unit == b.unit;
           })
      .def("__repr__", [](const ProblemValue& v) {
        std::string s = "Problem(positions=[";
        bool first = true;
        for (const kinematics::Pose& pose : v.problem.AllPoses()) {
          s += (first ? "(" : ", (") + NumberText(pose.point.x) + ", " + NumberText(pose.point.y) +
               ", " + NumberText(pose.angleDeg) + ")";
          first = false;
        }
        s += "], left=" + SideRepr(v.problem.left) + ", right=" + SideRepr(v.problem.right);
        // Python's own repr quotes the unit, so a quote or a backslash in it is escaped and the
        // whole stays a valid expression.
        if (!v.unit.empty()) s += ", unit=" + std::string(py::repr(py::str(v.unit)));
        return s + ")";
      });

  m.def(
      "load",
      [](const py::object& path) {
        const std::string p = PathText(path);
        std::string why;
        // Two steps can refuse the file, loading it and turning its fields into numbers. Each puts
        // its reason in why, which becomes the ValueError's text.
        const std::optional<cli::LoadedProblem> loaded = cli::LoadProblem(p, why);
        if (!loaded) throw py::value_error(why);
        ProblemValue v;
        if (!cli::TypedProblem(*loaded, v.problem, why)) throw py::value_error(why);
        // The texts come from the loaded record, not from NumberText as in SideOf, so messages can
        // quote a value as the record has it.
        v.leftTexts = cli::TextsOf(loaded->record, Hand::Left);
        v.rightTexts = cli::TextsOf(loaded->record, Hand::Right);
        return v;
      },
      py::arg("path"),
      "Reads a problem file as `kynex solve` reads it; ValueError with the command\n"
      "line's message when it can not be used.");
}

}  // namespace kynex::python
