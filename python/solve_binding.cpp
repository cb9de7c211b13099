// kynex.solve, its solutions and their motion over the travel.
#include <cctype>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <optional>
#include <vector>

#include <pybind11/numpy.h>

#include "cli/dxf_writer.h"
#include "cli/export_file.h"
#include "cli/plot_command.h"
#include "cli/positions_solve.h"
#include "cli/solve_output.h"
#include "kinematics/check_motion.h"
#include "kinematics/motion_samples.h"
#include "kinematics/solve_side.h"
#include "python/bindings.h"

namespace kynex::python {

namespace {

// No solution: the command line's reason, as a ValueError of its own kind.
struct SolveFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The most samples a travel is cut into.
constexpr int kMaxSamples = 10'000'000;

// One linkage of a problem; what it prints is made from the command line's
// JSON the first time it is asked for.
struct SolutionValue {
  // Copies, not references: a solution stays usable after the Problem it came from is gone.
  kinematics::Problem problem;
  kinematics::Linkage linkage;
  std::string unit;
  std::optional<nlohmann::json> json;  // the solution as the command line prints it, once made
  py::dict parts;                      // its parts as Python records, once asked for

  // Builds the JSON once and returns a reference to the stored copy, valid as long as this
  // solution. It is not const for that reason, and the Python getters that lead here take the
  // solution by plain reference.
  const nlohmann::json& Json() {
    if (!json) json = cli::SolutionJson(problem, linkage);
    return *json;
  }
  // The check on its own is what a loop over many problems asks for: made
  // by the same builder, without the rest of the solution.
  nlohmann::json PartJson(std::string_view key) {
    // Any other key needs the full JSON, and a check is simply read from it when it has already
    // been made.
    if (key != "check" || json) return Json().at(key);
    // With more than three positions the short way is not taken: the check then comes from the
    // stored JSON, which SolveMore has put in place.
    if (problem.positionCount() > 3) return Json().at(key);
    return cli::SolutionCheckJson(linkage);
  }
  // Each part is converted once and kept under its key, so reading s.left twice gives the same
  // Python object.
  py::object Part(const char* key, const char* cls) {
    // A py::dict that has been moved from holds no object at all, so one is made before it is
    // used.
    if (!parts) parts = py::dict();
    const py::str name(key);
    // Tests whether the key is there, not what it holds: a check that is None is kept as well and
    // not made again.
    if (!parts.contains(name)) parts[name] = ToPython(PartJson(key), cls);
    return parts[name];
  }
};

// More than three positions: every linkage `kynex solve` gives them, each
// with the JSON it prints for it.
py::list SolveMore(const ProblemValue& v) {
  // The empty text stands where the command line has its file name, which is why a failure can
  // begin with ": ".
  cli::PositionsSolutions found = cli::SolvePositions(v.problem, "", false);
  found.unit = v.unit;
  if (found.count == 0) {
    // Named without a file: the problem is Python's.
    std::string why = found.failure;
    if (why.rfind(": ", 0) == 0) why.erase(0, 2);
    throw SolveFailure(why);
  }
  // Printed once for the whole set. Entry i of the JSON belongs to solutions[i], and the loop
  // relies on both having the same order.
  const nlohmann::json printed = cli::PositionsJson(found).at("solutions");
  py::list out(found.size());
  for (std::size_t i = 0; i < found.size(); ++i)
    out[i] =
        py::cast(SolutionValue{v.problem, found.solutions[i].linkage, v.unit, printed.at(i), {}});
  return out;
}

// Solves three positions here and passes more on to SolveMore. These solutions start without JSON,
// so a loop that reads only the check never pays for the rest.
py::list Solve(const ProblemValue& v) {
  if (v.problem.positionCount() > 3) return SolveMore(v);
  const kinematics::ProblemResult result = kinematics::SolveProblem(v.problem);
  // The texts of both sides go along so that the reason can quote their values. For a problem from
  // kynex.load they are those of the file's record.
  if (result.status != kinematics::SynthesisStatus::Solved)
    throw SolveFailure(cli::ProblemFailure(v.problem, result, v.leftTexts, v.rightTexts));
  py::list out(result.count);
  for (int i = 0; i < result.count; ++i)
    out[static_cast<std::size_t>(i)] = py::cast(
        SolutionValue{v.problem, result.linkages[static_cast<unsigned>(i)], v.unit, {}, {}});
  return out;
}

// Lets a shape be written in braces, as in Array<double>({rows, 2}). The memory is not cleared, so
// each element has to be written before the array is handed out.
template <typename T>
py::array_t<T> Array(std::initializer_list<py::ssize_t> shape) {
  return py::array_t<T>(std::vector<py::ssize_t>(shape));
}

py::object Positions(const SolutionValue& s, int n) {
  // Checked before anything is allocated, because both the samples and the arrays grow with n.
  if (n < 1 || n > kMaxSamples)
    throw py::value_error("n: " + std::to_string(n) + " is not from 1 to " +
                          std::to_string(kMaxSamples));
  const kinematics::Hand driver = kinematics::DefaultDriver(s.linkage);
  // With more than three positions the spans are worked out from all poses of the problem;
  // otherwise the linkage alone is enough.
  const std::optional<kinematics::MotionSpans> spans =
      s.problem.positionCount() > 3 ? kinematics::SpansOf(s.linkage, s.problem.AllPoses(), driver)
                                    : kinematics::SpansOf(s.linkage, driver);
  // No spans means there is no travel to sample, and everything below reads them through the
  // pointer.
  if (!spans) throw py::value_error("the connecting link has no length: the linkage does not move");
  // Its size tells SampleMotion how many samples to make, so it is set to n beforehand.
  std::vector<kinematics::MotionSample> samples(static_cast<std::size_t>(n));
  kinematics::SampleMotion(s.linkage, driver, spans->travel, spans->mode, samples);

  const py::ssize_t rows = n;
  auto value = Array<double>({rows}), driven = Array<double>({rows});
  auto transmission = Array<double>({rows});
  auto closes = Array<bool>({rows});
  auto leftGround = Array<double>({rows, 2}), rightGround = Array<double>({rows, 2});
  auto leftPin = Array<double>({rows, 2}), rightPin = Array<double>({rows, 2});
  auto body = Array<double>({rows, 3});
  // Views without bounds checks, for speed over many rows. The index k stays below rows, and the
  // columns are written out by hand, so they have to fit the shapes given above.
  auto v = value.mutable_unchecked<1>(), dv = driven.mutable_unchecked<1>();
  auto tr = transmission.mutable_unchecked<1>();
  auto c = closes.mutable_unchecked<1>();
  auto lg = leftGround.mutable_unchecked<2>(), rg = rightGround.mutable_unchecked<2>();
  auto lp = leftPin.mutable_unchecked<2>(), rp = rightPin.mutable_unchecked<2>();
  auto b = body.mutable_unchecked<2>();
  const auto put = [](auto& a, py::ssize_t k, kinematics::Point p) {
    a(k, 0) = p.x;
    a(k, 1) = p.y;
  };
  // Used only for cranks, where pi / 2 becomes 90. A slider's value is a length, and this factor
  // would spoil it.
  const auto angle = [](double radians) { return radians * 180 / std::numbers::pi; };
  // The driven side is whichever the driver is not; its kind decides once, before the loop,
  // whether its values are converted.
  const bool drivenSlides = kinematics::IsSlider(
      s.linkage
          .side(driver == kinematics::Hand::Left ? kinematics::Hand::Right : kinematics::Hand::Left)
          .kind);
  for (py::ssize_t k = 0; k < rows; ++k) {
    const kinematics::MotionSample& t = samples[static_cast<std::size_t>(k)];
    v(k) = spans->driverSlides ? t.driverValue : angle(t.driverValue);
    dv(k) = drivenSlides ? t.drivenValue : angle(t.drivenValue);
    tr(k) = t.transmissionDeg;
    // Rows that do not close are kept, not skipped, so row k is sample k in every array. Callers
    // use this column to pick the valid ones.
    c(k) = t.closes;
    put(lg, k, t.joints.leftGround);
    put(rg, k, t.joints.rightGround);
    put(lp, k, t.joints.leftPin);
    put(rp, k, t.joints.rightPin);
    b(k, 0) = t.body.point.x;
    b(k, 1) = t.body.point.y;
    b(k, 2) = t.body.angleDeg;
  }
  // The keys are the names the Travel record is made from, so renaming one changes what Python
  // code sees.
  py::dict d;
  d["driver"] = kinematics::HandWord(driver);
  d["driverSlides"] = spans->driverSlides;
  d["mode"] = spans->mode;
  d["value"] = value;
  d["closes"] = closes;
  d["leftGround"] = leftGround;
  d["rightGround"] = rightGround;
  d["leftPin"] = leftPin;
  d["rightPin"] = rightPin;
  d["body"] = body;
  d["transmissionAngle"] = transmission;
  d["drivenValue"] = driven;
  return RecordClass("Travel")(d);
}

std::string PathText(const py::object& path) {
  return py::str(py::module_::import("os").attr("fspath")(path));
}

// Keeps the dot and lowers the letters: "Motion.SVG" gives ".svg", and a name without an extension
// gives an empty text. The inner cast to unsigned char is needed because std::tolower is undefined
// for negative values.
std::string Extension(const std::string& path) {
  std::string ext = std::filesystem::path(path).extension().string();
  for (char& ch : ext) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return ext;
}

void Plot(const SolutionValue& s, const py::object& where, const std::string& title) {
  const std::string path = PathText(where);
  const std::string ext = Extension(path);
  // Refused before anything is drawn or written. After this test a name that is not .svg must be
  // .png, which is what the last argument of WritePlots relies on.
  if (ext != ".svg" && ext != ".png")
    throw py::value_error(path + ": the plots are written as a .svg or a .png file");
  if (!cli::WritePlots(s.linkage, title, s.unit, path, ext == ".svg"))
    throw py::value_error("cannot write " + path);
}

void Dxf(const SolutionValue& s, const py::object& where) {
  const std::string path = PathText(where);
  const std::string dxf = cli::LinkageDxf(s.linkage, s.unit);
  // An empty drawing counts as a failure. The || stops there, so nothing is written over an
  // existing file in that case.
  if (dxf.empty() || !cli::WriteWholeFile(path, dxf)) throw py::value_error("cannot write " + path);
}

}  // namespace

// Sets up the exception first, then the Solution class, then the function that makes its objects.
void BindSolve(py::module_& m) {
  // From here on pybind11 turns a SolveFailure thrown in C++ into SolveError. With ValueError as
  // its base, callers that catch ValueError for bad arguments catch it too.
  py::register_exception<SolveFailure>(m, "SolveError", PyExc_ValueError);
  m.attr("SolveError").attr("__doc__") =
      "A side of the problem has no solution: singular, no real root or\n"
      "ill-conditioned, said as the command line says it.";

  py::class_<SolutionValue>(m, "Solution",
                            "One linkage of a problem, with the names `kynex solve --json`\n"
                            "prints for it.")
      .def_property_readonly(
          "left", [](SolutionValue& s) { return s.Part("left", "SolvedSide"); },
          "The left side: kind, pins, and pivot, length, angles (a crank) or guideAngle.")
      .def_property_readonly(
          "right", [](SolutionValue& s) { return s.Part("right", "SolvedSide"); },
          "The right side, the same way.")
      .def_property_readonly(
          "coupler", [](SolutionValue& s) { return s.Part("coupler", "Coupler"); },
          "The connecting link: length and angles.")
      .def_property_readonly(
          "check", [](SolutionValue& s) { return s.Part("check", "Check"); },
          "The linkage check (verdict, modes, order, jam, transmission angles,\n"
          "linkageClass, ...), or None when the connecting link has no length.")
      .def_property_readonly(
          "case", [](const SolutionValue& s) { return s.linkage.caseNumber; }, "The case, 1 to 4.")
      .def(
          "to_json", [](SolutionValue& s) { return ToPython(s.Json()); },
          "The solution exactly as `kynex solve --json` prints it among \"solutions\".")
      .def("positions", &Positions, py::arg("n") = 360,
           "The linkage at n evenly spaced driver values over its travel, from the\n"
           "first body position the driver reaches to the last, in the assembly\n"
           "mode it starts in: a Travel of numpy arrays, one row per sample --\n"
           "value (n,) the crank angle in degrees or the slider's travel, closes\n"
           "(n,) bool, leftGround, rightGround, leftPin, rightPin (n, 2) and body\n"
           "(n, 3) x, y, angle in degrees (running on past a half turn),\n"
           "transmissionAngle (n,) degrees and drivenValue (n,) the driven crank's\n"
           "angle in degrees or the driven slider's travel; rows where the loop\n"
           "does not close hold NaN for the driven pin, the body and both angles.")
      .def("plot", &Plot, py::arg("path"), py::arg("title") = "",
           "Writes the plots of the motion as `kynex plot` draws them: the transmission\n"
           "angle and the driven side against the driver over the travel, and the\n"
           "linkage in its three positions with the body point's path; SVG or PNG by\n"
           "the name's extension, the title on its first row.")
      .def("dxf", &Dxf, py::arg("path"),
           "Writes the linkage as a CAD drawing, as `kynex animate --dxf` does: each\n"
           "position on a layer of its own, the pivots on GROUND, the body point's path\n"
           "on BODY-PATH, in the problem's unit.")
      .def("__repr__", [](SolutionValue& s) {
        // Converts the whole solution, so printing one also makes and keeps its JSON.
        return "<kynex.Solution case " + std::to_string(s.linkage.caseNumber) + ": " +
               std::string(py::repr(ToPython(s.Json()))) + ">";
      });

  m.def("solve", &Solve, py::arg("problem"),
        "Every linkage of the problem, numbered as `kynex solve` numbers them;\n"
        "kynex.SolveError (a ValueError) with the command line's reason when a\n"
        "side has no solution.");
}

}  // namespace kynex::python
