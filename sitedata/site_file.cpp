#include "site_file.hpp"

#include <charconv>
#include <filesystem>
#include <stdexcept>

#include <quvex/file_read.hpp>
#include <quvex/value_checks.hpp>

#include "ags4_reader.hpp"
#include "gef_reader.hpp"

namespace quvex::sitedata {
namespace {

std::string_view withoutBom(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r' ||
                             text.front() == '\n'))
        text.remove_prefix(1);
    return text;
}

std::string listOf(const std::vector<const Sounding*>& soundings) {
    std::string list;
    for (const Sounding* s : soundings) list += (list.empty() ? "" : ", ") + s->name();
    return list;
}

std::string listOf(const std::vector<Sounding>& soundings) {
    std::vector<const Sounding*> all;
    for (const Sounding& s : soundings) all.push_back(&s);
    return listOf(all);
}

std::string shortest(double v) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, result.ptr);
}

} // namespace

std::optional<SiteFormat> detectFormat(std::string_view text) {
    text = withoutBom(text);
    if (text.substr(0, 6) == "#GEFID") return SiteFormat::Gef;
    if (text.substr(0, 8) == "\"GROUP\",") return SiteFormat::Ags4;
    return std::nullopt;
}

std::vector<Sounding> readSiteText(std::string_view text, const std::string& fileName) {
    const auto format = detectFormat(text);
    if (!format)
        throw SiteDataError(fileName, 1, "",
                            "neither an AGS4 file (first row \"GROUP\",...) nor a GEF file (first line #GEFID=)");
    if (*format == SiteFormat::Gef) return {readGef(text, fileName)};
    return readAgs4(text, fileName);
}

std::vector<Sounding> readSiteFile(const std::string& path) {
    const io::BoundedRead read = io::readFileBounded(path, kMaxSiteFileBytes);
    switch (read.failure) {
    case io::BoundedRead::Failure::None: break;
    case io::BoundedRead::Failure::CannotOpen: throw SiteDataError(path, 0, "", "the file cannot be opened");
    case io::BoundedRead::Failure::CannotRead: throw SiteDataError(path, 0, "", "the file cannot be read");
    case io::BoundedRead::Failure::NotRegular:
        if (read.kind == "a folder") throw SiteDataError(path, 0, "", "a folder, not a file");
        throw SiteDataError(path, 0, "", "the file " + io::describeReadFailure(read, kMaxSiteFileBytes));
    case io::BoundedRead::Failure::ForeignLink:
        throw SiteDataError(path, 0, "", "the file " + io::describeReadFailure(read, kMaxSiteFileBytes));
    case io::BoundedRead::Failure::TooLarge:
        throw SiteDataError(path, 0, "", "the file is larger than " + std::to_string(kMaxSiteFileBytes >> 20) +
                                         " MB, more than any site file of soundings holds");
    }
    return readSiteText(read.text, path);
}

const Sounding& chooseSounding(const std::vector<Sounding>& soundings, const std::string& choice) {
    if (soundings.empty()) throw std::invalid_argument("the file holds no sounding");
    if (choice.empty()) {
        if (soundings.size() == 1) return soundings.front();
        throw std::invalid_argument("the file holds " + std::to_string(soundings.size()) +
                                    " soundings; choose one of " + listOf(soundings));
    }
    std::vector<const Sounding*> atLocation;
    for (const Sounding& s : soundings)
        if (s.location == choice) atLocation.push_back(&s);
    if (atLocation.size() == 1) return *atLocation.front();
    if (atLocation.size() > 1)
        throw std::invalid_argument("location " + choice + " has " + std::to_string(atLocation.size()) +
                                    " tests; choose one of " + listOf(atLocation));
    for (const Sounding& s : soundings)
        if (s.name() == choice) return s;
    throw std::invalid_argument("the file holds no sounding " + choice + "; it holds " + listOf(soundings));
}

namespace {

// A point the analysis would refuse in the CPT file, refused here with the
// reading it came from: depth and resistance within their ranges (the
// readings' depths already increase strictly).
void refuseForAnalysis(const Sounding& s, std::size_t i, const DepthValue& p, bool english, Resistance use) {
    using checks::Field;
    const std::string where = "sounding " + s.name() + ", reading " + std::to_string(i + 1) + ": ";
    if (auto why = checks::refusalWithValue(Field::CptDepth, p.depth, english))
        throw std::invalid_argument(where + *why + "; the analysis would refuse it");
    if (auto why = checks::refusalWithValue(Field::CptConeResistance, p.value, english))
        throw std::invalid_argument(where + *why + (use == Resistance::Qt ? " (qt)" : " (qc)") +
                                    "; the analysis would refuse it");
}

} // namespace

std::vector<DepthValue> companionPoints(const Sounding& s, int unitSystem, Resistance use) {
    if (s.readings.empty()) throw std::invalid_argument("sounding " + s.name() + " has no readings");
    if (use == Resistance::Qt && !s.canGiveQt())
        throw std::invalid_argument("sounding " + s.name() +
                                    " gives no corrected cone resistance qt: the file has neither qt nor "
                                    "both u2 and the cone area ratio for every reading");
    if (s.readings.size() > kMaxCompanionPoints)
        throw std::invalid_argument("sounding " + s.name() + " has " + std::to_string(s.readings.size()) +
                                    " readings; a CPT file for the analysis holds at most " +
                                    std::to_string(kMaxCompanionPoints));
    const bool english = unitSystem == 1;
    std::vector<DepthValue> points;
    points.reserve(s.readings.size());
    for (std::size_t i = 0; i < s.readings.size(); ++i) {
        const double q = use == Resistance::Qt ? *s.correctedResistance(i) : s.readings[i].qc;
        const double z = s.readings[i].depth;
        points.push_back(english ? DepthValue{z * kFeetPerMetre, q * kPsfPerKpa} : DepthValue{z, q});
        refuseForAnalysis(s, i, points.back(), english, use);
    }
    return points;
}

std::string companionText(const std::vector<DepthValue>& points, int unitSystem) {
    std::string text = unitSystem == 1 ? " 1 " : " 2 ";
    text += std::to_string(points.size()) + " \n";
    for (const DepthValue& p : points) text += "  " + shortest(p.depth) + "  " + shortest(p.value) + "\n";
    return text;
}

} // namespace quvex::sitedata
