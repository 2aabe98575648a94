// Live sequence views of a project's lists (methods, extra t-z depths, CPT
// points, cross-section rows): every change made through a view is a change of
// the project, checked as a whole assignment of the list is.
#pragma once

#include "bindings.hpp"

#include <functional>

namespace quvex::python {

// What a view needs from its list: read it whole, and replace it whole after
// checking every item (BadValue naming the field otherwise, leaving the
// project as it was).
struct SequenceKind {
    std::function<pybind11::list(const Project&)> get;
    std::function<void(Project&, const pybind11::handle&)> set;
    // The item as the list holds it (a method's name for any of its names);
    // used to find an item. Identity when empty.
    std::function<pybind11::object(const pybind11::handle&)> canonical;
};

template <int Tag> struct SequenceView { ProjectPtr p; };

// Binds the view class `name` with the list protocol: len, indexing and
// slicing, iteration, `in`, ==, append, insert, extend, remove, pop, clear,
// index, count and +=.
template <int Tag>
void bindSequence(pybind11::module_& m, const char* name, const char* doc,
                  const SequenceKind& kind);

// Tags of the views.
enum : int { kMethodsView, kTzDepthsView, kCptView, kSectionView };

} // namespace quvex::python
