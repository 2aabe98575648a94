/*
 * Rewrites the engine's reason text line by line into the wording of the pile dialogs. A line is
 * rewritten only when it matches one of two patterns ("X v is longer than Y w", or "X must ...,
 * found v") and names fields listed in kFields. The rewritten line uses the dialog names and unit
 * text for the current unit system. Any other line passes through unchanged.
 */
#include "EngineReasons.hpp"

#include <array>
#include <regex>
#include <sstream>

#include "units.hpp"

namespace quvex {
namespace {

struct TFieldWords {
    const char* Record; // the engine's name of the field
    const char* Words;  // as the pile dialogs name it
    const char* Units;  // units code; empty for a pure number
};

constexpr std::array<TFieldWords, 9> kFields{{
    {"StickupLength", "stickup length", "L2"},
    {"TotalLength", "total length", "L2"},
    {"ZeroFrictionLength", "zero-friction length", "L2"},
    {"EndSectionLength", "lower-end section length", "L2"},
    {"Increment", "computation increment", "L2"},
    {"OuterDiameter", "outer diameter", "L1"},
    {"InnerDiameter", "inner diameter", "L1"},
    {"TaperAngle", "taper angle", "deg"},
    {"PrintInterval", "print interval", ""},
}};

const TFieldWords* Field(const std::string& record) {
    for (const TFieldWords& f : kFields)
        if (record == f.Record) return &f;
    return nullptr;
}

// Degrees are spelled out, a pure number gets no units, and any other field gets EntryUnitsText.
// Example: "the outer diameter, 24 <units>,". The trailing comma lets LineInWords join two
// quantities and later turn the last comma into a period.
std::string Quantity(const TFieldWords& f, const std::string& value, int system) {
    const std::string units = std::string(f.Units) == "deg"
                                  ? " degrees"
                                  : (*f.Units == 0 ? "" : " " + EntryUnitsText(f.Units, system));
    return "the " + std::string(f.Words) + ", " + value + units + ",";
}

std::string Capitalised(std::string text) {
    // Only an ASCII lowercase first letter is raised, by subtracting 32 (e.g. 't' to 'T').
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 32);
    return text;
}

std::string LineInWords(const std::string& line, int system) {
    // The optional "... record N: " prefix is matched but dropped from the rewritten text.
    static const std::regex longer(R"(^(?:.*record \d+: )?(\w+) (\S+) is longer than (\w+) (\S+)$)");
    static const std::regex must(R"(^(?:.*record \d+: )?(\w+)( of a circular pile)? (must .*), found (\S+)$)");
    std::smatch m;
    if (std::regex_match(line, m, longer)) {
        const TFieldWords* a = Field(m[1]);
        const TFieldWords* b = Field(m[3]);
        if (a != nullptr && b != nullptr) {
            std::string text = Capitalised(Quantity(*a, m[2], system)) + " is longer than " +
                               Quantity(*b, m[4], system);
            // Replaces the trailing comma of the second quantity with a full stop.
            text.back() = '.';
            return text;
        }
    }
    if (std::regex_match(line, m, must)) {
        // m[2] is " of a circular pile" or empty, so that phrase is kept when present.
        if (const TFieldWords* f = Field(m[1]))
            return "The " + std::string(f->Words) + std::string(m[2]) + " " + std::string(m[3]) +
                   ", found " + std::string(m[4]) + ".";
    }
    return line;
}

} // namespace

// Lines are joined with "\n" and no trailing newline is added, so an empty reason gives an empty
// result.
std::string EngineReasonInWords(const std::string& reason, int unitSystem) {
    std::istringstream in(reason);
    std::string out;
    bool first = true;
    for (std::string line; std::getline(in, line); first = false)
        out += (first ? "" : "\n") + LineInWords(line, unitSystem);
    return out;
}

} // namespace quvex
