// A project's values as a plain Python tuple, for pickling and comparing: each
// value held exactly, in memory as it is, whether complete or not.
#pragma once

#include "project_model.hpp"

#include <pybind11/pybind11.h>

namespace quvex::python {

// Every value of the project. With `withFiles` also the names of the files it
// was read from or written to (pickled, but not compared).
pybind11::tuple projectState(const Project& project, bool withFiles);

// The project of a state made by projectState(…, true); ValueError for a
// tuple that is not one.
Project projectFromState(const pybind11::tuple& state);

// The values of one layer, compared by Layer.__eq__.
pybind11::tuple layerState(const Layer& layer);

} // namespace quvex::python
