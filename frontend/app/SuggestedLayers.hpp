// Soil layers suggested from a cone sounding made the project's soil layers,
// without windows: used by the runner's `cpt profile --into` and by the CPT
// data dialog's "Suggest layers from the sounding...".
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "layering.hpp"

namespace quvex {

class TProject;

// Ko given to the suggested sand and silt layers: 1.0 for a closed-end
// (full-displacement) pile, 0.8 for an open-ended one, as API RP-2A advises.
double SuggestedKo(bool closedEnd);

// Replaces every soil layer of the project by `layers` (S.I. units, as
// suggestLayers gives them), converted to the project's units: soil type,
// bottom depth, no limits, factors 1; effective unit weight, friction angle
// and Nq (sand, silt), Su (clay, silt), remolded Su (clay) and qc at the top
// and bottom. Blow counts, PI and YSR are left at 0. Marks the project
// modified. Throws std::invalid_argument for no layers or more than the
// project holds (40).
void ReplaceSoilLayers(TProject& project, const std::vector<sitedata::SuggestedLayer>& layers);

// An edit of the suggested layers before they are used: column `column` of
// kProfileColumns in layer `row` set to `value` in the unit system. A bottom
// must lie below the layer's top and above the next layer's bottom, whose
// top follows it. Throws std::invalid_argument with the reason; the layers
// are then as they were.
void EditSuggestedLayer(std::vector<sitedata::SuggestedLayer>& layers, std::size_t row, std::size_t column,
                        double value, int unitSystem);

} // namespace quvex
