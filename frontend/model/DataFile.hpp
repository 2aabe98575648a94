// The main window's project and the project's files: the project's tables
// and plots made into the one project value and back, and the files written
// and read through the project library's one writer and reader.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include <quvex/project/project_file.hpp>

#include "DataUnit.hpp"

namespace quvex {

// The project value the tables, plots and scalar part hold: every layer with
// its values, the t-z depths and section rows, the first CptPointCount cone
// points held.
project::Project ProjectValue(const TProject& project);

// Fills a project made by New (or a fresh one) from the value: the scalar
// part, the tables (at least their fewest rows) and the cone data.
void LoadProjectValue(TProject& project, const project::Project& value);

// Text of the analysis input file.  Writing first settles what the file
// records: a zero PrintInterval or Increment becomes 1, TipArea becomes 0 for
// a circular section, and the user-specified unit values of every layer
// become 0 unless Method is 5; the project keeps the settled values.
std::string DataFileText(TProject& project);

// Text of the CPT file of the project's cone data.
std::string CptFileText(const TProject& project);

// Why a project cannot be saved under `path` (see project::saveNameProblem).
inline std::optional<std::string> SaveNameProblem(const std::string& path) {
    return project::saveNameProblem(path);
}

// Writes the data file to DataFileName and the CPT file beside it, each
// completely or not at all (project::writeProject), and keeps what writing
// settled; a failure raises EInOutError naming the file.
void WriteProjectFiles(TProject& project);

// Reads a data file into the project made by New (current format, or the
// older .qxd layout), without its CPT file.
TReadResult ReadDataFile(TProject& project, const std::string& path, bool currentFormat);

// Asks the user for a data file name, proposing one; empty when cancelled.
using TAskFileName = std::function<std::optional<std::string>(const std::string& proposed)>;

// The Save command: an untitled project or one imported from a .qxd file is
// saved under a name asked for (proposing the .qx6d variant of an imported
// name); otherwise the project is written to DataFileName.  Returns false
// when the user cancelled; write failures raise EInOutError.
bool SaveProjectCommand(TProject& project, const TAskFileName& askName);

} // namespace quvex
