// Reads the CPT companion file of a data file (FILE.cpt): its unit flag and
// point count, then one "depth qc" pair per point (qc in psf for English
// data, kPa for S.I.), free format.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quvex {

struct TCptCompanion {
    bool Ok = false;
    std::string Error; // names the file and the point when not Ok
    int UnitSystem = 1;
    std::vector<std::pair<double, double>> Points; // depth, qc
};

inline constexpr int kMaxCompanionPoints = 100000;

TCptCompanion ReadCptCompanion(std::string_view text, const std::string& fileName);

} // namespace quvex
