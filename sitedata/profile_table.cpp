#include "profile_table.hpp"

#include <cstdio>
#include <iterator>
#include <stdexcept>

#include "site_file.hpp"

namespace quvex::sitedata {

const std::array<ProfileColumn, kProfileColumnCount> kProfileColumns = {{
    {"soil_type", "soil type", "", ""},
    {"top", "top", "m", "ft"},
    {"bottom", "bottom", "m", "ft"},
    {"readings", "readings", "", ""},
    {"mean_ic", "mean Ic", "", ""},
    {"unit_weight_top", "effective unit weight top", "kN/m3", "pcf"},
    {"unit_weight_bottom", "effective unit weight bottom", "kN/m3", "pcf"},
    {"friction_angle_top", "friction angle top", "deg", "deg"},
    {"friction_angle_bottom", "friction angle bottom", "deg", "deg"},
    {"nq_top", "Nq top", "", ""},
    {"nq_bottom", "Nq bottom", "", ""},
    {"su_top", "Su top", "kPa", "psf"},
    {"su_bottom", "Su bottom", "kPa", "psf"},
    {"remolded_su_top", "remolded Su top", "kPa", "psf"},
    {"remolded_su_bottom", "remolded Su bottom", "kPa", "psf"},
    {"qc_top", "qc top", "kPa", "psf"},
    {"qc_bottom", "qc bottom", "kPa", "psf"},
}};

namespace {

TopBottom scaled(TopBottom v, double f) { return {v.top * f, v.bottom * f}; }

std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", v);
    return text;
}

} // namespace

SuggestedLayer inUnitSystem(const SuggestedLayer& layer, int unitSystem) {
    if (unitSystem != 1) return layer;
    SuggestedLayer l = layer;
    l.top *= kFeetPerMetre;
    l.bottom *= kFeetPerMetre;
    l.effectiveUnitWeight = scaled(l.effectiveUnitWeight, kPcfPerKnPerM3);
    l.su = scaled(l.su, kPsfPerKpa);
    l.remoldedSu = scaled(l.remoldedSu, kPsfPerKpa);
    l.qc = scaled(l.qc, kPsfPerKpa);
    return l;
}

double metresOf(double length, int unitSystem) { return unitSystem == 1 ? length / kFeetPerMetre : length; }

const char* soilTypeName(int soilType) {
    switch (soilType) {
    case 1: return "sand";
    case 2: return "clay";
    default: return "silt";
    }
}

std::array<double, kProfileColumnCount> profileValues(const SuggestedLayer& l) {
    return {static_cast<double>(l.soilType), l.top, l.bottom, static_cast<double>(l.readings), l.meanIc,
            l.effectiveUnitWeight.top, l.effectiveUnitWeight.bottom, l.frictionAngle.top, l.frictionAngle.bottom,
            l.nq.top, l.nq.bottom, l.su.top, l.su.bottom, l.remoldedSu.top, l.remoldedSu.bottom,
            l.qc.top, l.qc.bottom};
}

double profileFactor(std::size_t c, int unitSystem) {
    if (unitSystem != 1 || c >= kProfileColumnCount) return 1.0;
    const std::string unit = kProfileColumns[c].englishUnit;
    if (unit == "ft") return kFeetPerMetre;
    if (unit == "pcf") return kPcfPerKnPerM3;
    if (unit == "psf") return kPsfPerKpa;
    return 1.0;
}

void setProfileValue(SuggestedLayer& l, std::size_t c, double value, int unitSystem) {
    if (c >= kProfileColumnCount) throw std::invalid_argument("no such column");
    const std::string key = kProfileColumns[c].key;
    if (!(value >= 0 && value <= kLargestReading))
        throw std::invalid_argument(std::string(kProfileColumns[c].caption) + " must be a number, not negative");
    const double si = value / profileFactor(c, unitSystem);
    if (key == "soil_type") {
        if (value != 1 && value != 2 && value != 3) throw std::invalid_argument("the soil type is sand, clay or silt");
        l.soilType = static_cast<int>(value);
        return;
    }
    TopBottom* pairs[] = {&l.effectiveUnitWeight, &l.frictionAngle, &l.nq, &l.su, &l.remoldedSu, &l.qc};
    if (key == "bottom") l.bottom = si;
    else if (c >= 5 && c < 5 + 2 * std::size(pairs)) {
        TopBottom& pair = *pairs[(c - 5) / 2];
        ((c - 5) % 2 == 0 ? pair.top : pair.bottom) = si;
    } else {
        throw std::invalid_argument(std::string(kProfileColumns[c].caption) + " follows from the readings");
    }
}

std::string profileCsv(const std::vector<SuggestedLayer>& layers, int unitSystem) {
    std::string text = "layer";
    for (const ProfileColumn& c : kProfileColumns) {
        const char* unit = unitSystem == 1 ? c.englishUnit : c.siUnit;
        text += ",";
        text += c.caption;
        if (*unit) {
            text += " (";
            text += unit;
            text += ")";
        }
    }
    text += "\n";
    for (std::size_t k = 0; k < layers.size(); ++k) {
        const auto values = profileValues(layers[k]);
        text += std::to_string(k + 1);
        text += ",";
        text += soilTypeName(layers[k].soilType);
        for (std::size_t c = 1; c < values.size(); ++c) {
            text += ",";
            text += number(values[c]);
        }
        text += "\n";
    }
    return text;
}

} // namespace quvex::sitedata
