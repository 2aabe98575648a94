// A project as Jupyter shows it: the pile, the methods and the layer table,
// each value with its unit, read through the project's own properties.
#include "project_html.hpp"

#include <string>

namespace py = pybind11;

namespace quvex::python {

std::string htmlEscaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '&':
            out += "&amp;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

namespace {

std::string text(const py::handle& value) {
    return htmlEscaped(py::str(value).cast<std::string>());
}

std::string cell(const py::handle& value) {
    return "<td>" + text(value) + "</td>";
}

// "name (unit)" for a table heading.
std::string heading(const std::string& name, const py::dict& units, const std::string& key) {
    const std::string unit = units.contains(key) ? units[py::str(key)].cast<std::string>() : "";
    return "<th>" + htmlEscaped(name) + (unit.empty() ? "" : " (" + htmlEscaped(unit) + ")") + "</th>";
}

// A layer value (top, bottom) as "a" or "a–b"; "" where it does not apply.
std::string layerValue(const py::handle& layer, const char* name) {
    try {
        const py::tuple v = layer.attr(name);
        if (v[0].equal(v[1])) return "<td>" + text(v[0]) + "</td>";
        return "<td>" + text(v[0]) + "&ndash;" + text(v[1]) + "</td>";
    } catch (const py::error_already_set&) {
        return "<td></td>";
    }
}

} // namespace

std::string projectHtml(const py::object& project) {
    const py::dict units = project.attr("units");
    const py::object pile = project.attr("pile");
    std::string h = "<div><b>quvex.Project</b> &ldquo;" + text(project.attr("title")) +
                    "&rdquo; (" + text(project.attr("unit_system")) + ")";
    h += "<p>Pile: " + text(pile.attr("material")) + ", length " + text(pile.attr("total_length")) +
         " " + htmlEscaped(units["pile.total_length"].cast<std::string>()) + ", OD " +
         text(pile.attr("outside_diameter")) + " " +
         htmlEscaped(units["pile.outside_diameter"].cast<std::string>()) + ", ID " +
         text(pile.attr("inside_diameter")) + " " +
         htmlEscaped(units["pile.inside_diameter"].cast<std::string>()) + ", " +
         (pile.attr("closed_end").cast<bool>() ? "closed end" : "open end") + "<br>Methods: ";
    std::string methods;
    for (const py::handle& m : project.attr("methods"))
        methods += (methods.empty() ? "" : ", ") + text(m);
    h += (methods.empty() ? "none" : methods) + "; load " +
         text(project.attr("options").attr("load_direction")) + "</p>";
    h += "<table><thead><tr><th>layer</th><th>soil</th>" + heading("top", units, "layers.top") +
         heading("bottom", units, "layers.bottom") +
         heading("unit weight", units, "layers.unit_weight") +
         heading("friction angle", units, "layers.friction_angle") +
         heading("Su", units, "layers.undrained_strength") +
         heading("qc", units, "layers.cone_resistance") + "</tr></thead><tbody>";
    int i = 0;
    for (const py::handle& layer : project.attr("layers")) {
        h += "<tr><td>" + std::to_string(i++) + "</td>" + cell(layer.attr("soil_type")) +
             cell(layer.attr("top")) + cell(layer.attr("bottom")) +
             layerValue(layer, "unit_weight") + layerValue(layer, "friction_angle") +
             layerValue(layer, "undrained_strength") + layerValue(layer, "cone_resistance") +
             "</tr>";
    }
    return h + "</tbody></table></div>";
}

} // namespace quvex::python
