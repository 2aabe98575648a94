// The pieces of the `quvex` Python module, bound in module.cpp.
#pragma once

#include "project_model.hpp"

#include <pybind11/pybind11.h>

#include <memory>

namespace quvex::python {

using ProjectPtr = std::shared_ptr<Project>;

// The Project class with its pile, options and layer views.
void bindProject(pybind11::module_& m);

// The site-data functions: read_sounding and suggest_layers.
void bindSiteData(pybind11::module_& m);

// Replaces the project's layers by the rows of a DataFrame (or a list of
// dicts) as suggest_layers gives them, in the project's units; Ko of sand
// and silt follows the pile's end. Nothing changes when a row is refused.
void replaceLayers(Project& p, const pybind11::handle& layers);

// Method number 1-9 of a name as the results give it ("API RP-2A") or as
// engineers write it ("API", "Lambda", "MTD"), any case; ValueError naming
// `field` otherwise.
int methodNumber(const std::string& name, const std::string& field);

} // namespace quvex::python
