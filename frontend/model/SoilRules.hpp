// The rules of the soil profile and the cone data that need no window: the
// layers added, inserted, deleted and changed from one soil type to another,
// the help comments of the layer tables, and the reading of a field CPT file
// with its three readings (cone resistance, converted SPT, converted Su).
#pragma once

#include <string>
#include <vector>

#include "DataUnit.hpp"

namespace quvex {

// ---- layers (rows of the project's layer table D, 0-based) -----------------

// Appends a default layer: sand, no limits, factors 1, and a bottom deeper
// than the layer above by that layer's thickness (0 for the first layer, or
// the bottom above when that layer has no thickness).  Returns its row.
int AddLayer(TProject& project);
// Inserts a default layer before `row` (appends when `row` is past the last
// layer); the layers below move down with their property tables.
void InsertLayer(TProject& project, int row);
// Removes the layer; the layers below move up with their property tables.
void DeleteLayer(TProject& project, int row);
// Layers may be added or inserted while there are fewer than 40.
bool CanAddLayer(const TProject& project);

// Gives the layer a new soil type and a fresh property table of that type,
// carrying over, at the top and the bottom of the layer: the effective unit
// weight and the user-specified unit skin friction and end bearing always;
// friction angle, blow counts and Ko between sand and silt; the undrained
// shear strength between clay and silt.  The same type changes nothing.
void ChangeSoilType(TProject& project, int layer, int type);

// A cell of a property table as a number, whatever the column's type.
long double CellValue(const TGridTable& table, int column, int row);
// Stores a number into a cell; an integer column takes it rounded.
// True when the cell now holds another value than before.
bool SetCellValue(const TGridTable& table, int column, int row, long double value);

// The shortest text that reads back as the value (values that came from a
// file as doubles show as written there, 0.8 rather than 0.800000000000000044).
std::string ShortestText(long double value);

// The help comments of the layer table and of the sand and clay tables
// (templates and every layer's own table).
void SetSoilTableComments(TProject& project);
extern const char* const kLayerTableComment;
extern const char* const kSandTableComment;
extern const char* const kClayTableComment; // with the offshore addition

// ---- field CPT files --------------------------------------------------------

enum class TCptReading { ConeResistance, ConvertedSpt, ConvertedSu };

inline constexpr int kMaxCptDataLines = 100000;
inline constexpr int kMaxCptHeaderLines = 50;
inline constexpr int kMinCptColumns = 2;
inline constexpr int kMaxCptColumns = 20;

struct TCptRequest {
    std::string Path;
    int DataLines = 0;   // N, 2 .. 100000
    int HeaderLines = 0; // H, 0 .. 50
    int Columns = 0;     // K, 2 .. 20
    double Ua = 1.0;     // stress conversion factor
    int UnitSystem = 1;
    TCptReading Reading = TCptReading::ConeResistance;
};

struct TCptPoint {
    double Depth = 0;
    double Value = 0; // the converted reading
};

struct TCptReadResult {
    bool Ok = false;
    std::string Message; // for the user; empty when Ok
    int Line = 0;        // 1-based file line where reading stopped, 0 when none
    std::vector<TCptPoint> Points;
};

inline constexpr const char* kMsgCptReadError = "There was an error reading the input CPT file.";

// The x value of a point: Ua x q for cone resistance, Ua x q x 47.875 / 280
// (English) or Ua x q / 280 (S.I.) for SPT blow counts, Ua x q / 15 for Su.
double ConvertCone(double q, double ua, int unitSystem, TCptReading reading);

// Reads H header lines, then N data lines of at least K numbers each (depth,
// cone resistance, the rest ignored).  Any failure leaves Points empty and
// gives a message naming the file and the line.
TCptReadResult ReadCptFile(const TCptRequest& request);

// The project's own cone data (the points read from or written to its CPT
// companion file, qc in ksf or kPa as held) taken the given way, for a
// reading whose file is that companion file: its numbers are in the
// companion file's layout (English qc in psf), not in a field file's.
TCptReadResult HeldConeData(const TProject& project, TCptReading reading);

// Captions of the graph of a reading.
struct TCptPlotTexts {
    std::string Caption, XCaption, YCaption, CurveName;
};
TCptPlotTexts CptPlotTexts(TCptReading reading, int unitSystem);

// Puts the points into `plot` as its one curve with the reading's captions;
// an open window of the plot is closed first so the next Show draws afresh.
void FillCptPlot(TGraphPlot& plot, const std::vector<TCptPoint>& points, TCptReading reading,
                 int unitSystem);

} // namespace quvex
