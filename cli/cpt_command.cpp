#include "cpt_command.hpp"

#include <CLI/CLI.hpp>

#include <quvex/output_file.hpp>

#include <cstdio>
#include <ostream>
#include <stdexcept>
#include <string>

#include "batch.hpp"
#include "cpt_profile.hpp"
#include "site_file.hpp"

namespace quvex::cli {
namespace {

struct TCptOptions {
    std::string File;
    std::string Sounding;
    std::string Units;
    std::string Use = "qc";
    std::string Out;
};

TCptOptions& Options() {
    static TCptOptions options;
    return options;
}

TProfileOptions& ProfileOptions() {
    static TProfileOptions options;
    return options;
}

std::string& ProfileUnits() {
    static std::string units;
    return units;
}

void AddProfile(CLI::App& cpt, TCptCommand& command) {
    TProfileOptions& o = ProfileOptions();
    CLI::App* profile = cpt.add_subcommand(
        "profile", "Soil layers suggested from one sounding (soil type by the behaviour type index Ic, unit "
                   "weight, friction angle, undrained strength, qc at each layer's top and bottom), written as "
                   "a CSV table and, with --into, as the soil layers and cone data of a project");
    profile->add_option("file", o.File, "AGS4 (.ags) or GEF-CPT (.gef) file")->required();
    profile->add_option("-s,--sounding", o.Sounding,
                        "LOCATION/TEST, or LOCATION when it has one test; may be left out when the file "
                        "holds one sounding");
    profile->add_option("--units", ProfileUnits(), "english (ft, pcf, psf) or si (m, kN/m3, kPa)")
        ->required()
        ->check(CLI::IsMember({"english", "si"}));
    profile->add_option("--nkt", o.Nkt, "Cone factor Nkt of Su = (qt - total stress) / Nkt (default 15)")
        ->check(CLI::Range(1.0, 100.0));
    profile->add_option("--water-depth", o.WaterDepth,
                        "Depth of the water level below ground level, ft or m (default 0: at ground level, "
                        "or at the seabed offshore)")
        ->check(CLI::NonNegativeNumber);
    profile->add_option("--min-thickness", o.MinThickness,
                        "Least layer thickness, ft or m; thinner layers merge into their neighbours "
                        "(default 1.5 ft or 0.5 m)")
        ->check(CLI::NonNegativeNumber);
    profile->add_option("--use", o.Use, "Cone points written --into: qc (default) or qt")
        ->check(CLI::IsMember({"qc", "qt"}));
    CLI::Option_group* outputs = profile->add_option_group("outputs", "Where the layers go (one or both)");
    outputs->add_option("-o,--out", o.Out, "CSV file of the layers, one row per layer, units in the headings");
    outputs->add_option("--into", o.Into,
                        "Project data file (.qx6d) given these soil layers and the sounding as its cone data "
                        "(.cpt beside it); made when it does not exist");
    profile->add_flag("--replace-layers", o.ReplaceLayers, "Replace the soil layers a project of --into has");
    outputs->require_option(1, 2);
    command.Profile = profile;
}

std::string Fixed(double v, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

// "CPT01/1  3 readings  0.50 m to 2.00 m  qc fs u2 qt"; qt when the file
// gives it or it can be computed from u2 and the area ratio.
std::string Counted(std::size_t n, const std::string& what) {
    return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
}

std::string ListLine(const sitedata::Sounding& s) {
    std::string line = s.name() + "  " + Counted(s.readings.size(), "reading");
    if (s.readings.empty()) {
        line += "  no depths";
    } else {
        line += "  " + Fixed(s.readings.front().depth, 2) + " m to " + Fixed(s.readings.back().depth, 2) + " m ";
        line += " qc";
        if (s.hasFs()) line += " fs";
        if (s.hasU2()) line += " u2";
        if (s.canGiveQt()) line += s.hasQt() ? " qt" : " qt(from u2)";
    }
    if (s.preExcavated) line += "  pre-excavated to " + Fixed(*s.preExcavated, 2) + " m";
    if (s.inExcavation > 0)
        line += "  (" + Counted(static_cast<std::size_t>(s.inExcavation), "reading") + " in the excavation skipped)";
    if (s.skipped > 0) line += "  (" + Counted(static_cast<std::size_t>(s.skipped), "void reading") + " skipped)";
    return line;
}

int List(std::ostream& out) {
    for (const sitedata::Sounding& s : sitedata::readSiteFile(Options().File)) out << terminalSafe(ListLine(s)) << "\n";
    return 0;
}

int Import(std::ostream& out, std::ostream& err) {
    const TCptOptions& o = Options();
    if (io::sameFile(io::FileIdentity(o.Out), io::FileIdentity(o.File))) {
        err << "quvex: " << terminalSafe(o.Out) << " is the file being imported\n";
        return 1;
    }
    const auto soundings = sitedata::readSiteFile(o.File);
    const sitedata::Sounding& s = sitedata::chooseSounding(soundings, o.Sounding);
    const int unitSystem = o.Units == "english" ? 1 : 2;
    const auto use = o.Use == "qt" ? sitedata::Resistance::Qt : sitedata::Resistance::Qc;
    const auto points = sitedata::companionPoints(s, unitSystem, use);
    io::WriteOptions options;
    options.guarded = {o.File};
    const std::string error = io::writeFileAtomically(o.Out, sitedata::companionText(points, unitSystem), options);
    if (!error.empty()) {
        err << "quvex: " << terminalSafe(o.Out) << " was not written: " << terminalSafe(error) << "\n";
        return 1;
    }
    out << "wrote " << terminalSafe(o.Out) << ": " << terminalSafe(s.name()) << ", " << points.size() << " points of " << o.Use
        << (unitSystem == 1 ? " (depth ft, psf)" : " (depth m, kPa)") << "\n";
    return 0;
}

} // namespace

TCptCommand AddCptCommand(CLI::App& app) {
    TCptOptions& o = Options();
    CLI::App* cpt = app.add_subcommand("cpt", "Cone penetration data from AGS4 and GEF-CPT files");
    cpt->require_subcommand(1);
    CLI::App* list = cpt->add_subcommand(
        "list", "One line per sounding of the file: location/test, readings, depth range, and which of "
                "qc, fs, u2, qt it gives");
    list->add_option("file", o.File, "AGS4 (.ags) or GEF-CPT (.gef) file")->required();
    CLI::App* import = cpt->add_subcommand(
        "import", "Write one sounding as a CPT companion file (FILE.cpt beside FILE.qx6d): depth and cone "
                  "resistance in the data file's units");
    import->add_option("file", o.File, "AGS4 (.ags) or GEF-CPT (.gef) file")->required();
    import->add_option("-s,--sounding", o.Sounding,
                       "LOCATION/TEST, or LOCATION when it has one test; may be left out when the file "
                       "holds one sounding");
    import->add_option("--units", o.Units, "english (depth ft, psf) or si (depth m, kPa)")
        ->required()
        ->check(CLI::IsMember({"english", "si"}));
    import->add_option("--use", o.Use, "qc (default) or qt, the corrected cone resistance")
        ->check(CLI::IsMember({"qc", "qt"}));
    import->add_option("-o,--out", o.Out, "CPT companion file to write")->required();
    TCptCommand command{cpt, list, import};
    AddProfile(*cpt, command);
    return command;
}

int TCptCommand::Run(std::ostream& out, std::ostream& err) const {
    try {
        if (List->parsed()) return quvex::cli::List(out);
        if (Profile && Profile->parsed()) {
            ProfileOptions().UnitSystem = ProfileUnits() == "english" ? 1 : 2;
            return RunProfile(ProfileOptions(), out, err);
        }
        return quvex::cli::Import(out, err);
    } catch (const sitedata::SiteDataError& e) {
        err << "quvex: " << terminalSafe(e.what()) << "\n";
    } catch (const std::invalid_argument& e) {
        const std::string& file = Profile && Profile->parsed() ? ProfileOptions().File : Options().File;
        err << "quvex: " << terminalSafe(file) << ": " << terminalSafe(e.what()) << "\n";
    }
    return 1;
}

} // namespace quvex::cli
