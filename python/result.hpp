// The results of an analysis for scripts: the report, the capacity and curve
// tables as pandas DataFrames with their units, pickling and display.
#pragma once

#include <quvex/engine.hpp>
#include <quvex/project/plot_file.hpp>

#include <pybind11/pybind11.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace quvex::python {

struct ResultData {
    RunResult run;
    OutputTexts texts;
    // The curves, read from the plot data text when first asked for (with the
    // interpreter lock held). A text that cannot be read raises RuntimeError
    // naming its line and item.
    mutable std::optional<project::PlotData> curves;
    const project::PlotData& sections() const {
        if (!curves) {
            Expected<project::PlotData> read = project::readPlotText(texts.plot, "plot data");
            if (!read) throw std::runtime_error(read.error().text());
            curves = std::move(*read);
        }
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
