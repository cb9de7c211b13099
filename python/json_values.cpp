// The command line's JSON as Python values, so that the module's answers
// carry exactly the names `kynex solve --json` prints.
#include <charconv>
#include <cmath>
#include <map>
#include <mutex>

#include "python/bindings.h"

namespace kynex::python {

// The shortest form of a double takes at most 24 characters, so the buffer always suffices;
// to_chars ignores the locale.
std::string NumberText(double v) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

double NumberOf(py::handle value, const std::string& what) {
  // Complex numbers pass PyNumber_Check but have no double value, so they are refused separately.
  // A bool passes, as Python counts it among the integers.
  if (!PyNumber_Check(value.ptr()) || PyComplex_Check(value.ptr()))
    throw py::type_error(what + ": a number, not " +
                         std::string(py::str(py::type::handle_of(value).attr("__name__"))));
  const double v = PyFloat_AsDouble(value.ptr());
  // -1 is also a valid result, so only a pending Python error marks a failure, such as an integer
  // too large for a double; that error goes on to the caller unchanged.
  if (v == -1 && PyErr_Occurred()) throw py::error_already_set();
  return v;
}

std::string WholeNumberText(py::handle value, const std::string& what) {
  // Accepts only values with __index__, so 3.0 is refused rather than converted. The result is a
  // new reference, which the steal below takes over.
  PyObject* index = PyNumber_Index(value.ptr());
  if (index == nullptr) {
    // Python's own error is dropped because the type_error naming the value replaces it.
    PyErr_Clear();
    throw py::type_error(what + ": a whole number, not " +
                         std::string(py::str(py::type::handle_of(value).attr("__name__"))));
  }
  return py::str(py::reinterpret_steal<py::object>(index));
}

py::sequence SequenceOf(py::handle value, std::size_t size, const std::string& what,
                        const std::string& shape) {
  // Texts and bytes satisfy the sequence protocol too, so they must be ruled out by name.
  if (!py::isinstance<py::sequence>(value) || py::isinstance<py::str>(value) ||
      py::isinstance<py::bytes>(value))
    throw py::type_error(what + ": " + shape + ", not " +
                         std::string(py::str(py::type::handle_of(value).attr("__name__"))));
  py::sequence seq = py::reinterpret_borrow<py::sequence>(value);
  // A size of 0 accepts a sequence of any length.
  if (size != 0 && py::len(seq) != size)
    throw py::value_error(what + ": " + shape + ", not " + std::to_string(py::len(seq)) +
                          (py::len(seq) == 1 ? " item" : " items"));
  return seq;
}

py::object RecordClass(const char* name) {
  // Looked up once per name: the classes live as long as the interpreter,
  // so the handles are kept without a reference to give back at exit.
  static std::mutex lock;
  static std::map<std::string, py::handle, std::less<>> classes;
  const std::lock_guard<std::mutex> held(lock);
  auto it = classes.find(name);
  // When the import or the attribute lookup throws, nothing has been stored yet, so a later call
  // tries again. The release hands the class's reference to the map.
  if (it == classes.end())
    it = classes
             .emplace(name, py::object(py::module_::import("kynex._records").attr(name)).release())
             .first;
  // Borrowing adds a reference for the caller and leaves the map's own in place.
  return py::reinterpret_borrow<py::object>(it->second);
}

namespace {

// Recursion passes plain in both places, so only an outermost object gets the class in record; the
// objects inside an outermost array are plain records.
py::object Convert(const nlohmann::json& j, const py::object& record, const py::object& plain) {
  using nlohmann::json;
  switch (j.type()) {
    case json::value_t::null:
    case json::value_t::discarded:
      return py::none();
    case json::value_t::boolean:
      return py::bool_(j.get<bool>());
    case json::value_t::number_integer:
      return py::int_(j.get<std::int64_t>());
    // Kept apart from the signed case so that values above the int64 range, such as
    // 18446744073709551615, stay positive.
    case json::value_t::number_unsigned:
      return py::int_(j.get<std::uint64_t>());
    case json::value_t::number_float: {
      // The JSON text has no NaN: it prints null.
      const double v = j.get<double>();
      return std::isnan(v) ? py::none() : py::object(py::float_(v));
    }
    case json::value_t::string:
      return py::str(j.get_ref<const std::string&>());
    case json::value_t::array:
    case json::value_t::binary: {
      py::list list;
      for (const json& item : j) list.append(Convert(item, plain, plain));
      return list;
    }
    case json::value_t::object: {
      py::dict dict;
      for (auto it = j.begin(); it != j.end(); ++it)
        dict[py::str(it.key())] = Convert(it.value(), plain, plain);
      return record(std::move(dict));
    }
  }
  return py::none();
}

}  // namespace

py::object ToPython(const nlohmann::json& j, const char* record) {
  const py::object plain = RecordClass("Record");
  // Comparing through string_view tests the characters, not the pointers; the default name reuses
  // the class already looked up.
  return Convert(j, std::string_view(record) == "Record" ? plain : RecordClass(record), plain);
}

}  // namespace kynex::python
