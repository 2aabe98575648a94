// The command line's contract: status 0 for success (and for --help and
// --version), 1 for a refused analysis or file, 2 for a usage error.  CLI11's
// own exit codes are turned into these here, once for every subcommand.
#pragma once

#include <iosfwd>
#include <string>

namespace CLI {
class App;
class ParseError;
} // namespace CLI

namespace quvex::cli {

constexpr int kStatusUsage = 2;

// Gives every subcommand, however deep, a --version flag printing `version`.
// Call after all subcommands are added.
void AddVersionFlags(CLI::App& app, const std::string& version);

// Handles a failed parse: --help and --version print their text on `out` and
// give 0; every other error prints one message on `err` that names the
// subcommand and the word or option at fault, and gives 2.
int ParseFailure(const CLI::App& app, const CLI::ParseError& e, std::ostream& out,
                 std::ostream& err);

} // namespace quvex::cli
