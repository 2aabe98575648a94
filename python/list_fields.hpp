// The lists of a project as live views (list_fields.cpp).
#pragma once

#include "bindings.hpp"

namespace quvex::python {

// The view classes Methods, TzDepths, CptPoints and SectionAreas.
void bindListFields(pybind11::module_& m);

// A live view of each list of `p`.
pybind11::object methodsView(const ProjectPtr& p);
pybind11::object tzDepthsView(const ProjectPtr& p);
pybind11::object cptView(const ProjectPtr& p);
pybind11::object sectionView(const ProjectPtr& p);

// Each list replaced from any iterable (a view of it too), every item checked;
// BadValue naming the item, the project unchanged, otherwise.
void setMethodList(Project& p, const pybind11::handle& items);
void setTzDepthList(Project& p, const pybind11::handle& items);
void setCptList(Project& p, const pybind11::handle& items);
void setSectionList(Project& p, const pybind11::handle& items);

// A method's number from any of its names or its number; BadValue naming
// `field` otherwise.
int methodOfItem(const pybind11::handle& item, const std::string& field);

} // namespace quvex::python
