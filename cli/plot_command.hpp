// `quvex plot`: writes one result graph of a plot data file as a picture or
// a table, without a display.
#pragma once

namespace CLI {
class App;
}

namespace quvex::cli {

// Adds the subcommand; returns a function that runs it when it was chosen
// (status 0, or 1 on any failure), to be called after parsing.
struct TPlotCommand {
    CLI::App* Command = nullptr;
    int Run(int argc, char** argv) const;
};
TPlotCommand AddPlotCommand(CLI::App& app);

} // namespace quvex::cli
