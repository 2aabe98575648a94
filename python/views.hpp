// The views of a project's parts the Python classes wrap: each holds the
// project, so a change through it is a change of the project.
#pragma once

#include "bindings.hpp"

#include <string>

namespace quvex::python {

struct PileView {
    ProjectPtr p;
};
struct OptionsView {
    ProjectPtr p;
};
struct LayerView {
    ProjectPtr p;
    std::size_t index;
    Layer& layer() const {
        if (index >= p->layers.size()) throw pybind11::index_error("the layer no longer exists");
        return p->layers[index];
    }
    std::string field(const char* name) const {
        return "layers[" + std::to_string(index) + "]." + name;
    }
};
struct LayersView {
    ProjectPtr p;
};

// A soil type by name ("sand", "clay", "silt") or code 1-3; BadValue naming
// `field` otherwise.
int soilTypeOf(const pybind11::handle& value, const std::string& field);

// Sets the layer values given by name (friction_angle=32, ...), each checked.
void applyLayerValues(LayerView& v, const pybind11::kwargs& values);

// The state of a layer compared by ==.
bool sameLayer(const Layer& a, const Layer& b);

// The Layers class.
void bindLayers(pybind11::module_& m);

} // namespace quvex::python
