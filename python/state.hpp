// A project's values as a plain Python tuple, for pickling and comparing: each
// value held exactly, in memory as it is, whether complete or not.
#pragma once

#include "project_model.hpp"

#include <pybind11/pybind11.h>

namespace quvex::python {

// Every value of the project. With `withFiles` also the names of the files it
// was read from or written to (pickled, but not compared).
pybind11::tuple projectState(const Project& project, bool withFiles);

// The values two projects are compared by: the state without the files, the
// CPT data window's reading settings and switched-off t-z depths.
pybind11::tuple comparedState(const Project& project);

// The project of a state made by projectState(…, true); ValueError for a
// tuple that is not one.
Project projectFromState(const pybind11::tuple& state);

// The values of one layer, compared by Layer.__eq__.
pybind11::tuple layerState(const Layer& layer);

} // namespace quvex::python
