// The CPT file (.cpt) beside a data file, read into the main window's
// project through the project library's one reader.
#pragma once

#include <string>

#include <quvex/project/project_file.hpp>

#include "DataUnit.hpp"

namespace quvex {

inline std::string CptNumberText(double value) {
    return project::cptNumberText(value);
}

// Reads the CPT file at `path` into the project's cone data (MotionInput
// curve 0, CptPointCount, pore pressures), in the project's units. The CPT
// dialog then names the file as the source of the points. On any failure the
// project's cone data are left empty and the result names the file, line and
// item.
TReadResult ReadCptCompanion(TProject& project, const std::string& path);

} // namespace quvex
