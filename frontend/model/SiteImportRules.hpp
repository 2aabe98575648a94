// Cone soundings of AGS4 and GEF-CPT files brought into a project, without
// windows: the list the user picks from, the three-panel graph of a sounding
// (qc, fs and u2 against depth) and the readings made the project's cone data.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "site_file.hpp"
#include "SoilRules.hpp"

namespace quvex {

class TProject;
class TGraphPlot;

// The columns of the list of soundings.
inline constexpr std::array<const char*, 5> kSoundingColumns = {"Location", "Test", "Depth range",
                                                                "Readings", "Gives"};
// One row of that list; depths in the project's units (ft or m).
std::array<std::string, 5> SoundingRow(const sitedata::Sounding& s, int unitSystem);

// The readings as cone data points of a project: English depth ft and stress
// ksf, S.I. m and kPa. Throws std::invalid_argument as companionPoints does.
std::vector<TCptPoint> SoundingConePoints(const sitedata::Sounding& s, int unitSystem,
                                          sitedata::Resistance use);

// Makes the readings the project's cone data (MotionInput and CptPointCount,
// written to the CPT companion file at the next save), as reading a CPT text
// file does, and marks the project modified.  The project remembers the
// sounding's name and the file it came from (`file`), which the CPT data
// dialog shows.
void ImportSounding(TProject& project, const sitedata::Sounding& s, sitedata::Resistance use,
                    const std::string& file = {});

// Fills `plot` as a three-panel graph: qc, fs and u2 against depth in the
// project's units; a panel whose quantity the sounding lacks stays empty.
void FillSoundingPlot(TGraphPlot& plot, const sitedata::Sounding& s, int unitSystem);

} // namespace quvex
