#include "sounding.hpp"
#include <quvex/quoted_value.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace quvex::sitedata {
namespace {

std::string describe(const std::string& file, int line, const std::string& where,
                     const std::string& what) {
    std::string text = file;
    if (line > 0) text += ", line " + std::to_string(line);
    if (!where.empty()) {
        // A heading or field name read from the file: at most 40 bytes of it.
        const std::string shown = quotedValue(where);
        text += ", " + (shown.size() == where.size() + 2 ? where : shown.substr(1, shown.size() - 2));
    }
    return text + ": " + what;
}

std::string trimmed(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

std::string lowered(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

SiteDataError::SiteDataError(const std::string& file, int line, const std::string& where,
                             const std::string& what)
    : std::runtime_error(describe(file, line, where, what)), file_(file), line_(line) {}

bool Sounding::hasFs() const {
    return std::any_of(readings.begin(), readings.end(), [](const Reading& r) { return r.fs.has_value(); });
}
bool Sounding::hasU2() const {
    return std::any_of(readings.begin(), readings.end(), [](const Reading& r) { return r.u2.has_value(); });
}
bool Sounding::hasQt() const {
    return std::any_of(readings.begin(), readings.end(), [](const Reading& r) { return r.qt.has_value(); });
}

bool Sounding::canGiveQt() const {
    if (readings.empty()) return false;
    for (std::size_t i = 0; i < readings.size(); ++i)
        if (!correctedResistance(i)) return false;
    return true;
}

std::optional<double> Sounding::correctedResistance(std::size_t i) const {
    const Reading& r = readings.at(i);
    if (r.qt) return r.qt;
    if (r.u2 && areaRatio) return r.qc + *r.u2 * (1.0 - *areaRatio);
    return std::nullopt;
}

std::string Sounding::name() const { return test.empty() ? location : location + "/" + test; }

// Units are compared without regard to case: contractors' programs write
// "Mpa", "mpa" or "KPA" for the same unit.
std::optional<double> kpaPerUnit(const std::string& unit) {
    const std::string u = lowered(trimmed(unit));
    for (const char* kpa : {"kpa", "kn/m2", "kn/m^2", "kn/m\xC2\xB2"})
        if (u == kpa) return 1.0;
    for (const char* mpa : {"mpa", "mn/m2", "mn/m^2", "mn/m\xC2\xB2"})
        if (u == mpa) return 1000.0;
    return std::nullopt;
}

std::optional<double> metresPerUnit(const std::string& unit) {
    if (lowered(trimmed(unit)) == "m") return 1.0;
    return std::nullopt;
}

void refuseNulBytes(std::string_view text, const std::string& file) {
    const std::size_t at = text.find('\0');
    if (at == std::string_view::npos) return;
    const int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
    throw SiteDataError(file, line, "", "the file holds a NUL byte (character 0), which no text file has");
}

void refuseNegative(const Reading& r, int line, const std::string& file, const std::string& depthField,
                    const std::string& qcField) {
    char text[160];
    if (r.depth < 0) {
        std::snprintf(text, sizeof text, "depth %.10g m is negative; depths are measured down from the ground level",
                      r.depth);
        throw SiteDataError(file, line, depthField, text);
    }
    if (r.qc < 0) {
        std::snprintf(text, sizeof text, "cone resistance %.10g kPa is negative", r.qc);
        throw SiteDataError(file, line, qcField, text);
    }
}

std::optional<double> parseNumber(const std::string& text) {
    const std::string t = trimmed(text);
    if (t.empty()) return std::nullopt;
    const char* first = t.data();
    if (*first == '+') ++first; // from_chars takes no plus sign
    double v = 0;
    const auto [end, ec] = std::from_chars(first, t.data() + t.size(), v);
    if (ec != std::errc() || end != t.data() + t.size() || !std::isfinite(v)) return std::nullopt;
    // "nan" and "inf" parse as words; only digits make a reading
    if (std::none_of(t.begin(), t.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        return std::nullopt;
    return v;
}

void requireIncreasingDepths(const Sounding& s, const std::vector<int>& lines,
                             const std::string& file, const std::string& depthField) {
    for (std::size_t i = 1; i < s.readings.size(); ++i) {
        const double above = s.readings[i - 1].depth, here = s.readings[i].depth;
        if (here > above) continue;
        char text[160];
        std::snprintf(text, sizeof text, "depth %.10g m is not below the depth %.10g m of the reading before it",
                      here, above);
        throw SiteDataError(file, lines.at(i), depthField,
                            text + std::string(" (") + s.name() + ")");
    }
}

} // namespace quvex::sitedata
