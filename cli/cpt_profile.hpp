// `quvex cpt profile`: soil layers suggested from one sounding, written as a
// CSV table and, with --into, as the soil layers and cone data of a project.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

namespace quvex::cli {

struct TProfileOptions {
    std::string File;
    std::string Sounding;
    int UnitSystem = 2;                 // 1 English (ft, pcf, psf), 2 S.I.
    double Nkt = 15;
    double WaterDepth = 0;              // ft or m below ground level
    std::optional<double> MinThickness; // ft or m; 1.5 ft or 0.5 m when not given
    std::string Use = "qc";             // resistance of the cone points written --into
    std::string Out;                    // CSV file
    std::string Into;                   // project data file
    bool ReplaceLayers = false;
};

// Status 0, or 1 with the message on `err`; refusals of the site file come
// as SiteDataError and std::invalid_argument for the caller to word.
int RunProfile(const TProfileOptions& o, std::ostream& out, std::ostream& err);

} // namespace quvex::cli
