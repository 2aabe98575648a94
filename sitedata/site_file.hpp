// Site-investigation files as a whole: reading an AGS4 or GEF-CPT file,
// choosing one of its soundings, and turning a sounding into the cone data of
// a project (the points of the CPT companion file).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sounding.hpp"

namespace quvex::sitedata {

enum class SiteFormat { Ags4, Gef };

// The format of a file's text: GEF when it starts with "#GEFID", AGS4 when it
// starts with a quoted "GROUP" row; nullopt otherwise.
std::optional<SiteFormat> detectFormat(std::string_view text);

// Largest site file read: 64 MB holds some two million readings, far more
// than an analysis takes (100,000 points); a larger file is refused unread.
inline constexpr std::size_t kMaxSiteFileBytes = std::size_t{64} << 20;

// Every sounding of the file at `path` (read whole, then parsed). Throws
// SiteDataError when the file cannot be opened, is of neither format, or is
// refused by its reader.
std::vector<Sounding> readSiteFile(const std::string& path);
// The same on text already read; `fileName` names it in messages.
std::vector<Sounding> readSiteText(std::string_view text, const std::string& fileName);

// The sounding `choice` names: "LOCATION/TEST", or "LOCATION" when that
// location has one test; an empty choice takes the file's only sounding.
// Throws std::invalid_argument with a message listing what there is to choose.
const Sounding& chooseSounding(const std::vector<Sounding>& soundings, const std::string& choice);

// Which resistance becomes the project's cone data.
enum class Resistance { Qc, Qt };

struct DepthValue {
    double depth = 0;
    double value = 0;
};

// 1 ft = 0.3048 m and 1 psf = 0.45359237 kg x 9.80665 m/s2 / (0.3048 m)2.
inline constexpr double kFeetPerMetre = 1.0 / 0.3048;
inline constexpr double kPsfPerKpa = 1000.0 / 47.88025898033584;

// The most points a CPT companion file may hold: the analysis refuses more.
inline constexpr std::size_t kMaxCompanionPoints = 100000;

// The readings in the units of the companion file: unit system 1 (English)
// depth ft and stress psf, 2 (S.I.) m and kPa. Throws std::invalid_argument
// for Resistance::Qt when the sounding cannot give qt for every reading, when
// it has no readings, and for whatever the analysis would refuse in the file
// written from them: more than kMaxCompanionPoints readings, a negative depth
// or resistance.
std::vector<DepthValue> companionPoints(const Sounding& s, int unitSystem, Resistance use);

// The CPT companion file's text: " 1 N " or " 2 N ", then one "depth value"
// line per point with the shortest digits that read back the same double.
std::string companionText(const std::vector<DepthValue>& points, int unitSystem);

} // namespace quvex::sitedata
