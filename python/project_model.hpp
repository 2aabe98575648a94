// The project value of the project library, as the Python module holds it,
// with its reading and writing raised as the module's exceptions.
#pragma once

#include <quvex/project/project.hpp>

#include "errors.hpp"

#include <string>
#include <vector>

namespace quvex::python {

using project::CptPoint;
using project::Layer;
using project::LayerValue;
using project::layerColumn;
using project::Project;
inline constexpr int kMaxCptPoints = format::kMaxCptPoints;

// The whole text of a file; FileFailed when it cannot be read.
std::string readWholeFile(const std::string& path);

// Reads a .qx6d file (or the older .qxd) and the .cpt file beside it when
// there is one; a .cpt file that cannot be read refuses the whole project
// (BadValue) instead of opening it without cone data. What the file holds
// that the project cannot keep goes to `notKept`, one line each
// ("FILE, line L, item I: ...").
Project readProject(const std::string& path, std::vector<std::string>& notKept);

// project::checkProject and checkComplete, raising BadValue naming the field.
void checkProject(const Project& project);
void checkComplete(const Project& project);

// The texts the project's files would hold.
struct ProjectTexts {
    std::string data; // the .qx6d file
    std::string cpt;  // the .cpt file
};
ProjectTexts projectTexts(const Project& project);

// Writes the .qx6d file and the .cpt file beside it, each completely or not
// at all.  `project.path` becomes `path`.
void writeProject(Project& project, const std::string& path);

using project::switchUnits;

} // namespace quvex::python
