// Suggested layers in the units of a project and as a table: the columns
// the runner writes to a CSV file and the Python module to a data frame.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "layering.hpp"

namespace quvex::sitedata {

// 1 pcf = 0.45359237 kg x 9.80665 m/s2 / (0.3048 m)3 = 0.15708746 kN/m3.
inline constexpr double kPcfPerKnPerM3 = 1.0 / (0.45359237 * 9.80665 / (0.3048 * 0.3048 * 0.3048) / 1000.0);

// The layer with its depths, unit weights and stresses in unit system 1
// (ft, pcf, psf) or 2 (m, kN/m3, kPa, as held).
SuggestedLayer inUnitSystem(const SuggestedLayer& layer, int unitSystem);
// A length given in the unit system, in m.
double metresOf(double length, int unitSystem);

// "sand", "clay" or "silt".
const char* soilTypeName(int soilType);

struct ProfileColumn {
    const char* key;     // name in a data frame: "bottom", "su_top"
    const char* caption; // CSV heading without its unit: "bottom"
    const char* siUnit;
    const char* englishUnit;
};
inline constexpr std::size_t kProfileColumnCount = 17;
extern const std::array<ProfileColumn, kProfileColumnCount> kProfileColumns;

// The numbers of one layer (already in the unit system) in the order of
// kProfileColumns; the soil type column holds the type number.
std::array<double, kProfileColumnCount> profileValues(const SuggestedLayer& layer);

// The factor that turns column `c` from S.I. into the unit system: ft per m,
// pcf per kN/m3, psf per kPa, or 1.
double profileFactor(std::size_t c, int unitSystem);

// Sets column `c` of the layer (held in S.I.) to `value` given in the unit
// system. The soil type column takes 1 to 3; `top`, `readings` and `mean_ic`
// are not set (throws std::invalid_argument); values must be finite and not
// negative (std::invalid_argument naming the column).
void setProfileValue(SuggestedLayer& layer, std::size_t c, double value, int unitSystem);

// The CSV text: a heading row with units, then one row per layer (layers
// already in the unit system), the soil type as its name.
std::string profileCsv(const std::vector<SuggestedLayer>& layers, int unitSystem);

} // namespace quvex::sitedata
