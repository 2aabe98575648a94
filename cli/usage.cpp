#include "usage.hpp"

#include <CLI/CLI.hpp>

#include <ostream>

#include "batch.hpp"

namespace quvex::cli {
namespace {

// The subcommand the parse had reached: `quvex cpt import` for
// "quvex cpt import --units metric".
const CLI::App& DeepestChosen(const CLI::App& app) {
    const CLI::App* at = &app;
    for (;;) {
        const auto chosen = at->get_subcommands();
        if (chosen.empty()) return *at;
        at = chosen.front();
    }
}

std::string CommandPath(const CLI::App& app) {
    const CLI::App* parent = app.get_parent();
    if (parent == nullptr) return "quvex";
    return CommandPath(*parent) + " " + app.get_name();
}

std::string SubcommandNames(const CLI::App& app) {
    std::string names;
    for (const CLI::App* sub : app.get_subcommands([](const CLI::App*) { return true; }))
        names += (names.empty() ? "" : ", ") + sub->get_name();
    return names;
}

std::string Quoted(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& w : words)
        text += (text.empty() ? "\"" : " \"") + terminalSafe(w) + "\"";
    return text;
}

// What was wrong, in words that name the culprit.
std::string Problem(const CLI::App& at, const CLI::ParseError& e) {
    const std::vector<std::string> extra = at.remaining();
    const bool wantsCommand = at.get_require_subcommand_min() > 0;
    if (wantsCommand && !extra.empty() && extra.front().rfind('-', 0) == 0)
        return "unknown option " + Quoted({extra.front()}) + "; the commands are " +
               SubcommandNames(at);
    if (wantsCommand && !extra.empty())
        return "unknown command " + Quoted({extra.front()}) + "; the commands are " +
               SubcommandNames(at);
    if (wantsCommand && at.get_subcommands().empty())
        return "a command is required: " + SubcommandNames(at);
    if (!extra.empty() && std::string(e.what()).find("not expected") == std::string::npos)
        return "unexpected " + Quoted(extra) + " (" + terminalSafe(e.what()) + ")";
    return terminalSafe(e.what());
}

} // namespace

void AddVersionFlags(CLI::App& app, const std::string& version) {
    for (CLI::App* sub : app.get_subcommands([](CLI::App*) { return true; })) {
        // An option group is a subcommand to CLI11, not a command of ours.
        if (dynamic_cast<CLI::Option_group*>(sub) != nullptr) continue;
        sub->set_version_flag("--version", version);
        AddVersionFlags(*sub, version);
    }
}

int ParseFailure(const CLI::App& app, const CLI::ParseError& e, std::ostream& out,
                 std::ostream& err) {
    // --help shows the help of the subcommand it was given to.
    if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success))
        return app.exit(e, out, err);
    const CLI::App& at = DeepestChosen(app);
    const std::string command = CommandPath(at);
    err << command << ": " << Problem(at, e) << "\n"
        << "Run \"" << command << " --help\" for the options.\n";
    return kStatusUsage;
}

} // namespace quvex::cli
