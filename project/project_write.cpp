/*
 * Turns a Project into the text of its data file and its CPT file and saves both. writeProject
 * checks the chosen name and settles the project with settleForWriting. It checks both target
 * files and only then commits the text from dataFileText and cptFileText. dataFileText feeds one
 * RecordWriter through writePile, writeSoilPoints and writeTail, and the order of these calls and
 * of their fields is the file layout.
 */
#include "quvex/project/project_file.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "layer_slots.hpp"
#include "quvex/project/text_out.hpp"

namespace quvex::project {
namespace {

using detail::kSlots;
using detail::kUserEnd;
using detail::kUserSkin;
using detail::SlotMap;

// A name on one line of its own: line breaks would start another record.
std::string oneLine(std::string s) {
    for (char& c : s)
        if (c == '\n' || c == '\r') c = ' ';
    return s;
}

// Each field is followed by one space, end() closes a record with a bare line break, and line()
// writes a text as a record of its own.
class RecordWriter {
public:
    void text(const std::string& s) { text_ += s + " "; }
    void real(double v) { text(FormatGeneral(v, 10)); }
    void integer(long long v) { text(std::to_string(v)); }
    // A whole-line record; a line break inside would shift every later record.
    void line(const std::string& s) {
        text_ += oneLine(s);
        text_ += '\n';
    }
    void end() { text_ += "\n"; }
    std::string& result() { return text_; }

private:
    std::string text_;
};

// A negative column means the value has no place for this soil type and is written as 0.0. Point 0
// reads the top values and point 1 the bottom values. A whole-number column is rounded and clamped
// to the int range before the cast, so 12.6 is written as 13 and 1e12 as 2147483647.
void writeLayerValue(RecordWriter& w, const Layer& layer, int column, int point) {
    if (column < 0) return w.text("0.0");
    const double v = (point == 0 ? layer.top : layer.bottomValues)[static_cast<std::size_t>(column)];
    if (wholeNumberColumn(column, layer.soilType))
        w.integer(static_cast<long long>(std::clamp(std::round(v), -2147483648.0, 2147483647.0)));
    else
        w.real(v);
}

// Each layer gives two points, its top and its bottom, and each point takes two records. A top's
// depth is the bottom of the layer above, or 0.0 for the first layer, so bottoms of 10, 25 and 40
// put the second layer's points at 10 and 25.
void writeSoilPoints(const Project& project, RecordWriter& w) {
    for (std::size_t l = 0; l < project.layers.size(); ++l) {
        const Layer& layer = project.layers[l];
        const int type = std::clamp(layer.soilType, 1, 3);
        const SlotMap& slots = kSlots[type];
        for (int point = 0; point < 2; ++point) {
            if (point == 1)
                w.real(layer.bottom);
            else if (l == 0)
                w.text("0.0");
            else
                w.real(project.layers[l - 1].bottom);
            w.integer(type);
            for (int col : slots.a)
                writeLayerValue(w, layer, col, point);
            w.end();
            w.real(layer.maxSideFriction);
            w.real(layer.maxEndBearing);
            for (int col : slots.b)
                writeLayerValue(w, layer, col, point);
            w.real(layer.sideFactor);
            w.real(layer.endFactor);
            w.end();
        }
    }
}

void writeUnifiedRecord(const TProgramData& p, RecordWriter& w, int layers) {
    if (!p.UnifiedRecordNeeded()) return;
    w.text("UNIFIED");
    w.integer(p.MethodSelected[kUnifiedMethod] ? 1 : 0);
    w.integer(p.UnifiedPlugRatioGiven);
    w.real(p.UnifiedPlugRatio);
    w.real(p.UnifiedFrictionAngle);
    w.integer(p.UnifiedBaseAveraging);
    // A list of factors made for another number of layers is fitted to the
    // layers (the last factor repeated, or the list cut) as it is written.
    std::vector<double> factors = p.UnifiedSensitivity;
    // An empty list is written as the single factor 1.0, and a single factor is kept whatever the
    // layer count; two factors {0.8, 0.9} with four layers become {0.8, 0.9, 0.9, 0.9}.
    if (factors.empty()) factors = {1.0};
    if (factors.size() != 1) factors.resize(static_cast<std::size_t>(layers), factors.back());
    w.integer(static_cast<long long>(factors.size()));
    w.end();
    for (double f : factors)
        w.real(f);
    w.end();
}

void writePile(const TProgramData& p, RecordWriter& w) {
    // A circular section writes 0 in the perimeter field instead of the stored perimeter.
    p.CircularSection ? w.text("0") : w.real(p.Perimeter);
    for (double v : {p.TipArea, p.OuterDiameter, p.InnerDiameter, p.ElasticModulus, p.TotalLength,
                     p.StickupLength})
        w.real(v);
    w.end();
    w.real(p.EndSectionLength);
    w.real(p.EndSectionInnerDiameter);
    w.end();
    w.real(p.ZeroFrictionLength);
    w.real(p.Increment);
    w.integer(p.MaterialType);
    w.real(p.TaperAngle);
    w.integer(p.Method);
    w.text("1");
    w.integer(p.ReducedResistance);
    w.end();
    for (int m = 1; m <= kRecordMethodCount; ++m)
        w.integer(p.MethodSelected[static_cast<std::size_t>(m)] ? 1 : 0);
    w.end();
}

// The t-z depth list follows its count only when ExtraTzCurves is 1; the section row count is
// always written, but its rows only when there are two or more.
void writeTail(const Project& project, RecordWriter& w) {
    const TProgramData& p = project.data;
    w.integer(p.ExtraTzCurves);
    w.end();
    if (p.ExtraTzCurves == 1) {
        w.integer(static_cast<long long>(project.tzDepths.size()));
        w.end();
        for (double d : project.tzDepths) {
            w.real(d);
            w.end();
        }
    }
    w.integer(p.LoadDirection);
    w.real(p.TensionReductionFactor);
    w.end();
    w.integer(p.ClayDrained);
    w.integer(p.PlugCondition);
    w.end();
    w.integer(static_cast<long long>(project.sectionRows.size()));
    w.integer(p.AreaOption);
    w.end();
    if (project.sectionRows.size() > 1)
        for (const auto& [distance, area] : project.sectionRows) {
            w.real(distance);
            w.real(area);
            w.end();
        }
    w.integer(p.CriticalDepthOption);
    w.real(p.CriticalDepth);
    w.end();
    writeUnifiedRecord(p, w, static_cast<int>(project.layers.size()));
}

} // namespace

// Zero PrintInterval and Increment become 1, a circular section's tip area becomes 0, user side
// and end values are zeroed unless Method is 5, and short row lists are padded. writeProject runs
// this before checking the files, so these changes stay in the project even when the save then
// fails.
void settleForWriting(Project& project) {
    TProgramData& p = project.data;
    if (p.PrintInterval == 0) p.PrintInterval = 1;
    if (p.Increment == 0) p.Increment = 1.0;
    if (p.CircularSection) p.TipArea = 0;
    if (p.Method != 5)
        for (Layer& layer : project.layers)
            for (auto* values : {&layer.top, &layer.bottomValues}) {
                (*values)[kUserSkin] = 0;
                (*values)[kUserEnd] = 0;
            }
    ensureMinimumRows(project);
}

std::string dataFileText(const Project& project) {
    const TProgramData& p = project.data;
    RecordWriter w;
    w.line(p.Title);
    w.line(p.DesignerName);
    w.line(p.JobNumber);
    w.integer(p.UnitSystem);
    w.integer(p.PrintInterval);
    // The soil point count is twice the layer count, matching the two points writeSoilPoints
    // writes for each layer.
    w.integer(2LL * static_cast<long long>(project.layers.size()));
    w.text(p.ClosedEnd ? "1" : "0");
    w.end();
    writePile(p, w);
    w.real(project.layers.empty() ? 0.0 : project.layers.back().bottom);
    w.real(p.ConstantArea);
    w.end();
    writeSoilPoints(project, w);
    writeTail(project, w);
    return std::move(w.result());
}

// Trailing zeros of the mantissa are dropped down to the kept minimum, so a text like 1.2500E+01
// becomes 1.25E+01. A text without an E or a point, or with the point after the E, comes back
// unchanged.
std::string cptNumberText(double value) {
    std::string s = FormatExp(value, kCptMaxDigits, 2);
    const std::size_t e = s.find('E');
    const std::size_t point = s.find('.');
    if (e == std::string::npos || point == std::string::npos || point > e) return s;
    std::size_t keep = e; // one past the last mantissa character kept
    const std::size_t minimum = point + kCptMinDigits; // "d." and 2 decimals
    while (keep > minimum && s[keep - 1] == '0')
        --keep;
    return s.substr(0, keep) + s.substr(e);
}

std::string cptFileText(const Project& project) {
    const TProgramData& p = project.data;
    const std::size_t count = project.cpt.size();
    const double scale = p.UnitSystem == 1 ? 1000.0 : 1.0; // ksf -> psf
    std::string text = p.UnitSystem == 1 ? " 1 " : " 2 ";
    // Pore pressures go back with the points they were read with.
    const bool pressures = count > 0 && p.CptPorePressure.size() == count;
    text += std::to_string(count) + " ";
    // The column count 3 and the cone area ratio appear in the header only when pressures are
    // written; with a pressure list of another length, every line holds just depth and qc.
    if (pressures) text += "3 " + FormatGeneral(p.ConeAreaRatio, 10) + " ";
    text += "\n";
    for (std::size_t i = 0; i < count; ++i) {
        const CptPoint& pt = project.cpt[i];
        text += "  " + cptNumberText(pt.depth) + "  " + cptNumberText(pt.qc * scale);
        if (pressures) text += "  " + cptNumberText(p.CptPorePressure[i] * scale);
        text += "\n";
    }
    // Sounding and source lines are written only when there are points and a sounding name.
    if (count > 0 && !p.CptSoundingName.empty()) {
        text += "SOUNDING " + oneLine(p.CptSoundingName) + "\n";
        // The file's name only: a folder would tie the file to one machine.
        text += "SOURCE " + oneLine(std::filesystem::path(p.CptSoundingFile).filename().string()) +
                "\n";
    }
    return text;
}

std::optional<std::string> saveNameProblem(const std::string& path) {
    if (std::optional<std::string> problem = PathProblem(path)) return problem;
    // A name whose extension is already one of these is rejected, because ChangeFileExt would give
    // back the name itself: for pile.cpt the CPT file and the data file would be the same file.
    for (const char* ext : {".cpt", ".qx6o", ".qx6p", ".gwi"})
        if (ChangeFileExt(path, ext) == path)
            return "The project cannot be saved as \"" + path + "\": its CPT file, report, " +
                   "plot data file or GRLWEAP file would be that same file. Please choose a " +
                   "name ending in .qx6d.";
    return std::nullopt;
}

Status writeProject(Project& project) {
    TProgramData& p = project.data;
    if (std::optional<std::string> problem = saveNameProblem(p.DataFileName))
        return Error{p.DataFileName, 0, 0, *problem};
    // All or nothing as far as the system allows: both files are checked
    // before either is written, and the first failure stops the save. A CPT
    // file that could not be read stays as the user left it while the project
    // holds no cone data to put in its place.
    const std::string cptName = ChangeFileExt(p.DataFileName, ".cpt");
    // keepCpt holds only when the unread CPT file is the one this save would write and the project
    // has no cone points; that file is then neither checked nor written, and UnreadCptFile stays
    // set.
    const bool keepCpt =
        !p.UnreadCptFile.empty() && p.UnreadCptFile == cptName && project.cpt.empty();
    settleForWriting(project);
    try {
        TAtomicTextFile data(p.DataFileName);
        TAtomicTextFile cpt(cptName);
        data.Guard({cptName});
        cpt.Guard({p.DataFileName});
        for (const TAtomicTextFile* file : {&data, &cpt}) {
            if (file == &cpt && keepCpt) continue;
            if (const std::string problem = file->Check(); !problem.empty())
                return Error{file->Path(), 0, 0,
                             "Cannot write file \"" + file->Path() + "\": " + problem +
                                 ". Nothing was saved."};
        }
        data.Text() = dataFileText(project);
        p.CptFileName = cptName;
        // The data file is committed before the CPT file is built, and project.path changes only
        // after this commit.
        data.Commit();
        project.path = p.DataFileName;
        if (!keepCpt) {
            cpt.Text() = cptFileText(project);
            cpt.Commit();
            p.UnreadCptFile.clear();
        }
    } catch (const EInOutError& e) {
        return e.error();
    }
    return Status::ok();
}

} // namespace quvex::project
