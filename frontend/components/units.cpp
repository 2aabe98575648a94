#include "units.hpp"

#include <array>
#include <cmath>
#include <string_view>
#include <utility>

namespace quvex {
namespace {

struct TUnitCode {
    std::string_view code;
    std::string_view english;
    std::string_view si;
    std::string_view generic;
};

// Texts are case-sensitive; none of them holds an upper-case F or L except the
// generic letters, which are codes of their own.
constexpr std::array<TUnitCode, 10> kCodes{{
    {"F", "lbs", "kN", "F"},
    {"F1", "kips", "kN", "F"},
    {"F2", "tons", "kN", "F"},
    {"F4", "lb-sec2/in", "Mg", "M"},
    {"F5", "sec", "sec", "T"},
    {"F6", "slug", "Mg", "F"},
    {"L", "in", "m", "L"},
    {"L1", "in", "mm", "L"},
    {"L2", "ft", "m", "L"},
    {"L3", "rad", "rad", "L"},
}};

const TUnitCode& Code(std::string_view code) {
    for (const auto& c : kCodes)
        if (c.code == code) return c;
    return kCodes[0]; // unreachable: callers pass codes of the table
}

// Systems other than 1 and 2 behave as 3 (no substitution / generic letters).
std::string_view TextOf(std::string_view code, int system) {
    const TUnitCode& c = Code(code);
    if (system == usEnglish) return c.english;
    if (system == usSI) return c.si;
    return c.generic;
}

// Replace every occurrence from left to right, resuming after the inserted text.
void ReplaceAll(std::string& s, std::string_view code, std::string_view text) {
    std::size_t pos = 0;
    while ((pos = s.find(code, pos)) != std::string::npos) {
        s.replace(pos, code.size(), text);
        pos += text.size();
    }
}

// First-present rule: the first code of `order` found anywhere in the string
// is replaced wherever it occurs; the other codes of the family stay.
void ReplaceFirstPresent(std::string& s, std::initializer_list<std::string_view> order,
                         int system) {
    for (std::string_view code : order) {
        if (s.find(code) == std::string::npos) continue;
        std::string_view text = TextOf(code, system);
        std::size_t pos;
        while ((pos = s.find(code)) != std::string::npos)
            s.replace(pos, code.size(), text);
        return;
    }
}

bool Substitutes(int system) {
    return system == usEnglish || system == usSI;
}

} // namespace

std::string EntryUnitsText(const std::string& units, int system) {
    if (!Substitutes(system)) return units;
    std::string s = units;
    ReplaceFirstPresent(s, {"F6", "F5", "F4", "F2", "F1", "F"}, system);
    ReplaceFirstPresent(s, {"L2", "L1", "L3", "L"}, system);
    return s;
}

std::string PlotUnitsText(const std::string& units, int system) {
    if (!Substitutes(system)) return units;
    std::string s = units;
    ReplaceFirstPresent(s, {"F2", "F1", "F"}, system);
    ReplaceFirstPresent(s, {"L2", "L1", "L"}, system);
    return s;
}

std::string ComboUnitsText(const std::string& units, int system) {
    if (!Substitutes(system)) return units;
    std::string s = units;
    ReplaceAll(s, "F", TextOf("F", system));
    ReplaceAll(s, "L", TextOf("L", system));
    return s;
}

std::string ColumnUnitsText(const std::string& units, int system) {
    std::string s = units;
    for (std::string_view code : {"F2", "F1", "F4", "F5", "F6", "F", "L3", "L2", "L1", "L"})
        ReplaceAll(s, code, TextOf(code, system));
    return s;
}

std::string UnitNotation(const std::string& text) {
    std::string s = text;
    // Superscripts written out first, so each unit has one spelling here.
    ReplaceAll(s, "\u00b2", "^2");
    ReplaceAll(s, "\u00b3", "^3");
    // Longer names first: "kips/ft^2" must not be read as "s/ft^2".
    static constexpr std::pair<std::string_view, std::string_view> kNamed[] = {
        {"kips/ft^2", "ksf"}, {"kips/ft^3", "kcf"}, {"kips/in^2", "ksi"},
        {"lbs/ft^2", "psf"},  {"lb/ft^2", "psf"},   {"lbs/ft^3", "pcf"},
        {"lb/ft^3", "pcf"},   {"lbs/in^2", "psi"},  {"lb/in^2", "psi"},
        {"k/ft^2", "ksf"},    {"kN/m^2", "kPa"},
    };
    for (const auto& [from, to] : kNamed)
        ReplaceAll(s, from, to);
    ReplaceAll(s, "^2", "\u00b2");
    ReplaceAll(s, "^3", "\u00b3");
    return s;
}

} // namespace quvex
