// The project's files: the data file (.qx6d, and the older .qxd layout read),
// the CPT file beside it (.cpt), each with its one reader and writer.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <quvex/project/error.hpp>
#include <quvex/project/paths.hpp>
#include <quvex/project/project.hpp>

namespace quvex::project {

enum class DataFormat { Current, Older }; // .qx6d, or the older .qxd layout

// The format of a data file by its extension: .qxd is the older layout.
DataFormat formatOfPath(const std::string& path);

// Reads a data file (no CPT file). The project's data.DataFileName and path
// become `path`. Stops at the first bad or missing value. What the file holds
// that the project cannot keep is added to `notKept`, each naming its line
// and item: a layer whose top is not where the layer above ends, a layer's
// top point of another soil type or with another layer-wide value (maximum
// unit values, factors) than its bottom point, a value in a slot the soil
// type does not use, a user unit value while another method governs.
Expected<Project> readDataFile(const std::string& path, DataFormat format,
                               std::vector<Error>* notKept = nullptr);

// Reads a data file's text; `fileName` names it in errors.
Expected<Project> readDataText(std::string_view text, const std::string& fileName,
                               DataFormat format, std::vector<Error>* notKept = nullptr);

// The cone data of a CPT file, in the units of a project of `unitSystem`
// (a file of the other system is converted); qc in ksf for English.
struct CptData {
    std::vector<CptPoint> points;
    std::vector<double> porePressure; // u2 per point as qc; empty when none
    double coneAreaRatio = 0.8;
    std::string soundingName; // the contractor's sounding they came from, when named
    std::string sourceFile;   // and the file it was imported from
};
Expected<CptData> readCptFile(const std::string& path, int unitSystem);
// Puts cone data read from `path` into the project (points, pore pressures,
// the CPT window's reading settings naming the file).
void adoptCptData(Project& project, CptData cpt, const std::string& path);

// A data file and the CPT file beside it (when there is one). A CPT file that
// cannot be read leaves the project without cone data; `cptProblem` then says
// why and data.UnreadCptFile names the file, which is never written over
// while the project holds no cone data.
struct OpenedProject {
    Project project;
    std::optional<Error> cptProblem;
    std::vector<Error> notKept; // as readDataFile notes them
};
Expected<OpenedProject> openProject(const std::string& path, DataFormat format);
// As openProject in the format of its extension, but a CPT file that
// cannot be read refuses the project.
Expected<Project> readProject(const std::string& path);

// What writing settles in the project before its text is made: a zero print
// interval or increment becomes 1, the tip area of a circular section 0, the
// user's unit values of every layer 0 unless Method is 5, and the lists get
// their fewest rows.
void settleForWriting(Project& project);
// The text of the data file of a settled project.
std::string dataFileText(const Project& project);
// The text of the CPT file: the unit flag and the number of points, then one
// "depth qc" line per point (qc in psf for English projects, whose points
// hold ksf; kPa as held for S.I.), with u2 where the project has one per point;
// then the sounding and its file where the points were imported from one.
std::string cptFileText(const Project& project);

// Significant digits of each CPT number: enough to read back every value
// held, never fewer than the 3 of a plain "1.25E+01".
inline constexpr int kCptMinDigits = 3;
inline constexpr int kCptMaxDigits = 10;
// A CPT number in the file's exponent layout with as few digits (3 to 10) as
// give back the value to 10 significant digits: 12.5 -> "1.25E+01".
std::string cptNumberText(double value);

// Why a project cannot be saved under `path`: a control character in it, or
// a name whose companion files (.cpt, .qx6o, .qx6p, .gwi) would be the data
// file itself.
std::optional<std::string> saveNameProblem(const std::string& path);

// Settles the project and writes its data file at data.DataFileName and the
// CPT file beside it, each completely or not at all; both are checked before
// either is written. data.CptFileName and path follow the written name.
Status writeProject(Project& project);

} // namespace quvex::project
