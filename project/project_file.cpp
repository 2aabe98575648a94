/*
 * Reads a project data file into a Project, and reads its companion CPT file. readRecords walks
 * records 1 to 16 through a RecordReader, which throws an InputError at the first bad value;
 * readDataText turns that into an Error. Soil comes as a pair of points per layer, with each value
 * placed by the slot map of the point's soil type. Values the project cannot keep are noted
 * through NotKept rather than refusing the file. openProject reads the data file, then a .cpt file
 * of the same name if one exists, converting depths and qc into the project's unit system.
 */
#include "quvex/project/project_file.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <sstream>

#include <quvex/cpt_text.hpp>
#include <quvex/file_read.hpp>
#include <quvex/format_limits.hpp>
#include <quvex/record_reader.hpp>

#include "layer_slots.hpp"
#include "quvex/project/text_out.hpp"
#include "quvex/project/unit_factors.hpp"

namespace quvex::project {
namespace {

using io::RecordReader;

using detail::kSlots;
using detail::kUserEnd;
using detail::kUserSkin;
using detail::SlotMap;



int readCount(RecordReader& r, std::string_view name, int most) {
    return r.readCode(name, 0, most);
}

// Columns that wholeNumberColumn marks as whole numbers are rounded, then clamped to the int
// range: 2.6 becomes 3 and 1e12 becomes 2147483647.
double layerValue(RecordReader& r, std::string_view name, int column, int soilType) {
    const double v = r.readReal(name);
    if (!wholeNumberColumn(column, soilType)) return v;
    return std::clamp(std::round(v), -2147483648.0, 2147483647.0);
}

// What a file holds that the project cannot keep, each named at its value.
class NotKept {
public:
    // notes may be null, in which case every note is dropped and reading goes on unchanged.
    NotKept(RecordReader& r, std::vector<Error>* notes) : r_(r), notes_(notes) {}
    // The place of the value read last, to be named later.
    std::pair<int, int> place() const { return {r_.lastValueLine(), r_.lastValueItem()}; }
    void note(std::pair<int, int> at, std::string message) {
        // Notes never stop the read; they only collect beside the project.
        if (notes_ != nullptr) notes_->push_back({r_.fileName(), at.first, at.second, message});
    }

private:
    RecordReader& r_;
    std::vector<Error>* notes_;
};

// Entry 0 is empty because soil types are read as codes 1 to 3.
constexpr const char* kSoilNames[4] = {"", "sand", "clay", "silt"};
// The names of record A's slots 3-6 and record B's slots 3-9.
constexpr const char* kSlotNamesA[4] = {"Ko", "effective unit weight", "friction angle", "Nq"};
constexpr const char* kSlotNamesB[7] = {"Su",
                                        "Sr or blow count",
                                        "YSR",
                                        "PI",
                                        "qc",
                                        "user unit side friction",
                                        "user unit end bearing"};

// One soil point's values, as read, and where each of them stands.
struct PointRead {
    double depth = 0;
    int type = 1;
    double layerWide[4] = {}; // max. side friction and end bearing, the two factors
    // A layerWideAt entry stays {0, 0} when its value was not read from the file, and noteTopPoint
    // uses that to skip it.
    std::pair<int, int> depthAt, typeAt, layerWideAt[4];
};

// A slot's value in the place of its soil type; a value with no place in
// that soil, or a user unit value while another method governs (writing
// sets those to 0), is noted.
void slotValue(std::array<double, kLayerValueCount>& values, RecordReader& r, NotKept& notKept,
               int col, const char* name, int type, int method, const std::string& point) {
    // Each slot consumes one word of the record whatever its column. A column of -1 reads the word
    // and discards it, keeping the reader aligned.
    const double v = layerValue(r, "value", col, type);
    if (col >= 0) values[static_cast<std::size_t>(col)] = v;
    // Zero is written for unused slots, so a zero is never noted.
    if (v == 0) return;
    if (col < 0)
        notKept.note(notKept.place(), point + ": the " + std::string(name) + ", " + io::shownValue(v) +
                                          ", has no place in a " + kSoilNames[type] +
                                          " layer and is not kept");
    else if ((col == kUserSkin || col == kUserEnd) && method != 5)
        notKept.note(notKept.place(), point + ": the " + std::string(name) + ", " + io::shownValue(v) +
                                          ", is kept only while the user-specified method "
                                          "governs (Method 5), and is written as 0");
}

PointRead readSoilPoint(Layer& layer, std::array<double, kLayerValueCount>& values, RecordReader& r,
                        NotKept& notKept, int method, int index, const std::string& point,
                        DataFormat format) {
    const std::string where = "record 10, soil point " + std::to_string(index);
    PointRead read;
    r.beginRecord(where + ", record A");
    read.depth = r.readReal("depth");
    read.depthAt = notKept.place();
    // The soil type picks the kSlots row, which decides where records A and B put each value.
    read.type = r.readCode("soil type", 1, 3);
    read.typeAt = notKept.place();
    const SlotMap& slots = kSlots[read.type];
    for (int s = 0; s < 4; ++s)
        slotValue(values, r, notKept, slots.a[s], kSlotNamesA[s], read.type, method, point);
    r.beginRecord(where + ", record B");
    read.layerWide[0] = r.readReal("maximum unit side friction");
    read.layerWideAt[0] = notKept.place();
    read.layerWide[1] = r.readReal("maximum unit end bearing");
    read.layerWideAt[1] = notKept.place();
    for (int s = 0; s < 7; ++s)
        slotValue(values, r, notKept, slots.b[s], kSlotNamesB[s], read.type, method, point);
    // Older files carry the LRFD factors only for silt points. Other points keep the layer's
    // factors, and since their layerWideAt stays {0, 0}, they raise no note.
    read.layerWide[2] = layer.sideFactor;
    read.layerWide[3] = layer.endFactor;
    if (format == DataFormat::Current || read.type == 3) {
        read.layerWide[2] = r.readReal("LRFD factor on unit side friction");
        read.layerWideAt[2] = notKept.place();
        read.layerWide[3] = r.readReal("LRFD factor on unit end bearing");
        read.layerWideAt[3] = notKept.place();
    }
    return read;
}

// A layer keeps one soil type and one value of each layer-wide field, and
// starts where the layer above ends: a file's top point that says otherwise
// is noted, and the bottom point's word taken.
void noteTopPoint(NotKept& notKept, const PointRead& top, const PointRead& bottom, double start,
                  const std::string& layer) {
    // Compared exactly: after a layer ending at 5, a top of 4.9 is noted and 5 is used.
    if (top.depth != start) {
        const std::string at = io::shownValue(start);
        notKept.note(top.depthAt, layer + ": its top depth " + io::shownValue(top.depth) + " is not " + at +
                                      ", where the layer above ends (the ground surface for the "
                                      "first layer); the project's layers follow one another, "
                                      "so it is taken from " +
                                      at);
    }
    if (top.type != bottom.type)
        notKept.note(top.typeAt, layer + ": its top point is " + kSoilNames[top.type] +
                                     " and its bottom point " + kSoilNames[bottom.type] +
                                     "; the project takes the layer as " + kSoilNames[bottom.type]);
    constexpr const char* kNames[4] = {"maximum unit side friction", "maximum unit end bearing",
                                       "LRFD factor on unit side friction",
                                       "LRFD factor on unit end bearing"};
    // Only factors actually read from the file, with a line above 0, are compared.
    for (int f = 0; f < 4; ++f)
        if (top.layerWide[f] != bottom.layerWide[f] && top.layerWideAt[f].first > 0)
            notKept.note(top.layerWideAt[f],
                         layer + ": the " + kNames[f] + " of its top point, " +
                             io::shownValue(top.layerWide[f]) + ", differs from its bottom point's, " +
                             io::shownValue(bottom.layerWide[f]) +
                             "; the project keeps one value a layer and takes " +
                             io::shownValue(bottom.layerWide[f]));
}

void readSoilPoints(Project& project, RecordReader& r, int layers, DataFormat format,
                    std::vector<Error>* notes) {
    NotKept notKept(r, notes);
    // Layers are replaced wholesale. Layer l reads points 2l+1 and 2l+2, so layer 1 uses points 1
    // and 2 and layer 3 uses points 5 and 6.
    project.layers.assign(static_cast<std::size_t>(layers), Layer{});
    double start = 0;
    for (int l = 0; l < layers; ++l) {
        Layer& layer = project.layers[static_cast<std::size_t>(l)];
        const std::string name = "layer " + std::to_string(l + 1);
        const PointRead top = readSoilPoint(layer, layer.top, r, notKept, project.data.Method,
                                            2 * l + 1, name + ", top point", format);
        const PointRead bottom =
            readSoilPoint(layer, layer.bottomValues, r, notKept, project.data.Method, 2 * l + 2,
                          name + ", bottom point", format);
        // The bottom point decides the layer's depth, type and layer-wide fields; the top point's
        // values only fill layer.top.
        layer.bottom = bottom.depth;
        layer.soilType = bottom.type;
        layer.maxSideFriction = bottom.layerWide[0];
        layer.maxEndBearing = bottom.layerWide[1];
        layer.sideFactor = bottom.layerWide[2];
        layer.endFactor = bottom.layerWide[3];
        noteTopPoint(notKept, top, bottom, start, name);
        // Each layer starts where the previous bottom was read, even when the top point gave
        // another depth.
        start = bottom.depth;
    }
}

// The optional last record of the unified CPT-based method: "UNIFIED", its
// flag, whether the plug length ratio is given and its value, δf, the qp
// averaging rule, the count of sensitivity factors (1 or one per layer) and
// the factors. Files without it leave the method off with its defaults.
bool readUnifiedRecord(TProgramData& p, RecordReader& r, int layers) {
    r.beginRecord("record 16 (UNIFIED)");
    // When the record does not start with UNIFIED, false is returned and the method's fields are
    // left as they were.
    if (!r.takeRecordWord("UNIFIED")) return false;
    p.MethodSelected[kUnifiedMethod] = r.readCode("UnifiedSelected", 0, 1) == 1;
    p.UnifiedPlugRatioGiven = r.readCode("PlugLengthRatioGiven", 0, 1);
    p.UnifiedPlugRatio = r.readReal("PlugLengthRatio");
    // Written as !(in range), so a NaN ratio fails too.
    if (!(p.UnifiedPlugRatio >= 0 && p.UnifiedPlugRatio <= 1))
        r.fail("PlugLengthRatio must be 0 to 1, found " + io::shownValue(p.UnifiedPlugRatio));
    p.UnifiedFrictionAngle = r.readReal("InterfaceFrictionAngle");
    if (!(p.UnifiedFrictionAngle >= 5 && p.UnifiedFrictionAngle <= 45))
        r.fail("InterfaceFrictionAngle must be 5 to 45 degrees, found " +
               io::shownValue(p.UnifiedFrictionAngle));
    p.UnifiedBaseAveraging = r.readCode("BaseAveraging", 1, 2);
    const int count = readCount(r, "sensitivity factor count", format::kMaxLayers);
    // One factor applies to all layers; otherwise there must be exactly one per layer, so 3 layers
    // accept a count of 1 or 3.
    if (count != 1 && count != layers)
        r.fail("sensitivity factor count must be 1 or the layer count " + std::to_string(layers) +
               ", found " + std::to_string(count));
    std::vector<double> factors;
    for (int i = 0; i < count; ++i) {
        factors.push_back(r.readReal("sensitivity factor " + std::to_string(i + 1)));
        if (!(factors.back() >= 0.1 && factors.back() <= 1))
            r.fail("sensitivity factor " + std::to_string(i + 1) + " must be 0.1 to 1, found " +
                   io::shownValue(factors.back()));
    }
    p.UnifiedSensitivity = std::move(factors);
    return true;
}

void readPile(TProgramData& p, RecordReader& r, DataFormat format) {
    r.beginRecord("record 5");
    p.Perimeter = r.readReal("Perimeter");
    // A perimeter of 0 marks a circular section, sized by its diameters; any other section is
    // given by its perimeter and tip area.
    p.CircularSection = p.Perimeter == 0;
    p.TipArea = r.readReal("TipArea");
    p.OuterDiameter = r.readReal("OuterDiameter");
    p.InnerDiameter = r.readReal("InnerDiameter");
    p.ElasticModulus = r.readReal("ElasticModulus");
    p.TotalLength = r.readReal("TotalLength");
    // Only the current format has StickupLength, so older files leave it unchanged.
    if (format == DataFormat::Current) p.StickupLength = r.readReal("StickupLength");

    r.beginRecord("record 6");
    p.EndSectionLength = r.readReal("EndSectionLength");
    p.EndSectionInnerDiameter = r.readReal("EndSectionInnerDiameter");
}

void readRecords(Project& project, RecordReader& r, DataFormat format,
                 std::vector<Error>* notKept) {
    TProgramData& p = project.data;
    const bool current = format == DataFormat::Current;
    p.Title = r.readLine("record 1 (title)", std::string::npos);
    p.DesignerName = r.readLine("record 2 (designer)", std::string::npos);
    p.JobNumber = r.readLine("record 3 (job number)", std::string::npos);

    r.beginRecord("record 4");
    p.UnitSystem = r.readCode("UnitSystem", 1, 2);
    p.PrintInterval = static_cast<int>(r.readInteger("PrintInterval"));
    // Soil points come in top and bottom pairs, hence an even count of at least 2: 6 points make 3
    // layers.
    const int points = readCount(r, "soil point count", format::kMaxSoilPoints);
    if (points < 2 || points % 2 != 0)
        r.fail("soil point count must be an even number from 2 to " +
               std::to_string(format::kMaxSoilPoints) + ", found " + std::to_string(points));
    // ClosedEnd is optional; it is read only when another number stands on record 4's line.
    if (r.numberFollowsOnLine()) p.ClosedEnd = r.readCode("ClosedEnd", 0, 1) == 1;

    readPile(p, r, format);

    r.beginRecord("record 7");
    p.ZeroFrictionLength = r.readReal("ZeroFrictionLength");
    p.Increment = r.readReal("Increment");
    p.MaterialType = r.readCode("MaterialType", 1, 7);
    p.TaperAngle = r.readReal("TaperAngle");
    p.Method = r.readCode("Method", 1, kMethodCount);
    // The Method's place is kept so that the missing-UNIFIED error at the end can point back to
    // it.
    const int methodLine = r.lastValueLine(), methodItem = r.lastValueItem();
    r.readInteger("reserved value"); // always written as 1
    if (current) p.ReducedResistance = r.readCode("ReducedResistance", 0, 1);

    // This default selection stands when there is no record 8: every record method except 5, which
    // is selected only while it governs. Current files then overwrite it.
    for (int m = 1; m <= kRecordMethodCount; ++m)
        p.MethodSelected[static_cast<std::size_t>(m)] = m != 5 || p.Method == 5;
    if (current) {
        r.beginRecord("record 8");
        for (int m = 1; m <= kRecordMethodCount; ++m)
            p.MethodSelected[static_cast<std::size_t>(m)] =
                r.readCode("MethodSelected " + std::to_string(m), 0, 1) == 1;
    }

    r.beginRecord("record 9");
    p.ProfileBottomDepth = r.readReal("profile bottom depth");
    p.ConstantArea = r.readReal("ConstantArea");

    // The layer count is half the point count checked above.
    readSoilPoints(project, r, points / 2, format, notKept);

    r.beginRecord("record 11");
    p.ExtraTzCurves = r.readCode("ExtraTzCurves", 0, 1);
    project.tzDepths.clear();
    // Depth records follow only when extra t-z curves are asked for; otherwise the depth list
    // stays empty.
    if (p.ExtraTzCurves == 1) {
        r.beginRecord("record 11a");
        const int count = readCount(r, "depth count", format::kMaxExtraTzDepths);
        for (int i = 0; i < count; ++i) {
            r.beginRecord("record 11b, depth " + std::to_string(i + 1));
            project.tzDepths.push_back(r.readReal("depth"));
        }
    }

    r.beginRecord("record 12");
    p.LoadDirection = r.readCode("LoadDirection", 0, 1);
    p.TensionReductionFactor = r.readReal("TensionReductionFactor");

    r.beginRecord("record 13");
    p.ClayDrained = r.readCode("ClayDrained", 0, 1);
    p.PlugCondition = r.readCode("PlugCondition", 0, 2);

    r.beginRecord("record 14");
    const int rows = readCount(r, "row count", format::kMaxAreaRows);
    // Without an AreaOption on the line, it is inferred: 2 or more rows gives 2, otherwise a
    // non-zero ConstantArea gives 1, else 0.
    if (r.numberFollowsOnLine())
        p.AreaOption = r.readCode("AreaOption", 0, 2);
    else
        p.AreaOption = rows >= 2 ? 2 : (p.ConstantArea != 0 ? 1 : 0);
    project.sectionRows.clear();
    // Row records follow only for 2 or more rows; a count of 0 or 1 reads none.
    if (rows > 1)
        for (int i = 0; i < rows; ++i) {
            r.beginRecord("record 14a, row " + std::to_string(i + 1));
            const double distance = r.readReal("distance");
            project.sectionRows.emplace_back(distance, r.readReal("area"));
        }

    bool unifiedRecord = false;
    // Records 15 and 16 exist only in the current format, so older files never set unifiedRecord.
    if (current) {
        r.beginRecord("record 15");
        p.CriticalDepthOption = r.readCode("CriticalDepthOption", 0, 2);
        p.CriticalDepth = r.readReal("CriticalDepth");
        unifiedRecord = readUnifiedRecord(p, r, points / 2);
    }
    // Method 10 needs its settings from the UNIFIED record, so a file choosing it without one is
    // refused at the Method's own place.
    if (p.Method == kUnifiedMethod && !unifiedRecord)
        throw io::InputError(r.fileName(), methodLine,
                             "record 7: Method 10 (unified CPT-based) needs the UNIFIED record "
                             "at the end of the file",
                             methodItem);
}

Error errorOf(const io::InputError& e) {
    return {e.file(), e.line(), e.item(), e.what()};
}

Expected<std::string> wholeFile(const std::string& path, const char* role) {
    const io::BoundedRead read = io::readFileBounded(path, format::kMaxFileBytes);
    // The size limit applies while reading; the role names the file in the message, such as "The
    // CPT file ...".
    if (read.failure == io::BoundedRead::Failure::None) return read.text;
    return Error{path, 0, 0,
                 std::string("The ") + role + " \"" + path + "\" " +
                     io::describeReadFailure(read, format::kMaxFileBytes) + "."};
}

std::string lowerExtension(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

} // namespace

DataFormat formatOfPath(const std::string& path) {
    // Only ".qxd", in any letter case, means the older format; any other extension, or none, is
    // read as current.
    return lowerExtension(path) == ".qxd" ? DataFormat::Older : DataFormat::Current;
}

Expected<Project> readDataText(std::string_view text, const std::string& fileName,
                               DataFormat format, std::vector<Error>* notKept) {
    Project project;
    try {
        // The reader and every record are read inside the try, so any InputError from either
        // becomes the returned Error.
        RecordReader r(text, fileName);
        readRecords(project, r, format, notKept);
    } catch (const io::InputError& e) {
        return errorOf(e);
    }
    ensureMinimumRows(project);
    // The project remembers the name it was read from, both as its path and in its data.
    project.path = fileName;
    project.data.DataFileName = fileName;
    return project;
}

Expected<Project> readDataFile(const std::string& path, DataFormat format,
                               std::vector<Error>* notKept) {
    Expected<std::string> text = wholeFile(path, "data file");
    if (!text) return text.error();
    return readDataText(*text, path, format, notKept);
}

Expected<CptData> readCptFile(const std::string& path, int unitSystem) {
    Expected<std::string> text = wholeFile(path, "CPT file");
    if (!text) return text.error();
    io::CptText cpt;
    try {
        cpt = io::parseCptText(*text, path);
    } catch (const io::InputError& e) {
        return errorOf(e);
    }
    // English qc is written in psf and held in ksf.
    const long double psf = cpt.unitFlag == 1 ? 1000.0L : 1.0L;
    // Depth uses the "L2" factor (ft or m); qc and pore pressure use "F1/L2^2" (ksf or kPa),
    // divided by 1000 for English input. For English input into an English project the factor is
    // 1/1000, so 2000 psf becomes 2 ksf.
    const long double depthFactor = ConversionFactor(cpt.unitFlag, unitSystem, "L2");
    const long double qcFactor = ConversionFactor(cpt.unitFlag, unitSystem, "F1/L2^2") / psf;
    CptData data;
    data.coneAreaRatio = cpt.coneAreaRatio;
    data.soundingName = cpt.soundingName;
    data.sourceFile = cpt.sourceFile;
    data.points.reserve(cpt.points.size());
    for (const io::CptReading& reading : cpt.points) {
        data.points.push_back({static_cast<double>(reading.depth * depthFactor),
                               static_cast<double>(reading.qc * qcFactor)});
        // Pore pressures are kept only when the file has them, in the same units as qc.
        if (cpt.hasPorePressure)
            data.porePressure.push_back(static_cast<double>(reading.u2 * qcFactor));
    }
    return data;
}

void adoptCptData(Project& project, CptData cpt, const std::string& path) {
    TProgramData& p = project.data;
    // The points are moved into the project; the header and column counts are set to describe them
    // as one header line and two columns.
    project.cpt = std::move(cpt.points);
    p.CptPorePressure = std::move(cpt.porePressure);
    p.ConeAreaRatio = cpt.coneAreaRatio;
    p.CptPointCount = static_cast<int>(project.cpt.size());
    p.CptSourceFile = path;
    p.CptHeaderLines = 1;
    p.CptDataLines = p.CptPointCount;
    p.CptColumns = 2;
    p.CptSoundingName = std::move(cpt.soundingName);
    p.CptSoundingFile = std::move(cpt.sourceFile);
}

Expected<OpenedProject> openProject(const std::string& path, DataFormat format) {
    std::vector<Error> notKept;
    Expected<Project> data = readDataFile(path, format, &notKept);
    if (!data) return data.error();
    OpenedProject opened{std::move(*data), std::nullopt, std::move(notKept)};
    Project& project = opened.project;
    // A CPT file sits beside the data file with the same name and a ".cpt" extension.
    const std::string cptName = ChangeFileExt(path, ".cpt");
    std::error_code ec;
    // When the CPT file is missing, or its existence cannot be checked (ec set), the project opens
    // without CPT data.
    if (!std::filesystem::exists(cptName, ec)) return opened;
    Expected<CptData> cpt = readCptFile(cptName, project.data.UnitSystem);
    // A CPT file that fails to read does not fail the opening: its problem is returned beside the
    // project, and its name is kept in UnreadCptFile.
    if (!cpt) {
        opened.cptProblem = cpt.error();
        project.data.UnreadCptFile = cptName;
        return opened;
    }
    adoptCptData(project, std::move(*cpt), cptName);
    return opened;
}

Expected<Project> readProject(const std::string& path) {
    Expected<OpenedProject> opened = openProject(path, formatOfPath(path));
    if (!opened) return opened.error();
    // Unlike openProject, a CPT file that fails to read makes the whole read fail.
    if (opened->cptProblem) return *opened->cptProblem;
    return std::move(opened->project);
}

} // namespace quvex::project
