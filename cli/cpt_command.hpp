// `quvex cpt list|import|profile`: the cone soundings of an AGS4 or GEF-CPT
// file, one of them written as a CPT companion file for an analysis, or the
// soil layers suggested from it.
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
    CLI::App* Profile = nullptr;
    // Runs the chosen subcommand: status 0, or 1 with the message on `err`.
    int Run(std::ostream& out, std::ostream& err) const;
};
TCptCommand AddCptCommand(CLI::App& app);

} // namespace quvex::cli
