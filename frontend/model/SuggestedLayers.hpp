// Soil layers suggested from a cone sounding made the main window's
// project's soil layers (the CPT data dialog's "Suggest layers from the
// sounding..."), through the project library's one rule.
#pragma once

#include <vector>

#include <quvex/project/site_data.hpp>

namespace quvex {

class TProject;

// project::replaceSoilLayers on the main window's project; marks it
// modified. Throws std::invalid_argument as that does.
void ReplaceSoilLayers(TProject& project, const std::vector<sitedata::SuggestedLayer>& layers);

using project::editSuggestedLayer;

} // namespace quvex
