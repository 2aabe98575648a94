// The pieces of the `quvex` Python module, bound in module.cpp.
#pragma once

#include "project_model.hpp"

#include <pybind11/pybind11.h>

#include <memory>

namespace quvex::python {

using ProjectPtr = std::shared_ptr<Project>;

// The Project class with its pile, options and layer views.
void bindProject(pybind11::module_& m);

// Method number 1-9 of a name as the results give it ("API RP-2A") or as
// engineers write it ("API", "Lambda", "MTD"), any case; ValueError naming
// `field` otherwise.
int methodNumber(const std::string& name, const std::string& field);

} // namespace quvex::python
