// The project for scripts: readable names in the project's units, every value
// checked when it is set.
#include "bindings.hpp"
#include "list_fields.hpp"
#include "project_html.hpp"
#include "sequences.hpp"
#include "state.hpp"
#include "values.hpp"
#include "views.hpp"

#include <quvex/engine.hpp>
#include <quvex/value_checks.hpp>

#include <pybind11/stl.h>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace py = pybind11;

namespace quvex::python {
namespace {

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

// Real fields of the project's scalar part, by their script names.
struct RealField {
    const char* name;
    double TProgramData::*member;
    Rule rule;
    const char* doc;
};

const RealField kPileFields[] = {
    {"total_length", &TProgramData::TotalLength, checks::Field::TotalLength, "total length TL"},
    {"stickup_length", &TProgramData::StickupLength, checks::Field::StickupLength,
     "length above the ground"},
    {"outside_diameter", &TProgramData::OuterDiameter,
     Rule(Rule::Positive, checks::Field::OuterDiameter), "outside diameter OD"},
    {"inside_diameter", &TProgramData::InnerDiameter, checks::Field::InnerDiameter,
     "inside diameter ID, below OD"},
    {"elastic_modulus", &TProgramData::ElasticModulus, checks::Field::ElasticModulus,
     "modulus of elasticity E"},
    {"perimeter", &TProgramData::Perimeter, checks::Field::Perimeter,
     "perimeter of a non-circular section"},
    {"tip_area", &TProgramData::TipArea, checks::Field::TipArea,
     "tip area of a non-circular section"},
    {"end_section_length", &TProgramData::EndSectionLength, checks::Field::EndSectionLength,
     "length of the enhanced end section (0: none)"},
    {"end_section_inside_diameter", &TProgramData::EndSectionInnerDiameter,
     checks::Field::EndSectionInnerDiameter, "inside diameter of the end section"},
    {"zero_friction_length", &TProgramData::ZeroFrictionLength, checks::Field::ZeroFrictionLength,
     "length from the ground without friction"},
    {"taper_angle", &TProgramData::TaperAngle, checks::Field::TaperAngle,
     "taper angle (FHWA only)"},
    {"constant_area", &TProgramData::ConstantArea, checks::Field::ConstantArea,
     "cross-section area when area_option is \"constant\""},
};

const RealField kOptionFields[] = {
    {"increment", &TProgramData::Increment, checks::Field::Increment,
     "length of each computation increment"},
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
            withUnits(f->doc, f->rule).c_str());
    }
}

// "one of "a", "b" (or their codes 0, 1)".
std::string choiceDoc(std::initializer_list<Choice> choices) {
    std::string names, codes;
    for (const Choice& c : choices) {
        names += std::string(names.empty() ? "" : ", ") + "\"" + c.name + "\"";
        codes += std::string(codes.empty() ? "" : ", ") + std::to_string(c.code);
    }
    return "one of " + names + " (or their codes " + codes + ")";
}

template <class View>
void bindChoice(py::class_<View>& cls, const char* name, int TProgramData::*member,
                std::initializer_list<Choice> choices, const std::string& field, const char* doc) {
    cls.def_property(
        name,
        [member, choices](const View& v) {
            return std::string(nameOf(v.p->data.*member, choices));
        },
        [member, choices, field](View& v, const py::handle& value) {
            v.p->data.*member = chosen(value, choices, field);
        },
        (std::string(doc) + ": " + choiceDoc(choices)).c_str());
}

template <class View>
void bindFlag(py::class_<View>& cls, const char* name, int TProgramData::*member, const char* doc) {
    cls.def_property(
        name, [member](const View& v) { return v.p->data.*member != 0; },
        [member](View& v, bool value) { v.p->data.*member = value ? 1 : 0; }, doc);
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
        },
        (std::string("the pile material, ") + choiceDoc(kMaterials) +
         "; the section follows it (H-pile: not circular)")
            .c_str());
    cls.def_property(
        "circular", [](const PileView& v) { return v.p->data.CircularSection; },
        [](PileView& v, bool value) { v.p->data.CircularSection = value; },
        "True: a circular section given by its diameters; False: by perimeter and tip area");
    cls.def_property(
        "closed_end", [](const PileView& v) { return v.p->data.ClosedEnd; },
        [](PileView& v, bool value) { v.p->data.ClosedEnd = value; }, "True: a closed-end pile");
    bindChoice(cls, "area_option", &TProgramData::AreaOption, kAreaOptions, "pile.area_option",
               "where the cross-section area comes from");
    cls.def_property(
        "section_areas", [](const PileView& v) { return sectionView(v.p); },
        [](PileView& v, const py::handle& rows) { setSectionList(*v.p, rows); },
        "(distance from the pile head, cross-section area) rows, ft and in^2 or m and m^2, "
        "used when area_option is \"table\": a live list (quvex.SectionAreas)");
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
               kBaseAveraging, "options.unified_base_averaging",
               "the window over which the unified method averages qp for its base");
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
        },
        "every how many increments the report prints a row, a whole number 1 to 1000");
    bindChoice(cls, "load_direction", &TProgramData::LoadDirection, kLoadDirections,
               "options.load_direction", "the direction of the load");
    bindChoice(cls, "plug", &TProgramData::PlugCondition, kPlugConditions, "options.plug",
               "the soil plug of an open pipe");
    bindChoice(cls, "critical_depth_option", &TProgramData::CriticalDepthOption, kCriticalDepths,
               "options.critical_depth_option",
               "how the critical depth is found: in pile diameters, by stress, or given");
    bindFlag(cls, "reduced_resistance", &TProgramData::ReducedResistance,
             "True: the layers' factors are LRFD resistance factors (reduced resistance)");
    bindFlag(cls, "clay_drained", &TProgramData::ClayDrained,
             "True: clay layers are taken as drained");
    cls.def_property(
        "load_transfer_method",
        [](const OptionsView& v) { return std::string(methodName(v.p->data.Method)); },
        [](OptionsView& v, const py::handle& name) {
            v.p->data.Method = methodOfItem(name, "options.load_transfer_method");
        },
        "the method whose unit values give the t-z and Q-w curves");
    bindUnifiedOptions(cls);
    cls.def_property(
        "tz_depths", [](const OptionsView& v) { return tzDepthsView(v.p); },
        [](OptionsView& v, const py::handle& depths) { setTzDepthList(*v.p, depths); },
        "depths of the extra t-z curves, ft or m (empty: none): a live list (quvex.TzDepths)");
    cls.def("__repr__", [](const OptionsView& v) {
        const TProgramData& d = v.p->data;
        return "<quvex.Options " + std::string(nameOf(d.LoadDirection, kLoadDirections)) +
               ", increment " + number(d.Increment) + ", plug " +
               nameOf(d.PlugCondition, kPlugConditions) + ", t-z by " +
               std::string(methodName(d.Method)) + ">";
    });
}

// ---- layers -------------------------------------------------------------------

struct LayerValueField {
    const char* name;
    LayerValue value;
    Rule rule;
    const char* doc;
};

const LayerValueField kLayerValues[] = {
    {"unit_weight", LayerValue::UnitWeight, checks::Field::UnitWeight, "effective unit weight"},
    {"friction_angle", LayerValue::FrictionAngle, checks::Field::FrictionAngle,
     "friction angle (sand, silt)"},
    {"blow_count", LayerValue::BlowCount, checks::Field::BlowCount,
     "SPT blow count N, a whole number 0 to 100 (sand, silt)"},
    {"ko", LayerValue::Ko, checks::Field::LateralEarthPressure,
     "coefficient of lateral earth pressure K (sand, silt)"},
    {"nq", LayerValue::Nq, checks::Field::BearingFactor, "bearing capacity factor Nq (sand)"},
    {"undrained_strength", LayerValue::UndrainedStrength, checks::Field::UndrainedStrength,
     "undrained shear strength Su (clay, silt)"},
    {"remolded_strength", LayerValue::RemoldedStrength, checks::Field::RemoldedStrength,
     "remolded shear strength Sr (clay)"},
    // Below 0: no data.
    {"plasticity_index", LayerValue::PlasticityIndex, Rule::Any,
     "plasticity index PI, % (below 0: no data; clay)"},
    {"ysr", LayerValue::YieldStressRatio, checks::Field::YieldStressRatio,
     "yield stress ratio (clay)"},
    {"cone_resistance", LayerValue::ConeResistance, checks::Field::ConeResistance,
     "cone tip resistance qc of the layer (sand, clay); as the file holds it, so 140 ksf is "
     "140000 psf"},
    // Below 0: downdrag.
    {"user_side_friction", LayerValue::UserSideFriction, checks::Field::UserSideFriction,
     "user unit side friction, below 0: downdrag (User-specified method)"},
    {"user_end_bearing", LayerValue::UserEndBearing, checks::Field::UserEndBearing,
     "user unit end bearing (User-specified method)"},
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
    const auto [top, bottom] = topAndBottom(value, f.rule, v.field(f.name),
                                            f.value == LayerValue::BlowCount, english(*v.p));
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
    {"bottom", &Layer::bottom, Rule(Rule::Positive, checks::Field::SoilDepth),
     "depth of the layer's bottom below the ground"},
    {"max_side_friction", &Layer::maxSideFriction, checks::Field::MaxSideFriction,
     "limit of the unit side friction (0: none)"},
    {"max_end_bearing", &Layer::maxEndBearing, checks::Field::MaxEndBearing,
     "limit of the unit end bearing (0: none)"},
    {"side_factor", &Layer::sideFactor, checks::Field::SideFactor,
     "reduction/resistance factor on side friction"},
    {"end_factor", &Layer::endFactor, checks::Field::EndFactor,
     "reduction/resistance factor on end bearing"},
};

void setLayerValues(LayerView& v, const py::kwargs& values) {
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
        },
        (std::string("the soil, ") + choiceDoc(kSoilTypes) +
         "; a change keeps only the values every soil shares")
            .c_str());
    cls.def_property_readonly(
        "top",
        [](const LayerView& v) {
            v.layer();
            return layerTop(*v.p, v.index);
        },
        "depth of the layer's top, the bottom of the layer above (0 for the first); ft or m");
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
            withUnits(s.doc, s.rule).c_str());
    }
    for (const LayerValueField& f : kLayerValues) {
        cls.def_property(
            f.name,
            [f](const LayerView& v) {
                const auto c = static_cast<std::size_t>(columnFor(v, f));
                return py::make_tuple(v.layer().top[c], v.layer().bottomValues[c]);
            },
            [f](LayerView& v, const py::handle& value) { setLayerValue(v, f, value); },
            withUnits(std::string(f.doc) + ", as (top, bottom); set from one number or a pair",
                      f.rule)
                .c_str());
    }
    cls.def("__repr__", [](const LayerView& v) {
        return "<quvex.Layer " + std::to_string(v.index) + ": " + soilName(v.layer().soilType) +
               " from " + number(layerTop(*v.p, v.index)) + " to " + number(v.layer().bottom) + ">";
    });

    cls.def(
        "__eq__",
        [](const LayerView& v, const py::object& other) -> py::object {
            if (!py::isinstance<LayerView>(other))
                return py::reinterpret_borrow<py::object>(Py_NotImplemented);
            return py::bool_(
                layerState(v.layer()).equal(layerState(other.cast<const LayerView&>().layer())));
        },
        "Equal when the soil type, bottom, limits, factors and every value are equal.");
    cls.attr("__hash__") = py::none();
    bindLayers(m);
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

// The unit of every value of a project by its path, from the tables above.
py::dict projectUnits(bool english) {
    py::dict u;
    for (const RealField& f : kPileFields)
        u[py::str(std::string("pile.") + f.name)] = unitOf(f.rule, english);
    for (const RealField& f : kOptionFields)
        u[py::str(std::string("options.") + f.name)] = unitOf(f.rule, english);
    for (const LayerScalar& s : kLayerScalars)
        u[py::str(std::string("layers.") + s.name)] = unitOf(s.rule, english);
    for (const LayerValueField& f : kLayerValues)
        u[py::str(std::string("layers.") + f.name)] = unitOf(f.rule, english);
    const std::string length = unitOf(checks::Field::SoilDepth, english);
    u["layers.top"] = length;
    u["layers.plasticity_index"] = "%";
    u["options.tz_depths"] = length;
    u["pile.section_areas.distance"] = unitOf(checks::Field::SectionDistance, english);
    u["pile.section_areas.area"] = unitOf(checks::Field::SectionArea, english);
    u["cpt.depth"] = unitOf(checks::Field::CptDepth, english);
    // The CPT points are held as the CPT data window shows them: ksf, not the
    // file's psf.
    u["cpt.qc"] = english ? "ksf" : "kPa";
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
            f.name, [member](const Project& p) { return textOf(p.data.*member); },
            [member, field](Project& p, const std::string& text) {
                if (text.find_first_of("\r\n") != std::string::npos)
                    refuse(field, "must be one line");
                if (member == &TProgramData::Title && characterCount(text) > kTitleLength)
                    refuse(field, "at most " + std::to_string(kTitleLength) + " characters, not " +
                                      std::to_string(characterCount(text)));
                p.data.*member = text;
            },
            member == &TProgramData::Title
                ? "the project's title, one line of at most 80 characters"
                : "one line of text, printed in the report's heading");
    }
}

void bindProjectClass(py::module_& m) {
    py::class_<Project, ProjectPtr> cls(
        m, "Project",
        "A pile project: quvex.read(path) or Project() for a new one. Values are in the "
        "project's units (Project.input_units).");
    cls.def(py::init([] { return std::make_shared<Project>(); }),
            signed_("__init__(self)", "Project() -> Project",
                    "A new project: the desktop program's new pile (no length or diameters "
                    "yet), API RP-2A, one layer without a bottom that the first layer added "
                    "fills. It is written as it is; run() names what it still needs.")
                .c_str());
    bindTexts(cls);
    cls.def_property_readonly(
        "path",
        [](const Project& p) {
            return p.path.empty() ? py::object(py::none()) : py::object(py::str(p.path));
        },
        "the file the project was read from or last written to; None for a new project");
    cls.def_property(
        "unit_system",
        [](const Project& p) { return std::string(nameOf(p.data.UnitSystem, kUnitSystems)); },
        [](Project& p, const py::handle& value) {
            switchUnits(p, chosen(value, kUnitSystems, "unit_system"));
        },
        "\"English\" or \"SI\"; setting it converts every value");
    cls.def_property_readonly(
        "input_units", [](const Project& p) { return inputUnits(p.data.UnitSystem); },
        "the unit of each kind of value in the project's unit system, e.g. "
        "input_units[\"length\"] is \"ft\" or \"m\"");
    cls.def_property_readonly(
        "units", [](const Project& p) { return projectUnits(english(p)); },
        "the unit of every value by its path, e.g. units[\"pile.total_length\"] is \"ft\" "
        "and units[\"layers.undrained_strength\"] \"psf\" in an English project; \"\" for "
        "a number without unit");
    cls.def_property_readonly(
        "pile", [](const ProjectPtr& p) { return PileView{p}; }, "the pile (quvex.Pile)");
    cls.def_property_readonly(
        "options", [](const ProjectPtr& p) { return OptionsView{p}; },
        "the analysis options (quvex.Options)");
    cls.def_property(
        "layers", [](const ProjectPtr& p) { return LayersView{p}; },
        [](const ProjectPtr&, const py::handle&) {
            refuse("layers", "change the layers through append, del or their values");
        },
        "the soil layers from the ground surface down, a live list (quvex.Layers)");
    cls.def_property(
        "methods", [](const ProjectPtr& p) { return methodsView(p); },
        [](Project& p, const py::handle& names) { setMethodList(p, names); },
        "the methods computed, a live list (quvex.Methods) in method-number order; a method is "
        "named by its code (\"API\"), its summary name (\"API RP-2A\") or its number");
    cls.def_property(
        "cpt", [](const ProjectPtr& p) { return cptView(p); },
        [](Project& p, const py::handle& points) { setCptList(p, points); },
        "CPT points as (depth, qc) pairs: ft and ksf, or m and kPa; a live list "
        "(quvex.CptPoints)");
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
        signed_("copy(self)", "copy() -> Project", "An independent copy.").c_str());
    cls.def("__copy__", [](const Project& p) { return std::make_shared<Project>(p); });
    cls.def("__deepcopy__",
            [](const Project& p, const py::dict&) { return std::make_shared<Project>(p); });
    cls.def(py::pickle(
        [](const Project& p) { return projectState(p, true); },
        [](const py::tuple& state) { return std::make_shared<Project>(projectFromState(state)); }));
    cls.def(
        "__eq__",
        [](const Project& p, const py::object& other) -> py::object {
            if (!py::isinstance<Project>(other))
                return py::reinterpret_borrow<py::object>(Py_NotImplemented);
            return comparedState(p).equal(comparedState(other.cast<const Project&>()))
                       ? py::bool_(true)
                       : py::bool_(false);
        },
        "Equal when every value a file keeps is equal; the files it was read from do not count.");
    cls.attr("__hash__") = py::none();
    cls.def(
        "write",
        [](Project& p, const py::object& path) {
            writeProject(p, pathBytes(path));
        },
        py::arg("path"),
        signed_("write(self, path)", "write(path: str | os.PathLike[str]) -> None",
                "Writes the .qx6d file and the .cpt file beside it, as the desktop program "
                "saves them, each completely or not at all. ValueError naming the value when "
                "the project cannot be written.")
            .c_str());
    cls.def(
        "data_file_text",
        [](const Project& p) {
            python::checkProject(p);
            return projectTexts(p).data;
        },
        signed_("data_file_text(self)", "data_file_text() -> str",
                "The text write() puts in the .qx6d file.")
            .c_str());
    cls.def("_repr_html_", [](const py::object& p) { return textOf(projectHtml(p)); });
    cls.def("__repr__", [](const Project& p) {
        return textOf("<quvex.Project \"" + p.data.Title + "\", " + std::to_string(p.layers.size()) +
                      " layers>");
    });
}

} // namespace

int soilTypeOf(const py::handle& value, const std::string& field) {
    return chosen(value, kSoilTypes, field);
}

void applyLayerValues(LayerView& v, const py::kwargs& values) {
    setLayerValues(v, values);
}

bool sameLayer(const Layer& a, const Layer& b) {
    return layerState(a).equal(layerState(b));
}

const char* methodCode(int number) {
    static const char* const codes[] = {"",     "FHWA", "USACE", "Lambda", "API",    "User",
                                        "NGI",  "ICP",  "Fugro", "UWA",    "Unified"};
    static_assert(std::size(codes) == kMethodCount + 1, "one code a method");
    return number >= 1 && number <= kMethodCount ? codes[number] : "";
}

int methodNumber(const std::string& name, const std::string& field) {
    struct Alias {
        const char* name;
        int number;
    };
    // Names engineers also write.
    static const Alias aliases[] = {{"User Spec.", 5}, {"MTD", 7}};
    const std::string wanted = lower(name);
    for (int n = 1; n <= kMethodCount; ++n)
        if (lower(std::string(methodName(n))) == wanted || lower(methodCode(n)) == wanted) return n;
    for (const Alias& a : aliases)
        if (lower(a.name) == wanted) return a.number;
    std::string names;
    for (int n = 1; n <= kMethodCount; ++n)
        names += std::string(n > 1 ? ", " : "") + "\"" + methodCode(n) + "\"";
    refuse(field, "unknown method \"" + name + "\"; the methods are " + names +
                      " (or their summary names or numbers, quvex.method_names())");
}

void bindProject(py::module_& m) {
    bindListFields(m);
    bindPile(m);
    bindOptions(m);
    bindLayer(m);
    bindProjectClass(m);
}

} // namespace quvex::python
