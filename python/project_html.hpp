// A project as an HTML table for Jupyter (Project._repr_html_).
#pragma once

#include <pybind11/pybind11.h>

#include <string>

namespace quvex::python {

// Text as it stands in HTML: <, >, & and " escaped.
std::string htmlEscaped(const std::string& text);

// The pile, the methods and the layer table of a quvex.Project, with units.
std::string projectHtml(const pybind11::object& project);

} // namespace quvex::python
