// `quvex export`: writes the calculation package of a data file, a PDF and an
// Excel workbook, without a display.
#pragma once

namespace CLI {
class App;
}

namespace quvex::cli {

// Adds the subcommand; Run runs it when it was chosen (status 0, or 1 when the
// analysis is refused or a file cannot be read or written).
struct TExportCommand {
    CLI::App* Command = nullptr;
    int Run(int argc, char** argv) const;
};
TExportCommand AddExportCommand(CLI::App& app);

} // namespace quvex::cli
