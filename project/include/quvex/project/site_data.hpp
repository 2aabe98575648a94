// A contractor's cone sounding brought into a project: its readings as the
// project's cone data, and soil layers suggested from it as the project's
// layers.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <quvex/project/project.hpp>

#include "layering.hpp"
#include "site_file.hpp"

namespace quvex::project {

// Ko given to the suggested sand and silt layers: 1.0 for a closed-end
// (full-displacement) pile, 0.8 for an open-ended one, as API RP-2A advises.
double suggestedKo(bool closedEnd);

// Replaces every soil layer of the project by `layers` (S.I. units, as
// suggestLayers gives them), converted to the project's units: soil type,
// bottom depth, no limits, factors 1; effective unit weight, friction angle
// and Nq (sand, silt), Su (clay, silt), remolded Su (clay) and qc at the top
// and bottom. Blow counts, PI and YSR are left at 0. Throws
// std::invalid_argument for no layers or more than a project holds (40).
void replaceSoilLayers(Project& project, const std::vector<sitedata::SuggestedLayer>& layers);

// An edit of the suggested layers before they are used: column `column` of
// kProfileColumns in layer `row` set to `value` in the unit system. A bottom
// must lie below the layer's top and above the next layer's bottom, whose
// top follows it. Throws std::invalid_argument with the reason; the layers
// are then as they were.
void editSuggestedLayer(std::vector<sitedata::SuggestedLayer>& layers, std::size_t row,
                        std::size_t column, double value, int unitSystem);

// The readings as cone data points of a project: English depth ft and qc
// ksf, S.I. m and kPa. Throws std::invalid_argument as companionPoints does.
std::vector<CptPoint> soundingConePoints(const sitedata::Sounding& s, int unitSystem,
                                         sitedata::Resistance use);

// The name the project keeps for an imported sounding: its name, with " (qt)"
// when its corrected resistance was taken.
std::string soundingLabel(const sitedata::Sounding& s, sitedata::Resistance use);

// Makes the readings the project's cone data (written to the CPT file at the
// next save, naming the sounding and `file`, the site file it came from); the
// imported points carry no pore pressures.
void importSounding(Project& project, const sitedata::Sounding& s, sitedata::Resistance use,
                    const std::string& file);

} // namespace quvex::project
