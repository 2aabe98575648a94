// Cone penetration soundings as site-investigation files deliver them, held
// in S.I. units: depths in m below ground level, stresses in kPa.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quvex::sitedata {

// One reading of a sounding. Depth and cone resistance are always present;
// the others only when the file gives them for this reading.
struct Reading {
    double depth = 0;            // m
    double qc = 0;               // kPa, measured cone resistance
    std::optional<double> fs;    // kPa, sleeve friction
    std::optional<double> u2;    // kPa, pore pressure behind the cone
    std::optional<double> qt;    // kPa, corrected cone resistance as given by the file
};

struct Sounding {
    std::string location;               // location or sounding name
    std::string test;                   // test reference within the location
    std::optional<double> groundLevel;  // m, as the file gives it
    std::optional<double> areaRatio;    // net area ratio a of the cone
    std::optional<double> preExcavated; // m, depth dug or drilled out before the cone was pushed
    std::vector<Reading> readings;      // depth strictly increasing
    int skipped = 0;                    // readings left out: void or empty depth or qc
    int inExcavation = 0;               // readings left out: above the pre-excavated depth

    bool hasFs() const;
    bool hasU2() const;
    bool hasQt() const;  // given by the file for some reading
    // Corrected resistance is available for every reading: given by the file,
    // or computable as qc + u2 (1 - a) from u2 and the area ratio.
    bool canGiveQt() const;
    // qt of reading i: the file's value, else qc + u2 (1 - a); nullopt when
    // neither is known for that reading.
    std::optional<double> correctedResistance(std::size_t i) const;
    // "LOCATION/TEST", the name `--sounding` accepts.
    std::string name() const;
};

// A file that cannot be read as it stands. The message names the file and,
// where there is one, the line and the field or heading.
class SiteDataError : public std::runtime_error {
public:
    SiteDataError(const std::string& file, int line, const std::string& where,
                  const std::string& what);
    const std::string& file() const { return file_; }
    int line() const { return line_; } // 1-based, 0 when not tied to a line

private:
    std::string file_;
    int line_;
};

// Factor that turns a stress in `unit` into kPa; nullopt for a unit this
// reader does not know (MPa, kPa, MN/m2, kN/m2 and the ^2 / ² spellings, in
// any case).
std::optional<double> kpaPerUnit(const std::string& unit);
// Largest size of a reading in m or kPa; larger ones are refused, so that no
// conversion or correction of a reading can overflow.
inline constexpr double kLargestReading = 1e12;

// Factor that turns a length in `unit` into m (only "m" or "M" is known).
std::optional<double> metresPerUnit(const std::string& unit);

// The number a field holds; nullopt when anything but blanks surrounds it
// or it is not finite.
std::optional<double> parseNumber(const std::string& text);

} // namespace quvex::sitedata

namespace quvex::sitedata {

// Refuses text holding a NUL byte, naming its line: no site file has one,
// and messages built from such text would end at it.
void refuseNulBytes(std::string_view text, const std::string& file);

// Refuses a reading above the ground level or with a negative cone
// resistance; `line` and the field names place it in the file.
void refuseNegative(const Reading& r, int line, const std::string& file, const std::string& depthField,
                    const std::string& qcField);

// Refuses a sounding whose depths do not increase strictly; `lines` holds the
// file line of each reading and `depthField` names the depth in the message.
void requireIncreasingDepths(const Sounding& s, const std::vector<int>& lines,
                             const std::string& file, const std::string& depthField);

} // namespace quvex::sitedata
