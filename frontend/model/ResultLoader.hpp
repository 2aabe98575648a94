// Reads the engine's plot data file (.qx6p) into the main window's ten plot
// descriptions and the project's result cache.
#pragma once

#include <string>

#include "DataUnit.hpp"

namespace quvex {

inline constexpr const char* kResultsFailedMessage =
    "An error occurred in running the main program.";

struct TLoadOutcome {
    bool Ok = true;
    std::string Message; // for the user: kResultsFailedMessage on failure
    std::string Detail;  // what exactly went wrong, naming the file and line
};

// Method numbers of the selected methods in the order of the plotted curves:
// the user's own unit values (5), FHWA, USACE, Lambda, API, NGI, MTD, FUGRO, UWA.
std::vector<int> PlottedMethods(const TProgramData& data);

// The name of a t-z curve of the solution in its graph: its depth, the
// number the report gives it and, where it lies deeper than the embedded
// pile, that it is not used in the solution: "87.53 ft (no. 14, below the
// tip)".
std::string TzCurveName(double depth, int number, bool belowTip, int units);

// The report's number and the below-the-tip mark read back from such a name;
// false for a name of another form.
bool ReadTzCurveName(const std::string& name, int& number, bool& belowTip);

// Reads the whole file.  On failure the reading stops there: the plots keep
// what was read and the outcome says it failed (the caller shows Message
// when it asked for messages).
TLoadOutcome LoadResults(TProject& project, const std::string& path);

// The title block of every result graph's printed and saved pictures, from
// the project's title, job, designer and data file and the plot data file's date.
void SetTitleBlocks(TProject& project, const std::string& plotFile);

// The project's own plot data file (DataFileName with ".qx6p"), read when it
// exists, without messages: true when results were read.
bool LoadProjectResults(TProject& project);

} // namespace quvex
