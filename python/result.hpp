// The results of an analysis for scripts: the report, the capacity and curve
// tables as pandas DataFrames with their units, pickling and display.
#pragma once

#include "plot_sections.hpp"

#include <quvex/engine.hpp>

#include <pybind11/pybind11.h>

#include <memory>
#include <optional>
#include <string>

namespace quvex::python {

struct ResultData {
    RunResult run;
    OutputTexts texts;
    // The curves, read from the plot data text when first asked for (with the
    // interpreter lock held).
    mutable std::optional<PlotSections> curves;
    const PlotSections& sections() const {
        if (!curves) curves = readPlotSections(texts.plot);
        return *curves;
    }
};

struct Result {
    std::shared_ptr<const ResultData> d;
    std::string source; // the data file's name or the project's path
    bool english() const { return d->run.lengthUnit != "m"; }
};

// The Result class.
void bindResult(pybind11::module_& m);

} // namespace quvex::python
