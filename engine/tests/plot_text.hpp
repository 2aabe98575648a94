// The plot data file of a run as the project library's reader reads it, and
// its lines by number for the checks of the engine's own layout.
#pragma once

#include <quvex/project/plot_file.hpp>

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace quvex::test {

// The file read; one the reader refuses fails the test and reads as empty.
inline project::PlotData readPlot(const std::string& text) {
    Expected<project::PlotData> read = project::readPlotText(text, "plot data");
    if (!read) {
        ADD_FAILURE() << read.error().text();
        return {};
    }
    return std::move(*read);
}

// Line `number` (1-based) of the text; empty past its end.
inline std::string plotLine(const std::string& text, int number) {
    std::istringstream in(text);
    std::string line;
    for (int i = 0; i < number && std::getline(in, line);)
        if (++i == number) return line;
    return {};
}

// The words on a line (the reader takes line ends as blanks; the engine
// writes each row on a line of its own).
inline int wordsOn(const std::string& line) {
    std::istringstream in(line);
    int count = 0;
    for (std::string word; in >> word;)
        ++count;
    return count;
}

} // namespace quvex::test
