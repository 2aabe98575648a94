#include "SuggestedLayers.hpp"

#include "DataFile.hpp"

namespace quvex {

void ReplaceSoilLayers(TProject& project, const std::vector<sitedata::SuggestedLayer>& layers) {
    project::Project value = ProjectValue(project);
    project::replaceSoilLayers(value, layers);
    LoadProjectValue(project, value);
    project.SetModified(true);
}

} // namespace quvex
