/*
 * Checks a project before it is run or written. checkComplete collects every required input still
 * unset into a single message. checkProject stops at the first value that breaks a rule: an inside
 * diameter refused for the outside one, layer bottoms not strictly deepening, non-finite layer
 * values, too many layers, t-z depths, section rows or CPT points, or CPT points going upward.
 * Each problem is returned as an Error with no file, line or item.
 */
#include "quvex/project/project_checks.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <quvex/value_checks.hpp>

namespace quvex::project {
namespace {

// A new project's pile and soil not given yet: no diameters, one layer ending
// at the surface.
bool diametersUnset(const TProgramData& d) {
    return d.OuterDiameter == 0 && d.InnerDiameter == 0;
}
bool soilUnset(const Project& p) {
    return p.layers.size() == 1 && p.layers[0].bottom == 0;
}

Error fail(std::string message) {
    return Error{"", 0, 0, std::move(message)};
}

std::string shown(double v) {
    char text[32];
    // %g keeps messages short: 2.50 shows as 2.5.
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

Status finite(double v, const std::string& field) {
    if (!std::isfinite(v)) return fail(field + " is not a finite number");
    return Status::ok();
}

} // namespace

Status cptDepthOrder(double above, double depth, std::size_t index) {
    // Equal depths pass; only a point shallower than the one before fails, such as depth 3 after
    // depth 4.
    if (depth < above)
        return fail("cpt[" + std::to_string(index) + "].depth: " + shown(depth) +
                    " is above the depth " + shown(above) + " of the point before it");
    return Status::ok();
}

Status checkComplete(const Project& p) {
    const TProgramData& d = p.data;
    std::string missing;
    // Each unset field is appended after a comma, so every missing input appears in one message.
    auto need = [&missing](bool unset, const char* what) {
        if (unset) missing += std::string(missing.empty() ? "" : ", ") + what;
    };
    // Written as !(x > 0), so NaN and negative values count as unset too.
    need(!(d.TotalLength > 0), "pile.total_length");
    // A circular pile needs its outside diameter; any other section needs its perimeter and tip
    // area instead.
    need(d.CircularSection && !(d.OuterDiameter > 0), "pile.outside_diameter");
    need(!d.CircularSection && !(d.Perimeter > 0), "pile.perimeter");
    need(!d.CircularSection && !(d.TipArea > 0), "pile.tip_area");
    need(!(d.ElasticModulus > 0), "pile.elastic_modulus");
    need(soilUnset(p), "layers[0].bottom (the soil: set the first layer's bottom and values, "
                       "or add layers with layers.append)");
    need(std::none_of(d.MethodSelected.begin(), d.MethodSelected.end(), [](bool b) { return b; }),
         "methods");
    if (!missing.empty())
        return fail("the project cannot run before these are given: " + missing);
    return Status::ok();
}

Status checkProject(const Project& p) {
    const TProgramData& d = p.data;
    // Diameters are checked only once either is set, so a new project with both at zero passes.
    if (d.CircularSection && !diametersUnset(d)) {
        if (const auto why = checks::insideDiameterRefusal(d.InnerDiameter, d.OuterDiameter))
            return fail("pile.inside_diameter: " + *why + ", got " + shown(d.InnerDiameter));
        // The end-section inside diameter is checked only when an end section exists.
        if (d.EndSectionLength > 0)
            if (const auto why =
                    checks::insideDiameterRefusal(d.EndSectionInnerDiameter, d.OuterDiameter))
                return fail("pile.end_section_inside_diameter: " + *why + ", got " +
                               shown(d.EndSectionInnerDiameter));
    }
    if (p.layers.empty() || p.layers.size() > static_cast<std::size_t>(kMaxLayers))
        return fail("layers: a project has 1 to " + std::to_string(kMaxLayers) +
                       " soil layers, found " + std::to_string(p.layers.size()));
    double top = 0;
    // An unset soil, a single layer with bottom 0, skips the loop, since that layer would fail the
    // below-top test.
    for (std::size_t l = 0; l < p.layers.size() && !soilUnset(p); ++l) {
        const Layer& layer = p.layers[l];
        const std::string name = "layers[" + std::to_string(l) + "]";
        if (Status s = finite(layer.bottom, name + ".bottom"); !s) return s;
        // Bottoms must strictly deepen from the surface at 0: bottoms 5 then 5 refuse the second
        // layer, as does a first bottom of 0 or less.
        if (layer.bottom <= top)
            return fail(name + ".bottom: " + shown(layer.bottom) +
                           " is not below the layer's top " + shown(top));
        top = layer.bottom;
        for (double v :
             {layer.maxSideFriction, layer.maxEndBearing, layer.sideFactor, layer.endFactor})
            if (Status s = finite(v, name); !s) return s;
        // top and bottomValues are each kLayerValueCount values, checked pair by pair.
        for (std::size_t c = 0; c < layer.top.size(); ++c) {
            if (Status s = finite(layer.top[c], name); !s) return s;
            if (Status s = finite(layer.bottomValues[c], name); !s) return s;
        }
    }
    if (p.tzDepths.size() > static_cast<std::size_t>(kMaxTzDepths))
        return fail("tz_depths: at most " + std::to_string(kMaxTzDepths) + " depths");
    if (p.sectionRows.size() > static_cast<std::size_t>(kMaxSectionRows))
        return fail("section_areas: at most " + std::to_string(kMaxSectionRows) + " rows");
    if (p.cpt.size() > static_cast<std::size_t>(format::kMaxCptPoints))
        return fail("cpt: at most " + std::to_string(format::kMaxCptPoints) + " points");
    // Each CPT point is compared with the one before it, starting from the second.
    for (std::size_t i = 1; i < p.cpt.size(); ++i)
        if (Status s = cptDepthOrder(p.cpt[i - 1].depth, p.cpt[i].depth, i); !s) return s;
    return Status::ok();
}

} // namespace quvex::project
