// What a calculation package holds, assembled from the project (its inputs
// and the result plots read from its plot data file) and the tables and
// messages of its report.  The PDF and the workbook both show these tables.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "DataUnit.hpp"
#include <quvex/project/printed_table.hpp>
#include <quvex/project/report_tables.hpp>

namespace quvex::package {

struct TCover {
    std::string Title, Designer, Job;
    std::string When;      // date and time of the package
    std::string Program;   // program name and version
    std::string DataFile;  // file name of the data file (no folder)
    std::string Sha256;    // of the data file's bytes, lower-case hex
    std::string CptFile;   // the CPT companion file's name; empty when there is none
    std::string CptSha256; // of its bytes, lower-case hex
    std::string Sounding;  // "CPT-07 of site.gef": the sounding the cone data came from, if named
    std::string ExtraTzDepths; // the depths of the extra t-z curves asked for (BuildPackage)
};

// The cover's fields in the order the PDF and the workbook show them.
std::vector<std::pair<std::string, std::string>> CoverFields(const TCover& cover);

struct TMethodTable {
    int Method = 0;
    std::string ShortName; // the name of its workbook sheet, e.g. "FHWA"
    TTable Table;
};

struct TPackage {
    TCover Cover;
    std::vector<TTable> Inputs;        // pile, material, options, methods, soil, CPT
    std::vector<TMethodTable> Methods; // per reported method, the report's rows
    TTable Summary;                    // capacity at the pile tip per method
    std::string SummaryNote;           // where a tip row does not come from the report
    TTable TzCurves;                   // the internally generated t-z curves
    TTable LoadSettlement;             // the load-settlement curve and its tip points
    TTable QwCurve;                    // the tip's Q-w curve, as the report prints it
    std::vector<std::string> Messages; // every message of the engine
};

// The full name of a method by its number 1..9, e.g. "FHWA (Federal Highway
// Administration)"; empty outside.
const std::string& MethodFullName(int method);

// Assembles the package.  `project` holds the data file read (with its CPT
// companion file) and its results loaded (LoadResults); `consoleMessages` are
// messages the engine showed on the console in a run made for this package
// (none when the files were current).
TPackage BuildPackage(TProject& project, const TReportContent& report, const TCover& cover,
                      const std::vector<std::string>& consoleMessages);

} // namespace quvex::package
