// The current project: the scalar part (TProgramData) and the table and plot
// components of the main window that hold the list-shaped data and results
// (TProject).  The main window owns one TProject for the program's life; New
// and Open replace its TProgramData and reset or refill its components.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <quvex/project/paths.hpp>
#include <quvex/project/program_data.hpp>

#include "PltData.hpp"
#include "ResultGraphs.hpp"
#include "Table.hpp"
#include "WordRead.hpp"

namespace quvex {

// Outcome of reading a file: the exact message for the user and where
// reading stopped.  Notice: what a successful open still has to tell (a CPT
// companion file that could not be read), empty otherwise.
struct TReadResult {
    bool Ok = true;
    std::string Message;
    std::string FileName;
    int Line = 0;
    int Item = 0;
    std::string Notice;
};

// A failed read as the desktop program reports it: the error's file, line
// and item, and its text for a message box.
TReadResult ReadFailure(const Error& error);

// Runs read for the file at path and returns how it went: a failure it raises
// becomes the message, with the line and item where an input error names them.
TReadResult GuardedRead(const std::string& path, const std::function<void()>& read);


class TProject {
public:
    TProject();
    ~TProject();
    TProject(const TProject&) = delete;
    TProject& operator=(const TProject&) = delete;

    TProgramData& Data() { return *data_; }
    const TProgramData& Data() const { return *data_; }

    // ---- tables of the main window
    TGridTable& D() const { return *d_; }
    TGridTable& tblDataSand() const { return *sand_; }
    TGridTable& tblDataClay() const { return *clay_; }
    TGridTable& tblDataSilt() const { return *silt_; }
    TGridTable& TblTZDepth() const { return *tzDepth_; }
    TGridTable& Sectionaldata() const { return *section_; }
    // All of them, D first.
    std::array<TGridTable*, 6> Tables() const;

    // ---- plot descriptions of the main window
    TGraphPlot MotionInput; // CPT points: x cone resistance, y depth
    TGraphPlot pltUSkin, pltSkin, pltTip, pltTotal, pltLoad, pltCombine, pltAxial, pltTZcurves,
        PltExtraTZ, PltQw;
    // The ten result graphs in the order of the graph table (TGraph).
    std::array<TGraphPlot*, grCount> ResultPlots();
    TGraphPlot& ResultPlot(TGraph graph);

    // ---- layers (rows of D)
    int LayerCount() const { return d_->RowCount(); }
    int SoilType(int layer) const;            // 1 sand, 2 clay, 3 silt
    void SetSoilType(int layer, int type);    // rebuilds the layer's data table
    long double LayerBottom(int layer) const; // depth at the bottom
    TGridTable& LayerData(int layer) const;   // 2 rows: top, bottom

    // ---- document commands
    // Default project: every child window closed, tables at their minimum
    // rows of default cells, English units, not modified.
    void New();
    // Reads the file into a fresh project (current format when
    // currentFormat, else the older .qxd layout) with the CPT companion file
    // beside it when there is one; only a file read to its end replaces this
    // project (as New, then DataFileName = path).  On any failure this
    // project is left as it was and the result says what went wrong.  A
    // companion file that cannot be read leaves the project without cone
    // data and is reported in the result's Notice.
    TReadResult Open(const std::string& path, bool currentFormat);
    // Writes the data file to DataFileName and the CPT companion file beside
    // it (each completely or not at all); clears the modified flag.
    void Save();

    // Target clamped into 1..2; converts the tables and the scalar fields.
    // Callers switch only when the target differs from UnitSystem.
    void SwitchUnits(int target);

    // Shows the user-specified unit value columns only while Method is 5.
    void UpdateTableColumns();
    // Grows every table with fewer rows than its minimum.
    void EnsureMinimumRows();

    // ---- modified flag: the project's own flag or any table's change flag.
    // Dialogs set the project's flag on every edit; table windows mark
    // their table changed (edits made through the model mark nothing).
    bool Modified() const;
    void SetModified(bool flag);

    // ---- notifications (sender first)
    // Before New/Open replaces the project: the user interface closes its
    // child windows (the model closes the table windows itself).
    std::function<void(TProject&)> OnBeforeReplace;
    // After New/Open filled the new project.
    std::function<void(TProject&)> OnReplaced;
    // After a unit switch: open data dialogs refresh from the project.
    std::function<void(TProject&)> OnUnitsChanged;
    // The project's own modified flag changed.
    std::function<void(TProject&, bool modified)> OnModifiedChanged;
    // Modified() may have changed: the project's flag was set or cleared, or
    // a table (or a layer's data table) was marked changed.
    std::function<void(TProject&)> OnChangeMark;

private:
    void BuildTables();
    // Takes over the data, tables and cone data of `fresh` (which gets ours).
    void Adopt(TProject& fresh);
    // Points the tables' change notifications at this project.
    void HookTables();
    void InitPlots();
    void CloseWindows();

    std::unique_ptr<TProgramData> data_;
    std::unique_ptr<TGridTable> sand_, clay_, silt_, d_, tzDepth_, section_;
    bool modified_ = false;
};

} // namespace quvex
