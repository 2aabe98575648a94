#include "quvex/project/unit_factors.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace quvex {
namespace {

long double ForceFactor(char digit) {
    switch (digit) {
    case '0':
        return 224.8089237L; // lbs per kN
    case '1':
        return 0.2248089237L; // kips per kN
    case '4':
        return 5.7101483L; // lb-sec2/in per Mg
    case '5':
        return 1.0L; // time
    case '6':
        return 68.364249L; // slug per Mg
    default:
        return 0.1124044745L; // tons per kN
    }
}

long double LengthFactor(char digit) {
    switch (digit) {
    case '0':
        return 39.37007874L; // in per m
    case '1':
        return 0.03937007874L; // in per mm
    case '3':
        return 1.0L; // angle
    default:
        return 3.280839895L; // ft per m
    }
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A power written after a code: a digit, or the superscript two or three
// (UTF-8 "²" C2 B2, "³" C2 B3) as in "L²".
int SuperscriptPower(std::string_view rest) {
    if (rest.size() >= 2 && static_cast<unsigned char>(rest[0]) == 0xC2) {
        if (static_cast<unsigned char>(rest[1]) == 0xB2) return 2;
        if (static_cast<unsigned char>(rest[1]) == 0xB3) return 3;
    }
    return 0;
}

long double PartFactor(std::string part) {
    long double force = 1.0L;
    if (!part.empty() && part[0] == 'F') {
        char next = part.size() > 1 ? part[1] : '\0';
        if (!(next >= '0' && next <= '2') && !(next >= '4' && next <= '6'))
            part.insert(part.begin() + 1, '0');
        int power = 1;
        std::size_t consumed = 3;
        if (part.size() > 3 && part[2] == '^') {
            power = IsDigit(part[3]) ? part[3] - '0' : 1;
            consumed = 5;
        } else if (int sup = SuperscriptPower(std::string_view(part).substr(2))) {
            power = sup;
            consumed = 5;
        }
        force = std::pow(ForceFactor(part[1]), static_cast<long double>(power));
        part.erase(0, std::min(consumed, part.size()));
    }
    long double length = 1.0L;
    if (!part.empty() && part[0] == 'L') {
        char next = part.size() > 1 ? part[1] : '\0';
        if (!(next >= '0' && next <= '3')) part.insert(part.begin() + 1, '0');
        int power = 1;
        if (part.size() >= 4 && IsDigit(part[3]))
            power = part[3] - '0';
        else if (int sup = SuperscriptPower(std::string_view(part).substr(2)))
            power = sup;
        length = std::pow(LengthFactor(part[1]), static_cast<long double>(power));
    }
    return force * length;
}

} // namespace

long double ConversionFactor(int from, int to, const std::string& units) {
    int exponent = 0;
    if (from == 1 && to == 2)
        exponent = -1;
    else if (from == 2 && to == 1)
        exponent = 1;
    if (exponent == 0 || units.empty()) return 1.0L;
    std::size_t slash = units.find('/');
    std::string numerator = units.substr(0, slash);
    std::string denominator = slash == std::string::npos ? std::string() : units.substr(slash + 1);
    long double ratio = PartFactor(numerator) / PartFactor(denominator);
    return exponent > 0 ? ratio : 1.0L / ratio;
}

} // namespace quvex
