// Cone soundings for scripts: a sounding's readings as a DataFrame, the soil
// layers suggested from them, and those layers made a project's layers.
#include "bindings.hpp"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include <quvex/project/site_data.hpp>
#include "profile_table.hpp"
#include "site_file.hpp"

namespace py = pybind11;

namespace quvex::python {
namespace {

constexpr double kMissing = std::numeric_limits<double>::quiet_NaN();

py::object frame(const py::dict& columns) { return py::module_::import("pandas").attr("DataFrame")(columns); }

py::array_t<double> column(const std::vector<double>& values) {
    py::array_t<double> a(static_cast<py::ssize_t>(values.size()));
    auto out = a.mutable_unchecked<1>();
    for (std::size_t i = 0; i < values.size(); ++i) out(static_cast<py::ssize_t>(i)) = values[i];
    return a;
}

int unitSystemOf(const std::string& units) {
    if (units == "si") return 2;
    if (units == "english") return 1;
    throw BadValue("units: must be \"si\" or \"english\", got \"" + units + "\"");
}

py::object readSounding(const py::object& path, const py::object& choice) {
    const std::string file = pathBytes(path);
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) throw FileMissing("no such site file: " + file);
    try {
        const auto soundings = sitedata::readSiteFile(file);
        const sitedata::Sounding& s =
            sitedata::chooseSounding(soundings, choice.is_none() ? "" : std::string(py::str(choice)));
        std::vector<double> depth, qc, fs, u2, qt;
        for (std::size_t i = 0; i < s.readings.size(); ++i) {
            const sitedata::Reading& r = s.readings[i];
            depth.push_back(r.depth);
            qc.push_back(r.qc);
            fs.push_back(r.fs.value_or(kMissing));
            u2.push_back(r.u2.value_or(kMissing));
            qt.push_back(s.correctedResistance(i).value_or(kMissing));
        }
        py::dict columns;
        columns["depth"] = column(depth);
        columns["qc"] = column(qc);
        columns["fs"] = column(fs);
        columns["u2"] = column(u2);
        columns["qt"] = column(qt);
        py::object df = frame(columns);
        py::dict attrs = df.attr("attrs");
        attrs["sounding"] = s.name();
        attrs["units"] = "si";
        attrs["area_ratio"] = s.areaRatio ? py::object(py::float_(*s.areaRatio)) : py::none();
        attrs["ground_level"] = s.groundLevel ? py::object(py::float_(*s.groundLevel)) : py::none();
        attrs["pre_excavated"] = s.preExcavated ? py::object(py::float_(*s.preExcavated)) : py::none();
        return df;
    } catch (const sitedata::SiteDataError& e) {
        throw BadValue(e.what());
    } catch (const std::invalid_argument& e) {
        throw BadValue(file + ": " + e.what());
    }
}

// One column of the readings as numbers (NaN where missing); empty when the
// frame has no such column.
std::vector<double> numbers(const py::handle& readings, const char* name, bool required) {
    if (!py::bool_(readings.attr("__contains__")(name))) {
        if (required) throw BadValue(std::string("readings: no column \"") + name + "\"");
        return {};
    }
    const auto values = py::module_::import("numpy").attr("asarray")(readings[name], "float64");
    return values.cast<std::vector<double>>();
}

std::optional<double> present(const std::vector<double>& v, std::size_t i) {
    if (v.empty() || std::isnan(v[i])) return std::nullopt;
    return v[i];
}

// The readings of a frame (depth m, qc kPa, fs, u2, qt as read_sounding
// gives them) as a sounding, each value checked.
sitedata::Sounding soundingOf(const py::handle& readings) {
    const auto depth = numbers(readings, "depth", true), qc = numbers(readings, "qc", true);
    const auto fs = numbers(readings, "fs", false), u2 = numbers(readings, "u2", false),
               qt = numbers(readings, "qt", false);
    sitedata::Sounding s;
    s.location = "readings";
    for (std::size_t i = 0; i < depth.size(); ++i) {
        const std::string row = "readings row " + std::to_string(i);
        sitedata::Reading r{depth[i], qc[i], present(fs, i), present(u2, i), present(qt, i)};
        for (const std::optional<double>& v : {std::optional(r.depth), std::optional(r.qc), r.fs, r.u2, r.qt})
            if (v && !(std::fabs(*v) <= sitedata::kLargestReading))
                throw BadValue(row + ": every value must be a finite number");
        if (r.depth < 0 || r.qc < 0) throw BadValue(row + ": depth and qc must not be negative");
        if (!s.readings.empty() && !(r.depth > s.readings.back().depth))
            throw BadValue(row + ": depth " + std::to_string(r.depth) + " is not below the row before it");
        s.readings.push_back(r);
    }
    if (s.readings.empty()) throw BadValue("readings: no readings");
    return s;
}

py::object suggestLayers(const py::handle& readings, const std::string& units, double nkt, double waterDepth,
                         const py::object& minThickness) {
    const int system = unitSystemOf(units);
    const sitedata::Sounding s = soundingOf(readings);
    const double least = minThickness.is_none() ? (system == 1 ? 1.5 : 0.5) : minThickness.cast<double>();
    std::vector<sitedata::SuggestedLayer> layers;
    try {
        const auto interpreted = sitedata::interpret(s, {nkt, sitedata::metresOf(waterDepth, system)});
        layers = sitedata::suggestLayers(interpreted, sitedata::metresOf(least, system));
    } catch (const std::invalid_argument& e) {
        throw BadValue(e.what());
    }
    if (!s.hasFs())
        py::module_::import("warnings").attr("warn")(
            "the readings give no sleeve friction fs: the friction ratio is taken as 1 % and the soil "
            "classified by the cone resistance alone");
    py::list types;
    std::vector<std::vector<double>> values(sitedata::kProfileColumnCount);
    for (const auto& layer : layers) {
        const sitedata::SuggestedLayer l = sitedata::inUnitSystem(layer, system);
        types.append(sitedata::soilTypeName(l.soilType));
        const auto row = sitedata::profileValues(l);
        for (std::size_t c = 0; c < row.size(); ++c) values[c].push_back(row[c]);
    }
    py::dict columns;
    columns["soil_type"] = types;
    for (std::size_t c = 1; c < sitedata::kProfileColumnCount; ++c)
        columns[sitedata::kProfileColumns[c].key] = column(values[c]);
    py::object df = frame(columns);
    df.attr("attrs")["units"] = units;
    return df;
}

int soilTypeOf(const py::handle& v, const std::string& field) {
    if (py::isinstance<py::str>(v)) {
        const std::string name = py::str(v);
        for (int t = 1; t <= 3; ++t)
            if (name == sitedata::soilTypeName(t)) return t;
    } else if (!py::isinstance<py::bool_>(v) && py::hasattr(v, "__index__")) {
        const int t = v.cast<int>();
        if (t >= 1 && t <= 3) return t;
    }
    throw BadValue(field + ": must be \"sand\", \"clay\" or \"silt\", got " + std::string(py::str(py::repr(v))));
}

// A number of a row: 0 when the column is absent; refused unless finite and not negative.
double value(const py::dict& row, const char* key, const std::string& field) {
    if (!row.contains(key)) return 0;
    const py::handle v = row[key];
    if (py::isinstance<py::bool_>(v) || !py::hasattr(v, "__float__"))
        throw BadValue(field + "." + key + ": must be a number");
    const double x = v.cast<double>();
    if (!std::isfinite(x) || x < 0) throw BadValue(field + "." + key + ": must be a finite number, not negative");
    return x;
}

Layer layerOf(const py::dict& row, const std::string& field, double ko) {
    Layer l;
    if (!row.contains("soil_type") || !row.contains("bottom"))
        throw BadValue(field + ": a layer needs soil_type and bottom");
    l.soilType = soilTypeOf(row["soil_type"], field + ".soil_type");
    l.bottom = value(row, "bottom", field);
    auto set = [&](LayerValue what, const char* top, const char* bottom) {
        const int c = layerColumn(what, l.soilType);
        if (c < 0) return;
        l.top[static_cast<std::size_t>(c)] = value(row, top, field);
        l.bottomValues[static_cast<std::size_t>(c)] = value(row, bottom, field);
    };
    set(LayerValue::UnitWeight, "unit_weight_top", "unit_weight_bottom");
    set(LayerValue::FrictionAngle, "friction_angle_top", "friction_angle_bottom");
    set(LayerValue::Nq, "nq_top", "nq_bottom");
    set(LayerValue::UndrainedStrength, "su_top", "su_bottom");
    set(LayerValue::RemoldedStrength, "remolded_su_top", "remolded_su_bottom");
    set(LayerValue::ConeResistance, "qc_top", "qc_bottom");
    if (const int c = layerColumn(LayerValue::Ko, l.soilType); c >= 0)
        l.top[static_cast<std::size_t>(c)] = l.bottomValues[static_cast<std::size_t>(c)] = ko;
    return l;
}

} // namespace

void replaceLayers(Project& p, const py::handle& layers) {
    if (py::hasattr(layers, "attrs")) {
        const py::dict attrs = layers.attr("attrs");
        if (attrs.contains("units")) {
            const int system = unitSystemOf(py::str(attrs["units"]));
            if (system != p.data.UnitSystem)
                throw BadValue(std::string("layers.replace: the layers are in ") + (system == 1 ? "English" : "S.I.") +
                               " units and the project in " + (system == 1 ? "S.I." : "English") +
                               "; suggest them with units=\"" + (system == 1 ? "si" : "english") + "\"");
        }
    }
    const py::list rows = py::hasattr(layers, "to_dict") ? py::list(layers.attr("to_dict")("records"))
                                                         : py::list(py::reinterpret_borrow<py::object>(layers));
    if (rows.empty() || rows.size() > static_cast<std::size_t>(kMaxLayers))
        throw BadValue("layers.replace: a project has 1 to " + std::to_string(kMaxLayers) + " soil layers, got " +
                       std::to_string(rows.size()));
    const double ko = project::suggestedKo(p.data.ClosedEnd);
    std::vector<Layer> fresh;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string field = "layers[" + std::to_string(i) + "]";
        fresh.push_back(layerOf(py::dict(rows[i]), field, ko));
        const double top = i == 0 ? 0.0 : fresh[i - 1].bottom;
        if (!(fresh[i].bottom > top))
            throw BadValue(field + ".bottom: must lie below the layer's top at " + std::to_string(top));
    }
    p.layers = std::move(fresh);
}

void bindSiteData(py::module_& m) {
    m.def("read_sounding", &readSounding, py::arg("path"), py::arg("sounding") = py::none(),
          signed_("read_sounding(path, sounding=None)",
                  "read_sounding(path: str | os.PathLike[str], sounding: str | None = None) -> "
                  "pandas.DataFrame",
                  "The readings of one cone sounding of an AGS4 or GEF-CPT file as a DataFrame: "
                  "depth (m), qc, fs, u2 and qt (kPa; NaN where the file gives none). `sounding` is "
                  "LOCATION/TEST, or LOCATION when it has one test; it may be left out when the "
                  "file holds one sounding.")
              .c_str());
    m.def("suggest_layers", &suggestLayers, py::arg("readings"), py::arg("units") = "si", py::arg("nkt") = 15.0,
          py::arg("water_depth") = 0.0, py::arg("min_thickness") = py::none(),
          signed_("suggest_layers(readings, units='si', nkt=15.0, water_depth=0.0, "
                  "min_thickness=None)",
                  "suggest_layers(readings: pandas.DataFrame, units: str = 'si', nkt: float = 15.0, "
                  "water_depth: float = 0.0, min_thickness: float | None = None) -> "
                  "pandas.DataFrame",
                  "Soil layers suggested from readings as read_sounding gives them: one row per "
                  "layer with its soil type, top and bottom, and its values at top and bottom, in "
                  "`units` (\"si\": m, kN/m3, kPa; \"english\": ft, pcf, psf). `water_depth` and "
                  "`min_thickness` are in the same units; min_thickness defaults to 0.5 m or 1.5 ft.")
              .c_str());
}

} // namespace quvex::python
