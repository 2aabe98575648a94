// The tip's Q-w curve read back out of an analysis report (.qx6o): the curve
// the report prints under "TIP   LOAD        TIP MOVEMENT", which the plot
// data file does not carry.  The desktop program's Q-w graph, the calculation
// package and the Python module all show this curve.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quvex {

// One point of the Q-w curve, its numbers and their texts as printed.
struct QwPoint {
    double load = 0;     // kips or kN
    double movement = 0; // in or m
    std::string loadText, movementText;
};

struct QwCurveRead {
    bool found = false;       // the report holds the section
    std::vector<QwPoint> points; // the printed points, in order
    std::string loadUnit;     // as printed, e.g. "KIP"
    std::string movementUnit; // e.g. "IN."
    std::string error;        // names the line when the section is damaged
};

// Reads the Q-w curve out of the report text.  A report without the section
// (a refused run, a tension run) gives found == false and no error; a section
// with a damaged or non-finite point gives an error naming the line.
QwCurveRead readReportQwCurve(std::string_view report);

} // namespace quvex
