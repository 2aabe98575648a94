// `quvex cpt list|import`: the cone soundings of an AGS4 or GEF-CPT file, and
// one of them written as a CPT companion file for an analysis.
#pragma once

#include <iosfwd>

namespace CLI {
class App;
}

namespace quvex::cli {

struct TCptCommand {
    CLI::App* Command = nullptr;
    CLI::App* List = nullptr;
    CLI::App* Import = nullptr;
    // Runs the chosen subcommand: status 0, or 1 with the message on `err`.
    int Run(std::ostream& out, std::ostream& err) const;
};
TCptCommand AddCptCommand(CLI::App& app);

} // namespace quvex::cli
