// The project for scripts: readable names in the project's units, every value
// checked when it is set.
#include "bindings.hpp"

#include <quvex/engine.hpp>
#include <quvex/value_checks.hpp>

#include <pybind11/stl.h>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace py = pybind11;

namespace quvex::python {
namespace {

[[noreturn]] void refuse(const std::string& field, const std::string& why) {
    throw BadValue(field + ": " + why);
}

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string number(double v) {
    std::string s = py::str(py::float_(v));
    return s;
}

// ---- value rules --------------------------------------------------------------

// How a value is checked: by its row of the value-range table that the engine
// and the desktop program use too, or by a rule of the module's own for the
// values the table does not hold.
struct Rule {
    enum Kind { Any, NonNegative, Positive, Fraction, Range };
    constexpr Rule(Kind k) : kind(k) {}
    constexpr Rule(checks::Field f) : kind(Range), field(f) {}
    Kind kind;
    checks::Field field{};
};

double checked(double v, Rule rule, const std::string& field, bool english = true) {
    if (!std::isfinite(v)) refuse(field, "must be a finite number, got " + number(v));
    switch (rule.kind) {
    case Rule::NonNegative:
        if (v < 0) refuse(field, "must not be negative, got " + number(v));
        break;
    case Rule::Positive:
        if (v <= 0) refuse(field, "must be greater than 0, got " + number(v));
        break;
    case Rule::Fraction:
        if (v <= 0 || v > 1)
            refuse(field, "must be greater than 0 and at most 1, got " + number(v));
        break;
    case Rule::Range:
        if (const auto why = checks::refusal(rule.field, v, english))
            refuse(field, *why + ", got " + number(v));
        break;
    case Rule::Any:
        break;
    }
    return v;
}

bool english(const Project& p) {
    return p.data.UnitSystem == 1;
}

// A Python number (not a bool, not text) as a double.
double toDouble(const py::handle& h, const std::string& field) {
    if (py::isinstance<py::bool_>(h) ||
        !(py::isinstance<py::float_>(h) || py::isinstance<py::int_>(h) ||
          py::hasattr(h, "__float__")))
        refuse(field, "must be a number, got " + std::string(py::str(py::repr(h))));
    return h.cast<double>();
}

int toInt(const py::handle& h, int low, int high, const std::string& field) {
    const double v = toDouble(h, field);
    if (v != std::floor(v) || v < low || v > high)
        refuse(field, "must be a whole number from " + std::to_string(low) + " to " +
                          std::to_string(high) + ", got " + number(v));
    return static_cast<int>(v);
}

// A choice among names, given by name (any case) or by its code.
struct Choice {
    const char* name;
    int code;
};

int chosen(const py::handle& h, std::initializer_list<Choice> choices, const std::string& field) {
    std::string names;
    for (const Choice& c : choices) {
        if (py::isinstance<py::str>(h) && lower(h.cast<std::string>()) == lower(c.name))
            return c.code;
        if (!py::isinstance<py::str>(h) && !py::isinstance<py::bool_>(h) &&
            py::isinstance<py::int_>(h) && h.cast<int>() == c.code)
            return c.code;
        names += std::string(names.empty() ? "" : ", ") + "\"" + c.name + "\"";
    }
    refuse(field, "must be one of " + names + ", got " + std::string(py::str(py::repr(h))));
}

const char* nameOf(int code, std::initializer_list<Choice> choices) {
    for (const Choice& c : choices)
        if (c.code == code) return c.name;
    return "";
}

const std::initializer_list<Choice> kUnitSystems{{"English", 1}, {"SI", 2}};
const std::initializer_list<Choice> kSoilTypes{{"sand", 1}, {"clay", 2}, {"silt", 3}};
const std::initializer_list<Choice> kLoadDirections{{"compression", 0}, {"tension", 1}};
const std::initializer_list<Choice> kPlugConditions{
    {"calculated", 0}, {"plugged", 1}, {"unplugged", 2}};
const std::initializer_list<Choice> kBaseAveraging{{"1.5D", 1}, {"1.5Deq", 2}};
const std::initializer_list<Choice> kAreaOptions{{"section", 0}, {"constant", 1}, {"table", 2}};
const std::initializer_list<Choice> kCriticalDepths{{"diameters", 0}, {"stress", 1}, {"given", 2}};
const std::initializer_list<Choice> kMaterials{{"steel pipe", 1},
                                               {"timber", 2},
                                               {"precast concrete", 3},
                                               {"Raymond step-taper", 4},
                                               {"Raymond uniform taper", 5},
                                               {"H-pile", 6},
                                               {"monotube taper", 7}};

// ---- views ------------------------------------------------------------------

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
        if (index >= p->layers.size()) throw py::index_error("the layer no longer exists");
        return p->layers[index];
    }
    std::string field(const char* name) const {
        return "layers[" + std::to_string(index) + "]." + name;
    }
};
struct LayersView {
    ProjectPtr p;
};

// Real fields of the project's scalar part, by their script names.
struct RealField {
    const char* name;
    double TProgramData::*member;
    Rule rule;
    const char* doc;
};

const RealField kPileFields[] = {
    {"total_length", &TProgramData::TotalLength, checks::Field::TotalLength, "total length TL, ft or m"},
    {"stickup_length", &TProgramData::StickupLength, checks::Field::StickupLength,
     "length above the ground, ft or m"},
    {"outside_diameter", &TProgramData::OuterDiameter, Rule::Positive, "OD, in or mm"},
    {"inside_diameter", &TProgramData::InnerDiameter, checks::Field::InnerDiameter, "ID, in or mm"},
    {"elastic_modulus", &TProgramData::ElasticModulus, checks::Field::ElasticModulus, "E, lb/in^2 or kN/m^2"},
    {"perimeter", &TProgramData::Perimeter, checks::Field::Perimeter,
     "perimeter of a non-circular section, in or mm"},
    {"tip_area", &TProgramData::TipArea, checks::Field::TipArea,
     "tip area of a non-circular section, in^2 or m^2"},
    {"end_section_length", &TProgramData::EndSectionLength, checks::Field::EndSectionLength,
     "length of the enhanced end section, ft or m (0: none)"},
    {"end_section_inside_diameter", &TProgramData::EndSectionInnerDiameter,
     checks::Field::EndSectionInnerDiameter,
     "inside diameter of the end section, in or mm"},
    {"zero_friction_length", &TProgramData::ZeroFrictionLength, checks::Field::ZeroFrictionLength,
     "length from the ground without friction, ft or m"},
    {"taper_angle", &TProgramData::TaperAngle, checks::Field::TaperAngle, "degrees (FHWA only)"},
    {"constant_area", &TProgramData::ConstantArea, checks::Field::ConstantArea,
     "cross-section area when area_option is \"constant\", in^2 or m^2"},
};

const RealField kOptionFields[] = {
    {"increment", &TProgramData::Increment, checks::Field::Increment,
     "length of each computation increment, ft or m"},
    {"tension_reduction_factor", &TProgramData::TensionReductionFactor,
     checks::Field::TensionReductionFactor,
     "factor on the side resistance in tension (API, FHWA, revised Lambda and user values), "
     "0.001 to 10"},
    {"critical_depth", &TProgramData::CriticalDepth, checks::Field::CriticalDepth,
     "critical depth when critical_depth_option is \"given\""},
};

// Integer choices of the scalar part.
struct ChoiceField {
    const char* name;
    int TProgramData::*member;
    std::initializer_list<Choice> choices;
};

// An inside diameter set on a circular pile stays below its outside diameter.
// The outside diameter is set freely (a script sets it first, then the inside
// one); the whole pile is checked again before it is written or run.
void diametersInOrder(const TProgramData& d, double TProgramData::*member, double value,
                      const std::string& field) {
    if (!d.CircularSection) return;
    if (member == &TProgramData::InnerDiameter ||
        (member == &TProgramData::EndSectionInnerDiameter && d.EndSectionLength > 0))
        if (const auto why = checks::insideDiameterRefusal(value, d.OuterDiameter))
            refuse(field, *why + ", got " + number(value));
}

template <class View>
void bindRealFields(py::class_<View>& cls, const RealField* begin, const RealField* end,
                    const char* prefix) {
    for (const RealField* f = begin; f != end; ++f) {
        const std::string field = std::string(prefix) + f->name;
        const auto member = f->member;
        const Rule rule = f->rule;
        cls.def_property(
            f->name, [member](const View& v) { return v.p->data.*member; },
            [member, rule, field](View& v, const py::handle& value) {
                const double x = checked(toDouble(value, field), rule, field, english(*v.p));
                diametersInOrder(v.p->data, member, x, field);
                v.p->data.*member = x;
            },
            f->doc);
    }
}

template <class View>
void bindChoice(py::class_<View>& cls, const char* name, int TProgramData::*member,
                std::initializer_list<Choice> choices, const std::string& field) {
    cls.def_property(
        name,
        [member, choices](const View& v) {
            return std::string(nameOf(v.p->data.*member, choices));
        },
        [member, choices, field](View& v, const py::handle& value) {
            v.p->data.*member = chosen(value, choices, field);
        });
}

template <class View>
void bindFlag(py::class_<View>& cls, const char* name, int TProgramData::*member) {
    cls.def_property(
        name, [member](const View& v) { return v.p->data.*member != 0; },
        [member](View& v, bool value) { v.p->data.*member = value ? 1 : 0; });
}

void bindPile(py::module_& m) {
    py::class_<PileView> cls(m, "Pile", "The pile of a project, in the project's units.");
    bindRealFields(cls, std::begin(kPileFields), std::end(kPileFields), "pile.");
    cls.def_property(
        "material",
        [](const PileView& v) { return std::string(nameOf(v.p->data.MaterialType, kMaterials)); },
        [](PileView& v, const py::handle& value) {
            const int type = chosen(value, kMaterials, "pile.material");
            v.p->data.MaterialType = type;
            // The section follows the material, as in the desktop program.
            if (type == 6)
                v.p->data.CircularSection = false;
            else if (type != 3)
                v.p->data.CircularSection = true;
        });
    cls.def_property(
        "circular", [](const PileView& v) { return v.p->data.CircularSection; },
        [](PileView& v, bool value) { v.p->data.CircularSection = value; });
    cls.def_property(
        "closed_end", [](const PileView& v) { return v.p->data.ClosedEnd; },
        [](PileView& v, bool value) { v.p->data.ClosedEnd = value; });
    bindChoice(cls, "area_option", &TProgramData::AreaOption, kAreaOptions, "pile.area_option");
    cls.def_property(
        "section_areas", [](const PileView& v) { return v.p->sectionRows; },
        [](PileView& v, const std::vector<std::pair<py::object, py::object>>& rows) {
            std::vector<std::pair<double, double>> checkedRows;
            const bool en = english(*v.p);
            for (const auto& [distance, area] : rows) {
                const std::string row =
                    "pile.section_areas[" + std::to_string(checkedRows.size()) + "]";
                checkedRows.emplace_back(
                    checked(toDouble(distance, row), checks::Field::SectionDistance, row, en),
                    checked(toDouble(area, row), checks::Field::SectionArea, row, en));
                if (checkedRows.size() > 1 &&
                    checkedRows.back().first < checkedRows[checkedRows.size() - 2].first)
                    refuse(row, "the distances must not decrease");
            }
            if (checkedRows.size() > static_cast<std::size_t>(kMaxSectionRows))
                refuse("pile.section_areas",
                       "at most " + std::to_string(kMaxSectionRows) + " rows");
            v.p->sectionRows = std::move(checkedRows);
        },
        "(distance from the pile head, cross-section area) rows, used when area_option is "
        "\"table\"");
    cls.def("__repr__", [](const PileView& v) {
        const TProgramData& d = v.p->data;
        return "<quvex.Pile " + std::string(nameOf(d.MaterialType, kMaterials)) + ", length " +
               number(d.TotalLength) + ", OD " + number(d.OuterDiameter) + ">";
    });
}

// The options of the unified CPT-based method ("Unified" in methods).
void bindUnifiedOptions(py::class_<OptionsView>& cls) {
    cls.def_property(
        "unified_plug_length_ratio",
        [](const OptionsView& v) {
            const TProgramData& d = v.p->data;
            return d.UnifiedPlugRatioGiven ? py::object(py::float_(d.UnifiedPlugRatio))
                                           : py::object(py::none());
        },
        [](OptionsView& v, const py::handle& value) {
            TProgramData& d = v.p->data;
            if (value.is_none()) {
                d.UnifiedPlugRatioGiven = 0;
                d.UnifiedPlugRatio = 1.0;
                return;
            }
            const std::string field = "options.unified_plug_length_ratio";
            const double plr = checked(toDouble(value, field), Rule::NonNegative, field);
            if (plr > 1) refuse(field, "must be at most 1, got " + number(plr));
            d.UnifiedPlugRatioGiven = 1;
            d.UnifiedPlugRatio = plr;
        },
        "plug length ratio of the unified method, 0 to 1; None: estimated from the inner "
        "diameter");
    cls.def_property(
        "unified_friction_angle",
        [](const OptionsView& v) { return v.p->data.UnifiedFrictionAngle; },
        [](OptionsView& v, const py::handle& value) {
            const std::string field = "options.unified_friction_angle";
            const double angle = checked(toDouble(value, field), Rule::Positive, field);
            if (angle < 5 || angle > 45)
                refuse(field, "must be from 5 to 45 degrees, got " + number(angle));
            v.p->data.UnifiedFrictionAngle = angle;
        },
        "interface friction angle δf of the unified method, degrees (29 by default)");
    bindChoice(cls, "unified_base_averaging", &TProgramData::UnifiedBaseAveraging,
               kBaseAveraging, "options.unified_base_averaging");
    cls.def_property(
        "unified_sensitivity",
        [](const OptionsView& v) {
            const std::vector<double>& f = v.p->data.UnifiedSensitivity;
            return f.size() == 1 ? py::object(py::float_(f.front())) : py::cast(f);
        },
        [](OptionsView& v, const py::handle& value) {
            const std::string field = "options.unified_sensitivity";
            std::vector<double> factors;
            if (py::isinstance<py::sequence>(value) && !py::isinstance<py::str>(value)) {
                for (const py::handle& f : value)
                    factors.push_back(checked(toDouble(f, field), Rule::Fraction, field));
                if (factors.size() != v.p->layers.size())
                    refuse(field, "give one value, or one per layer (" +
                                      std::to_string(v.p->layers.size()) + ")");
            } else {
                factors.push_back(checked(toDouble(value, field), Rule::Fraction, field));
            }
            for (double f : factors)
                if (f < 0.1) refuse(field, "must be from 0.1 to 1, got " + number(f));
            v.p->data.UnifiedSensitivity = std::move(factors);
        },
        "clay sensitivity factor Fst of the unified method: one value, or a list with one per "
        "layer");
}

void bindOptions(py::module_& m) {
    py::class_<OptionsView> cls(m, "Options", "The analysis options of a project.");
    bindRealFields(cls, std::begin(kOptionFields), std::end(kOptionFields), "options.");
    cls.def_property(
        "print_interval", [](const OptionsView& v) { return v.p->data.PrintInterval; },
        [](OptionsView& v, const py::handle& value) {
            v.p->data.PrintInterval = toInt(value, 1, 1000, "options.print_interval");
        });
    bindChoice(cls, "load_direction", &TProgramData::LoadDirection, kLoadDirections,
               "options.load_direction");
    bindChoice(cls, "plug", &TProgramData::PlugCondition, kPlugConditions, "options.plug");
    bindChoice(cls, "critical_depth_option", &TProgramData::CriticalDepthOption, kCriticalDepths,
               "options.critical_depth_option");
    bindFlag(cls, "reduced_resistance", &TProgramData::ReducedResistance);
    bindFlag(cls, "clay_drained", &TProgramData::ClayDrained);
    cls.def_property(
        "load_transfer_method",
        [](const OptionsView& v) { return std::string(methodName(v.p->data.Method)); },
        [](OptionsView& v, const std::string& name) {
            v.p->data.Method = methodNumber(name, "options.load_transfer_method");
        },
        "the method whose unit values give the t-z and Q-w curves");
    bindUnifiedOptions(cls);
    cls.def_property(
        "tz_depths",
        [](const OptionsView& v) {
            return v.p->data.ExtraTzCurves == 1 ? v.p->tzDepths : std::vector<double>{};
        },
        [](OptionsView& v, const std::vector<py::object>& depths) {
            std::vector<double> values;
            for (const py::object& d : depths)
                values.push_back(checked(toDouble(d, "options.tz_depths"), Rule::NonNegative,
                                         "options.tz_depths"));
            if (values.size() > static_cast<std::size_t>(kMaxTzDepths))
                refuse("options.tz_depths", "at most " + std::to_string(kMaxTzDepths) + " depths");
            v.p->tzDepths = std::move(values);
            v.p->data.ExtraTzCurves = v.p->tzDepths.empty() ? 0 : 1;
        },
        "depths of the extra t-z curves (empty: none)");
}

// ---- layers -------------------------------------------------------------------

struct LayerValueField {
    const char* name;
    LayerValue value;
    Rule rule;
};

const LayerValueField kLayerValues[] = {
    {"unit_weight", LayerValue::UnitWeight, checks::Field::UnitWeight},
    {"friction_angle", LayerValue::FrictionAngle, checks::Field::FrictionAngle},
    {"blow_count", LayerValue::BlowCount, checks::Field::BlowCount},
    {"ko", LayerValue::Ko, checks::Field::LateralEarthPressure},
    {"nq", LayerValue::Nq, checks::Field::BearingFactor},
    {"undrained_strength", LayerValue::UndrainedStrength, checks::Field::UndrainedStrength},
    {"remolded_strength", LayerValue::RemoldedStrength, checks::Field::RemoldedStrength},
    // Below 0: no data.
    {"plasticity_index", LayerValue::PlasticityIndex, Rule::Any},
    {"ysr", LayerValue::YieldStressRatio, checks::Field::YieldStressRatio},
    {"cone_resistance", LayerValue::ConeResistance, checks::Field::ConeResistance},
    // Below 0: downdrag.
    {"user_side_friction", LayerValue::UserSideFriction, checks::Field::UserSideFriction},
    {"user_end_bearing", LayerValue::UserEndBearing, checks::Field::UserEndBearing},
};

const char* soilName(int type) {
    return nameOf(type, kSoilTypes);
}

int columnFor(const LayerView& v, const LayerValueField& f) {
    const int column = layerColumn(f.value, v.layer().soilType);
    if (column < 0)
        refuse(v.field(f.name),
               std::string("does not apply to a ") + soilName(v.layer().soilType) + " layer");
    return column;
}

// A value given once for the whole layer or as (top, bottom).
std::pair<double, double> topAndBottom(const py::handle& value, Rule rule, const std::string& field,
                                       bool whole, bool english) {
    std::pair<double, double> v;
    if (py::isinstance<py::tuple>(value) || py::isinstance<py::list>(value)) {
        const py::sequence s = value.cast<py::sequence>();
        if (s.size() != 2) refuse(field, "give one value or (top, bottom)");
        v = {toDouble(s[0], field), toDouble(s[1], field)};
    } else {
        const double x = toDouble(value, field);
        v = {x, x};
    }
    for (double x : {v.first, v.second}) {
        checked(x, rule, field, english);
        if (whole && (x != std::floor(x) || x > 100))
            refuse(field, "must be a whole number from 0 to 100, got " + number(x));
    }
    return v;
}

void setLayerValue(LayerView& v, const LayerValueField& f, const py::handle& value) {
    const int column = columnFor(v, f);
    const auto [top, bottom] =
        topAndBottom(value, f.rule, v.field(f.name), f.value == LayerValue::BlowCount,
                     english(*v.p));
    // The project file keeps the user's unit values only under their own
    // method; anything else would be lost without a word when written.
    const bool userValue =
        f.value == LayerValue::UserSideFriction || f.value == LayerValue::UserEndBearing;
    if (userValue && v.p->data.Method != 5 && (top != 0 || bottom != 0))
        refuse(v.field(f.name), "is kept only when options.load_transfer_method is "
                                "\"User-specified\"; choose it first");
    v.layer().top[static_cast<std::size_t>(column)] = top;
    v.layer().bottomValues[static_cast<std::size_t>(column)] = bottom;
}

void setSoilType(Layer& layer, int type) {
    if (type == layer.soilType) return;
    // Only the values every soil shares stay: unit weight and the user's unit values.
    for (int c = 1; c <= 5; ++c) {
        layer.top[static_cast<std::size_t>(c)] = 0;
        layer.bottomValues[static_cast<std::size_t>(c)] = 0;
    }
    layer.soilType = type;
}

double layerTop(const Project& p, std::size_t index) {
    return index == 0 ? 0.0 : p.layers[index - 1].bottom;
}

struct LayerScalar {
    const char* name;
    double Layer::*member;
    Rule rule;
    const char* doc;
};
const LayerScalar kLayerScalars[] = {
    {"bottom", &Layer::bottom, Rule::Positive, "depth of the layer's bottom, ft or m"},
    {"max_side_friction", &Layer::maxSideFriction, checks::Field::MaxSideFriction,
     "limit of the unit side friction (0: none), psf or kPa"},
    {"max_end_bearing", &Layer::maxEndBearing, checks::Field::MaxEndBearing,
     "limit of the unit end bearing (0: none), psf or kPa"},
    {"side_factor", &Layer::sideFactor, checks::Field::SideFactor,
     "reduction/resistance factor on side friction"},
    {"end_factor", &Layer::endFactor, checks::Field::EndFactor,
     "reduction/resistance factor on end bearing"},
};

void applyLayerValues(LayerView& v, const py::kwargs& values) {
    for (const auto& [key, value] : values) {
        const std::string name = key.cast<std::string>();
        py::object self = py::cast(v);
        if (name == "top" || !py::hasattr(self, name.c_str()))
            refuse(v.field(name.c_str()), "no such layer value");
        self.attr(name.c_str()) = value;
    }
}

void bindLayer(py::module_& m) {
    py::class_<LayerView> cls(
        m, "Layer",
        "One soil layer. Values that vary within the layer read as (top, bottom) and are set "
        "from one number or a (top, bottom) pair, in the project's units (psf, pcf or kPa, "
        "kN/m^3). A value that does not apply to the soil type raises ValueError.");
    cls.def_property(
        "soil_type", [](const LayerView& v) { return std::string(soilName(v.layer().soilType)); },
        [](LayerView& v, const py::handle& value) {
            setSoilType(v.layer(), chosen(value, kSoilTypes, v.field("soil_type")));
        });
    cls.def_property_readonly("top", [](const LayerView& v) {
        v.layer();
        return layerTop(*v.p, v.index);
    });
    for (const LayerScalar& s : kLayerScalars) {
        const auto member = s.member;
        const Rule rule = s.rule;
        const std::string name = s.name;
        cls.def_property(
            s.name, [member](const LayerView& v) { return v.layer().*member; },
            [member, rule, name](LayerView& v, const py::handle& value) {
                v.layer().*member = checked(toDouble(value, v.field(name.c_str())), rule,
                                            v.field(name.c_str()), english(*v.p));
            },
            s.doc);
    }
    for (const LayerValueField& f : kLayerValues) {
        cls.def_property(
            f.name,
            [f](const LayerView& v) {
                const auto c = static_cast<std::size_t>(columnFor(v, f));
                return py::make_tuple(v.layer().top[c], v.layer().bottomValues[c]);
            },
            [f](LayerView& v, const py::handle& value) { setLayerValue(v, f, value); });
    }
    cls.def("__repr__", [](const LayerView& v) {
        return "<quvex.Layer " + std::to_string(v.index) + ": " + soilName(v.layer().soilType) +
               " from " + number(layerTop(*v.p, v.index)) + " to " + number(v.layer().bottom) + ">";
    });

    py::class_<LayersView> list(m, "Layers", "The soil layers from the ground surface down.");
    list.def("__len__", [](const LayersView& l) { return l.p->layers.size(); });
    list.def("__getitem__", [](const LayersView& l, long long i) {
        const long long n = static_cast<long long>(l.p->layers.size());
        if (i < 0) i += n;
        if (i < 0 || i >= n) throw py::index_error("layer index out of range");
        return LayerView{l.p, static_cast<std::size_t>(i)};
    });
    list.def("__delitem__", [](LayersView& l, long long i) {
        const long long n = static_cast<long long>(l.p->layers.size());
        if (i < 0) i += n;
        if (i < 0 || i >= n) throw py::index_error("layer index out of range");
        if (n == 1) refuse("layers", "a project keeps at least one layer");
        l.p->layers.erase(l.p->layers.begin() + i);
    });
    list.def(
        "append",
        [](LayersView& l, const py::handle& soilType, const py::handle& bottom,
           const py::kwargs& values) {
            if (l.p->layers.size() >= static_cast<std::size_t>(kMaxLayers))
                refuse("layers", "at most " + std::to_string(kMaxLayers) + " layers");
            Layer layer;
            const std::string field = "layers[" + std::to_string(l.p->layers.size()) + "]";
            layer.soilType = chosen(soilType, kSoilTypes, field + ".soil_type");
            layer.bottom =
                checked(toDouble(bottom, field + ".bottom"), Rule::Positive, field + ".bottom");
            l.p->layers.push_back(layer);
            LayerView v{l.p, l.p->layers.size() - 1};
            try {
                applyLayerValues(v, values);
            } catch (...) {
                l.p->layers.pop_back();
                throw;
            }
            return v;
        },
        py::arg("soil_type"), py::arg("bottom"),
        "Adds a layer below the others: soil_type \"sand\", \"clay\" or \"silt\", the depth "
        "of its bottom, and any layer values by name.");
    list.def(
        "replace", [](LayersView& l, const py::handle& layers) { replaceLayers(*l.p, layers); },
        py::arg("layers"),
        "Replaces every layer by the rows of a DataFrame as quvex.suggest_layers gives them (in the "
        "project's units); Ko of sand and silt is 0.8 for an open-ended pile, 1.0 for a closed one.");
    list.def(
        "clear_below",
        [](LayersView& l, std::size_t keep) {
            if (keep < 1) refuse("layers", "a project keeps at least one layer");
            if (keep < l.p->layers.size()) l.p->layers.resize(keep);
        },
        "Keeps the first `keep` layers.");
    list.def("__iter__", [](const LayersView& l) {
        py::list items;
        for (std::size_t i = 0; i < l.p->layers.size(); ++i)
            items.append(LayerView{l.p, i});
        return py::iter(items);
    });
    list.def("__repr__", [](const LayersView& l) {
        return "<quvex.Layers: " + std::to_string(l.p->layers.size()) + " layers>";
    });
}

// ---- the project --------------------------------------------------------------

py::dict inputUnits(int system) {
    py::dict u;
    const bool english = system == 1;
    u["length"] = english ? "ft" : "m";
    u["diameter"] = english ? "in" : "mm";
    u["area"] = english ? "in^2" : "m^2";
    u["stress"] = english ? "psf" : "kPa";
    u["unit_weight"] = english ? "pcf" : "kN/m^3";
    u["modulus"] = english ? "psi" : "kPa";
    // A layer's qc is a stress of the file (psf); the CPT points are held in
    // ksf, as the CPT data window shows them.
    u["cone_resistance"] = english ? "psf" : "kPa";
    u["cpt"] = english ? "ksf" : "kPa";
    return u;
}

// Characters of a UTF-8 text (Python gives its str as UTF-8).
std::size_t characterCount(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

void bindTexts(py::class_<Project, ProjectPtr>& cls) {
    struct TextField {
        const char* name;
        std::string TProgramData::*member;
    };
    for (const TextField& f : {TextField{"title", &TProgramData::Title},
                               TextField{"designer", &TProgramData::DesignerName},
                               TextField{"job_number", &TProgramData::JobNumber}}) {
        const auto member = f.member;
        const std::string field = f.name;
        cls.def_property(
            f.name, [member](const Project& p) { return p.data.*member; },
            [member, field](Project& p, const std::string& text) {
                if (text.find_first_of("\r\n") != std::string::npos)
                    refuse(field, "must be one line");
                if (member == &TProgramData::Title && characterCount(text) > kTitleLength)
                    refuse(field, "at most " + std::to_string(kTitleLength) + " characters, not " +
                                      std::to_string(characterCount(text)));
                p.data.*member = text;
            });
    }
}

void bindProjectClass(py::module_& m) {
    py::class_<Project, ProjectPtr> cls(
        m, "Project",
        "A pile project: quvex.read(path) or Project() for a new one. Values are in the "
        "project's units (Project.input_units).");
    cls.def(py::init([] { return std::make_shared<Project>(); }));
    bindTexts(cls);
    cls.def_property_readonly("path", [](const Project& p) {
        return p.path.empty() ? py::object(py::none()) : py::object(py::str(p.path));
    });
    cls.def_property(
        "unit_system",
        [](const Project& p) { return std::string(nameOf(p.data.UnitSystem, kUnitSystems)); },
        [](Project& p, const py::handle& value) {
            switchUnits(p, chosen(value, kUnitSystems, "unit_system"));
        },
        "\"English\" or \"SI\"; setting it converts every value");
    cls.def_property_readonly("input_units",
                              [](const Project& p) { return inputUnits(p.data.UnitSystem); });
    cls.def_property_readonly("pile", [](const ProjectPtr& p) { return PileView{p}; });
    cls.def_property_readonly("options", [](const ProjectPtr& p) { return OptionsView{p}; });
    cls.def_property(
        "layers", [](const ProjectPtr& p) { return LayersView{p}; },
        [](const ProjectPtr&, const py::handle&) {
            refuse("layers", "change the layers through append, del or their values");
        });
    cls.def_property(
        "methods",
        [](const Project& p) {
            std::vector<std::string> names;
            for (int n = 1; n <= kMethodCount; ++n)
                if (p.data.MethodSelected[static_cast<std::size_t>(n)])
                    names.emplace_back(methodName(n));
            return names;
        },
        [](Project& p, const std::vector<std::string>& names) {
            std::array<bool, kMethodCount + 1> selected{};
            for (const std::string& name : names)
                selected[static_cast<std::size_t>(methodNumber(name, "methods"))] = true;
            p.data.MethodSelected = selected;
        },
        "the methods computed, by name: \"API\", \"FHWA\", \"USACE\", \"Lambda\", \"User\", "
        "\"NGI\", \"ICP/MTD\", \"Fugro\", \"UWA\", \"Unified\"");
    cls.def_property(
        "cpt",
        [](const Project& p) {
            std::vector<std::pair<double, double>> points;
            for (const CptPoint& c : p.cpt)
                points.emplace_back(c.depth, c.qc);
            return points;
        },
        [](Project& p, const std::vector<std::pair<py::object, py::object>>& points) {
            std::vector<CptPoint> values;
            for (const auto& [depth, qc] : points)
                values.push_back(
                    {checked(toDouble(depth, "cpt"), checks::Field::CptDepth, "cpt"),
                     checked(toDouble(qc, "cpt"), checks::Field::CptConeResistance, "cpt")});
            for (std::size_t i = 1; i < values.size(); ++i)
                if (!(values[i].depth > values[i - 1].depth))
                    refuse("cpt", "the depths must increase (point " + std::to_string(i) + ")");
            if (values.size() > static_cast<std::size_t>(kMaxCptPoints))
                refuse("cpt", "at most " + std::to_string(kMaxCptPoints) + " points");
            p.cpt = std::move(values);
            p.data.CptPointCount = static_cast<int>(p.cpt.size());
            // New points: the pore pressures of the old ones no longer apply.
            p.data.CptPorePressure.clear();
        },
        "CPT points as (depth, qc): ft and ksf, or m and kPa");
    cls.def_property(
        "cpt_pore_pressure",
        [](const Project& p) {
            return p.data.CptPorePressure.empty() ? py::object(py::none())
                                                  : py::cast(p.data.CptPorePressure);
        },
        [](Project& p, const py::handle& value) {
            const std::string field = "cpt_pore_pressure";
            std::vector<double> u2;
            if (!value.is_none()) {
                for (const py::handle& u : value)
                    u2.push_back(checked(toDouble(u, field), Rule::Any, field));
                if (u2.size() != p.cpt.size())
                    refuse(field, "give one value per CPT point (" +
                                      std::to_string(p.cpt.size()) + ")");
            }
            p.data.CptPorePressure = std::move(u2);
        },
        "pore pressure u2 behind the cone at each CPT point (ksf or kPa), or None; the "
        "unified method takes qt = qc + (1 - a)·u2");
    cls.def_property(
        "cone_area_ratio", [](const Project& p) { return p.data.ConeAreaRatio; },
        [](Project& p, const py::handle& value) {
            p.data.ConeAreaRatio =
                checked(toDouble(value, "cone_area_ratio"), Rule::Fraction, "cone_area_ratio");
        },
        "net area ratio a of the cone, above 0 and at most 1");
    cls.def(
        "copy", [](const Project& p) { return std::make_shared<Project>(p); },
        "An independent copy.");
    cls.def("__copy__", [](const Project& p) { return std::make_shared<Project>(p); });
    cls.def("__deepcopy__",
            [](const Project& p, const py::dict&) { return std::make_shared<Project>(p); });
    cls.def(
        "write",
        [](Project& p, const py::object& path) {
            writeProject(p, py::str(py::module_::import("os").attr("fspath")(path)));
        },
        py::arg("path"),
        "Writes the .qx6d file and the .cpt file beside it, as the desktop program saves them.");
    cls.def(
        "data_file_text",
        [](const Project& p) {
            checkProject(p);
            return projectTexts(p).data;
        },
        "The text write() puts in the .qx6d file.");
    cls.def("__repr__", [](const Project& p) {
        return "<quvex.Project \"" + p.data.Title + "\", " + std::to_string(p.layers.size()) +
               " layers>";
    });
}

} // namespace

int methodNumber(const std::string& name, const std::string& field) {
    struct Alias {
        const char* name;
        int number;
    };
    static const Alias aliases[] = {{"API", 4},        {"Lambda", 3}, {"User", 5},
                                    {"User Spec.", 5}, {"MTD", 7},    {"ICP", 7}};
    const std::string wanted = lower(name);
    for (int n = 1; n <= kMethodCount; ++n)
        if (lower(std::string(methodName(n))) == wanted) return n;
    for (const Alias& a : aliases)
        if (lower(a.name) == wanted) return a.number;
    std::string names;
    for (int n = 1; n <= kMethodCount; ++n)
        names += std::string(n > 1 ? ", " : "") + "\"" + std::string(methodName(n)) + "\"";
    refuse(field, "unknown method \"" + name + "\"; the methods are " + names);
}

void bindProject(py::module_& m) {
    bindPile(m);
    bindOptions(m);
    bindLayer(m);
    bindProjectClass(m);
}

} // namespace quvex::python
