// Writing a calculation package for a data file: the data file and its CPT
// companion file are read once and the analysis is always run from those
// bytes, in memory; the PDF and the workbook are built from that run's report
// and plot data (never from the files on disk, which anyone may have edited),
// the run's report and plot data file are put beside the data file, and the
// PDF and workbook are written, each completely or not at all.  The runner's `quvex export` and the
// desktop program's File menu both come here.  Needs a Qt GUI application
// (the offscreen platform will do) but no display.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "PdfPackage.hpp"

namespace quvex::package {

// What an analysis run for a package gives back.
struct TAnalysis {
    bool Ok = false;
    std::string Failure; // why it was refused or stopped
    std::string Console; // what the engine showed on the console
};

struct TPackageRequest {
    std::string DataFile; // FILE.qx6d
    std::string Pdf;      // empty: no PDF
    std::string Xlsx;     // empty: no workbook
    TPaper Paper = TPaper::A4;
};

struct TPackageOutcome {
    bool Ok = false;
    bool Ran = false;       // the analysis was run for this package (always, once the targets are accepted)
    std::string Error;      // why nothing (more) was written, naming the file
    std::vector<std::string> Written; // the files written
};

// Writes what the request asks for.  Refuses outputs that would replace the
// data file or one of its analysis files.
TPackageOutcome ExportPackage(const TPackageRequest& request);

// The paper by name ("a4" or "letter", any case).
bool PaperByName(const std::string& name, TPaper& paper);

} // namespace quvex::package
