// The pieces of the Python module kynex: each binds one part of the core and
// the command line's computations, with the command line's names and
// messages.
#pragma once

#include <mutex>
#include <string>

#include <pybind11/pybind11.h>
#include <nlohmann/json.hpp>

#include "cli/solutions.h"
#include "kinematics/types.h"
#include "map/worker_pool.h"

namespace kynex::python {

namespace py = pybind11;

// A problem as Python holds it: the core's problem, its unit, and its sides'
// values as text for the messages that name them (as typed in a file, or
// the shortest text of each number).
struct ProblemValue {
  kinematics::Problem problem;
  std::string unit;
  cli::SideTexts leftTexts, rightTexts;
};

// The shortest text that reads back as the same number.
std::string NumberText(double v);

// A Python number as a double; TypeError naming `what` for anything else
// (a text is no number here).
double NumberOf(py::handle value, const std::string& what);
// A whole number's text; TypeError for anything else.
std::string WholeNumberText(py::handle value, const std::string& what);
// A sequence (not a text) of `size` items; TypeError when it is no
// sequence, ValueError naming `shape` when it has another size.
py::sequence SequenceOf(py::handle value, std::size_t size, const std::string& what,
                        const std::string& shape);

// A JSON value of the command line's output as Python values: objects as
// records (dicts whose keys are attributes too) of class `record` (the
// top level; nested objects are plain records), NaN as None.
py::object ToPython(const nlohmann::json& j, const char* record = "Record");
// A record class of kynex._records.
py::object RecordClass(const char* name);

// The threads of every map and search, one of them at a time (under the
// lock), started at the first.
map::WorkerPool& SharedPool();
std::mutex& SharedPoolLock();

void BindProblem(py::module_& m);
void BindSolve(py::module_& m);
void BindMap(py::module_& m);
void BindSearch(py::module_& m);

}  // namespace kynex::python
