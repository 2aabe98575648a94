// A project as a plain value for scripting: the desktop program's scalar
// fields, the soil layers with their top and bottom values, the extra t-z
// depths, the cross-section rows and the CPT points.  Reading and writing go
// through the desktop program's own reader and writer, so a project written
// here opens there and runs in `quvex run` alike.
#pragma once

#include "DataUnit.hpp"
#include "errors.hpp"

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quvex::python {

// Columns of a layer's data table (top and bottom values), by soil type.
enum class LayerValue {
    UnitWeight,
    FrictionAngle,
    BlowCount,
    Ko,
    Nq,
    UndrainedStrength,
    RemoldedStrength,
    PlasticityIndex,
    YieldStressRatio,
    ConeResistance,
    UserSideFriction,
    UserEndBearing
};

// The column of `value` in the data table of a layer of `soilType` (1 sand,
// 2 clay, 3 silt), or -1 when the value does not apply to that soil.
int layerColumn(LayerValue value, int soilType);

struct Layer {
    int soilType = 1;                     // 1 sand, 2 clay, 3 silt
    double bottom = 0;                    // depth of its bottom, ft or m
    double maxSideFriction = 0;           // 0: no limit
    double maxEndBearing = 0;             // 0: no limit
    double sideFactor = 1.0;              // reduction/resistance factor on side friction
    double endFactor = 1.0;               // reduction/resistance factor on end bearing
    std::array<double, 8> top{};          // data table row 1, by column
    std::array<double, 8> bottomValues{}; // data table row 2, by column
};

struct CptPoint {
    double depth = 0; // ft or m
    double qc = 0;    // ksf or kPa
};
inline constexpr int kMaxCptPoints = 100000;

struct Project {
    TProgramData data;
    std::vector<Layer> layers{Layer{}};
    std::vector<double> tzDepths;
    std::vector<std::pair<double, double>> sectionRows{{0, 0}, {0, 0}}; // distance, area
    std::vector<CptPoint> cpt;
    std::string path; // the file it was read from or last written to; empty when new
};

// The whole text of a file; FileFailed when it cannot be read.
std::string readWholeFile(const std::string& path);

// Reads a .qx6d file and the .cpt file beside it when there is one, as the
// desktop program opens them; a .cpt file that cannot be read refuses the
// whole project (BadValue) instead of opening it without cone data.
Project readProject(const std::string& path);

// Checks what the writer and the engine rely on: layers present, in order
// below the surface, finite values, the inside diameter below the outside
// one. A new project's pile without diameters and single layer without a
// bottom pass (checkComplete names them before a run). Throws BadValue naming
// the field.
void checkProject(const Project& project);

// Checks that a project has what an analysis needs, beyond what it takes to
// be written (a new project is written without its pile and soil): BadValue
// naming every value still to be given.
void checkComplete(const Project& project);

// The texts the desktop program would write for the project.
struct ProjectTexts {
    std::string data; // the .qx6d file
    std::string cpt;  // the .cpt file
};
ProjectTexts projectTexts(const Project& project);

// Writes the .qx6d file and the .cpt file beside it, each completely or not
// at all.  `project.path` becomes `path`.
void writeProject(Project& project, const std::string& path);

// Converts every value to the other unit system as the desktop program does.
void switchUnits(Project& project, int unitSystem);

} // namespace quvex::python
