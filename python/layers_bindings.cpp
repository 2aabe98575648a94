// The soil layers of a project as a live list: indexing and slicing, insert
// between neighbours, delete, compare.
#include "bindings.hpp"
#include "views.hpp"

#include "values.hpp"

#include <algorithm>
#include <vector>

namespace quvex::python {
namespace {

// Positions of `at` (an index or a slice) in a list of `n` items.
std::vector<std::size_t> positions(const py::object& at, std::size_t n) {
    std::vector<std::size_t> out;
    if (py::isinstance<py::slice>(at)) {
        std::size_t start = 0, stop = 0, step = 0, length = 0;
        if (!at.cast<py::slice>().compute(n, &start, &stop, &step, &length))
            throw py::error_already_set();
        for (std::size_t i = 0; i < length; ++i)
            out.push_back(start + i * step);
        return out;
    }
    long long i = at.cast<long long>();
    if (i < 0) i += static_cast<long long>(n);
    if (i < 0 || i >= static_cast<long long>(n)) throw py::index_error("layer index out of range");
    out.push_back(static_cast<std::size_t>(i));
    return out;
}

// A new project's layer without a bottom, which the first layer added fills.
bool soilNotGiven(const Project& p) {
    return p.layers.size() == 1 && p.layers[0].bottom == 0;
}

LayerView addLayer(LayersView& l, std::size_t at, const py::handle& soilType,
                   const py::handle& bottom, const py::kwargs& values) {
    const bool fill = soilNotGiven(*l.p);
    if (!fill && l.p->layers.size() >= static_cast<std::size_t>(kMaxLayers))
        refuse("layers", "at most " + std::to_string(kMaxLayers) + " layers");
    if (fill) at = 0;
    at = std::min(at, fill ? 0 : l.p->layers.size());
    const std::string field = "layers[" + std::to_string(at) + "]";
    Layer layer;
    layer.soilType = soilTypeOf(soilType, field + ".soil_type");
    layer.bottom = checked(toDouble(bottom, field + ".bottom"), Rule::Positive, field + ".bottom");
    const double top = fill || at == 0 ? 0.0 : l.p->layers[at - 1].bottom;
    if (!(layer.bottom > top))
        refuse(field + ".bottom",
               number(layer.bottom) + " is not below the layer's top " + number(top));
    if (!fill && at < l.p->layers.size() && !(layer.bottom < l.p->layers[at].bottom))
        refuse(field + ".bottom", number(layer.bottom) + " is not above the bottom " +
                                      number(l.p->layers[at].bottom) + " of the layer below");
    const std::vector<Layer> before = l.p->layers;
    if (fill)
        l.p->layers[0] = layer;
    else
        l.p->layers.insert(l.p->layers.begin() + static_cast<long>(at), layer);
    LayerView v{l.p, at};
    try {
        applyLayerValues(v, values);
    } catch (...) {
        l.p->layers = before;
        throw;
    }
    return v;
}

} // namespace

void bindLayers(py::module_& m) {
    py::class_<LayersView> list(
        m, "Layers",
        "The soil layers from the ground surface down, a live list of the project: len, "
        "indexing and slicing, iteration, del, append, insert, ==. A new project's single layer "
        "without a bottom is the one the first append or insert gives.");
    list.def("__len__", [](const LayersView& l) { return l.p->layers.size(); });
    list.def("__getitem__", [](const LayersView& l, const py::object& at) -> py::object {
        const std::vector<std::size_t> where = positions(at, l.p->layers.size());
        if (!py::isinstance<py::slice>(at)) return py::cast(LayerView{l.p, where[0]});
        py::list out;
        for (std::size_t i : where)
            out.append(LayerView{l.p, i});
        return out;
    });
    list.def("__delitem__", [](LayersView& l, const py::object& at) {
        std::vector<std::size_t> where = positions(at, l.p->layers.size());
        std::sort(where.begin(), where.end());
        if (where.size() >= l.p->layers.size())
            refuse("layers", "a project keeps at least one layer");
        for (auto i = where.rbegin(); i != where.rend(); ++i)
            l.p->layers.erase(l.p->layers.begin() + static_cast<long>(*i));
    });
    list.def(
        "append",
        [](LayersView& l, const py::handle& soilType, const py::handle& bottom,
           const py::kwargs& values) {
            return addLayer(l, l.p->layers.size(), soilType, bottom, values);
        },
        py::arg("soil_type"), py::arg("bottom"),
        signed_("append(self, soil_type, bottom, **values)",
                "append(soil_type: str | int, bottom: float, **values: float | tuple[float, "
                "float]) -> Layer",
                "Adds a layer below the others: soil_type \"sand\", \"clay\" or \"silt\", the "
                "depth of its bottom (ft or m, below the last bottom), and any layer values by "
                "name, e.g. friction_angle=32 or undrained_strength=(500, 900).")
            .c_str());
    list.def(
        "insert",
        [](LayersView& l, long long index, const py::handle& soilType, const py::handle& bottom,
           const py::kwargs& values) {
            const long long n = static_cast<long long>(l.p->layers.size());
            if (index < 0) index = std::max(0LL, index + n);
            return addLayer(l, static_cast<std::size_t>(std::min(index, n)), soilType, bottom,
                            values);
        },
        py::arg("index"), py::arg("soil_type"), py::arg("bottom"),
        signed_(
            "insert(self, index, soil_type, bottom, **values)",
            "insert(index: int, soil_type: str | int, bottom: float, **values: float | "
            "tuple[float, float]) -> Layer",
            "Inserts a layer before position `index`: it ends at `bottom` (ft or m), between the "
            "bottom of the layer above and that of the layer it is put before, which then starts "
            "at `bottom`.")
            .c_str());
    list.def(
        "replace", [](LayersView& l, const py::handle& layers) { replaceLayers(*l.p, layers); },
        py::arg("layers"),
        signed_("replace(self, layers)", "replace(layers: pandas.DataFrame) -> None",
                "Replaces every layer by the rows of a DataFrame as quvex.suggest_layers gives "
                "them (in the project's units); Ko of sand and silt is 0.8 for an open-ended "
                "pile, 1.0 for a closed one.")
            .c_str());
    list.def(
        "clear_below",
        [](LayersView& l, std::size_t keep) {
            if (keep < 1) refuse("layers", "a project keeps at least one layer");
            if (keep < l.p->layers.size()) l.p->layers.resize(keep);
        },
        py::arg("keep"),
        signed_("clear_below(self, keep)", "clear_below(keep: int) -> None",
                "Keeps the first `keep` layers.")
            .c_str());
    list.def("__iter__", [](const LayersView& l) {
        py::list items;
        for (std::size_t i = 0; i < l.p->layers.size(); ++i)
            items.append(LayerView{l.p, i});
        return py::iter(items);
    });
    list.def("__eq__", [](const LayersView& l, const py::object& other) -> py::object {
        if (py::isinstance<py::str>(other) || !py::isinstance<py::sequence>(other))
            if (!py::isinstance<LayersView>(other))
                return py::reinterpret_borrow<py::object>(Py_NotImplemented);
        py::list theirs(other);
        if (theirs.size() != l.p->layers.size()) return py::bool_(false);
        for (std::size_t i = 0; i < theirs.size(); ++i)
            if (!py::isinstance<LayerView>(theirs[i]) ||
                !sameLayer(l.p->layers[i], theirs[i].cast<const LayerView&>().layer()))
                return py::bool_(false);
        return py::bool_(true);
    });
    list.attr("__hash__") = py::none();
    list.def("__repr__", [](const LayersView& l) {
        return "<quvex.Layers: " + std::to_string(l.p->layers.size()) + " layers>";
    });
}

} // namespace quvex::python
