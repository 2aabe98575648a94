#include "cpt_profile.hpp"

#include <quvex/output_file.hpp>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <ostream>
#include <stdexcept>

#include "batch.hpp"
#include "profile_table.hpp"
#include "site_file.hpp"

#include <quvex/project/project_file.hpp>
#include <quvex/project/site_data.hpp>

namespace quvex::cli {
namespace {

std::string Fixed(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    return text;
}

// What the user should know of how the layers were found.
void PrintNotes(const sitedata::Sounding& s, int units, std::ostream& out) {
    const char* unit = units == 1 ? " ft" : " m";
    const double f = units == 1 ? sitedata::kFeetPerMetre : 1.0;
    if (!s.hasFs())
        out << "note: " << terminalSafe(s.name())
            << " gives no sleeve friction fs: the friction ratio is taken as 1 % and the soil classified by "
               "the cone resistance alone\n";
    if (s.preExcavated)
        out << "note: pre-excavated to " << Fixed(*s.preExcavated * f) << unit
            << "; the first layer's values stand for the ground above its first reading\n";
}

void PrintLayers(const std::vector<sitedata::SuggestedLayer>& layers, int units, std::ostream& out) {
    const char* unit = units == 1 ? " ft" : " m";
    for (std::size_t k = 0; k < layers.size(); ++k) {
        const sitedata::SuggestedLayer l = sitedata::inUnitSystem(layers[k], units);
        out << "  layer " << k + 1 << "  " << sitedata::soilTypeName(l.soilType) << "  " << Fixed(l.top) << unit
            << " to " << Fixed(l.bottom) << unit << "  (" << l.readings << " readings, mean Ic "
            << Fixed(l.meanIc) << ")\n";
    }
}

bool WriteCsv(const TProfileOptions& o, const std::vector<sitedata::SuggestedLayer>& layers, std::ostream& out,
              std::ostream& err) {
    std::vector<sitedata::SuggestedLayer> inUnits;
    for (const auto& l : layers) inUnits.push_back(sitedata::inUnitSystem(l, o.UnitSystem));
    io::WriteOptions options;
    options.guarded = {o.File, o.Into};
    const std::string error = io::writeFileAtomically(o.Out, sitedata::profileCsv(inUnits, o.UnitSystem), options);
    if (!error.empty()) {
        err << "quvex: " << terminalSafe(o.Out) << " was not written: " << terminalSafe(error) << "\n";
        return false;
    }
    out << "wrote " << terminalSafe(o.Out) << "\n";
    return true;
}

// A project holds layers of its own when any has a bottom below the surface.
bool HasLayers(const project::Project& p) {
    for (const project::Layer& layer : p.layers)
        if (layer.bottom > 0) return true;
    return false;
}

// The project of --into given the layers and the cone data, not yet written;
// nothing (the reason on `err`) when it is refused.
std::optional<project::Project> PrepareProject(const TProfileOptions& o, const sitedata::Sounding& s,
                                               const std::vector<sitedata::SuggestedLayer>& layers,
                                               std::ostream& err) {
    project::Project p;
    if (std::filesystem::exists(o.Into)) {
        Expected<project::OpenedProject> read = project::openProject(o.Into, project::DataFormat::Current);
        if (!read) {
            err << "quvex: " << terminalSafe(read.error().text()) << "\n";
            return std::nullopt;
        }
        p = std::move(read->project);
        const int units = p.data.UnitSystem;
        if (units != o.UnitSystem) {
            err << "quvex: " << terminalSafe(o.Into) << " is in " << (units == 1 ? "English" : "S.I.")
                << " units; give --units " << (units == 1 ? "english" : "si") << "\n";
            return std::nullopt;
        }
        if (HasLayers(p) && !o.ReplaceLayers) {
            err << "quvex: " << terminalSafe(o.Into) << " has " << p.layers.size()
                << " soil layers of its own; give --replace-layers to replace them\n";
            return std::nullopt;
        }
    } else {
        p.data.ElasticModulus = kNewSteelModulus;
        project::switchUnits(p, o.UnitSystem);
        p.data.Title = "Soil profile from " + s.name();
    }
    project::replaceSoilLayers(p, layers);
    project::importSounding(p, s, o.Use == "qt" ? sitedata::Resistance::Qt : sitedata::Resistance::Qc,
                            o.File);
    return p;
}

bool WriteProject(project::Project& p, const TProfileOptions& o, bool made, std::ostream& out, std::ostream& err) {
    p.data.DataFileName = o.Into;
    const Status written = project::writeProject(p);
    if (!written) {
        err << "quvex: " << terminalSafe(o.Into) << " was not written: " << terminalSafe(written.error().message)
            << "\n";
        return false;
    }
    out << "wrote " << terminalSafe(o.Into) << " and " << terminalSafe(p.data.CptFileName) << ": " << p.layers.size()
        << " soil layers, " << p.cpt.size() << " cone points" << (made ? "; give the pile before running it" : "")
        << "\n";
    return true;
}

} // namespace

int RunProfile(const TProfileOptions& o, std::ostream& out, std::ostream& err) {
    const io::FileIdentity site(o.File);
    for (const std::string* target : {&o.Out, &o.Into})
        if (!target->empty() && io::sameFile(io::FileIdentity(*target), site)) {
            err << "quvex: " << terminalSafe(*target) << " is the file being read\n";
            return 1;
        }
    if (!o.Out.empty() && !o.Into.empty() && io::sameFile(io::FileIdentity(o.Out), io::FileIdentity(o.Into))) {
        err << "quvex: --out and --into name the same file\n";
        return 1;
    }
    const auto soundings = sitedata::readSiteFile(o.File);
    const sitedata::Sounding& s = sitedata::chooseSounding(soundings, o.Sounding);
    const double minThickness = o.MinThickness.value_or(o.UnitSystem == 1 ? 1.5 : 0.5);
    const auto readings =
        sitedata::interpret(s, {o.Nkt, sitedata::metresOf(o.WaterDepth, o.UnitSystem)});
    const auto layers = sitedata::suggestLayers(readings, sitedata::metresOf(minThickness, o.UnitSystem));
    out << terminalSafe(s.name()) << ": " << layers.size() << " soil layers\n";
    PrintLayers(layers, o.UnitSystem, out);
    PrintNotes(s, o.UnitSystem, out);
    // The project is checked before anything is written: a refusal writes nothing.
    const bool made = !o.Into.empty() && !std::filesystem::exists(o.Into);
    std::optional<project::Project> project;
    if (!o.Into.empty() && !(project = PrepareProject(o, s, layers, err))) return 1;
    if (!o.Out.empty() && !WriteCsv(o, layers, out, err)) return 1;
    if (project && !WriteProject(*project, o, made, out, err)) return 1;
    return 0;
}

} // namespace quvex::cli
