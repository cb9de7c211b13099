// The extension kynex._kynex; the package kynex re-exports it.
#include <pybind11/pybind11.h>

#include "python/bindings.h"

PYBIND11_MODULE(_kynex, m) {
  m.doc() = "Kynex's core: synthesis of planar four-bar linkages by rigid-body guidance.";
  kynex::python::BindProblem(m);
  kynex::python::BindSolve(m);
  kynex::python::BindMap(m);
  kynex::python::BindSearch(m);
}
