#include "input_file.hpp"

#include "quvex/cpt_text.hpp"
#include "quvex/file_read.hpp"
#include "quvex/value_checks.hpp"

#include <algorithm>
#include <cmath>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace quvex::io {
namespace {


// Counts of repeated records: not negative and not beyond what the file may
// hold, checked before anything is reserved for them.
std::size_t readCount(RecordReader& r, std::string_view name, std::size_t most) {
    const long long v = r.readInteger(name);
    if (v < 0) r.fail(std::string(name) + " must not be negative, found " + std::to_string(v));
    if (static_cast<unsigned long long>(v) > most)
        r.fail(std::string(name) + " must be at most " + std::to_string(most) + ", found " +
               std::to_string(v));
    return static_cast<std::size_t>(v);
}

// A flag: 0 or 1.
bool readFlag(RecordReader& r, std::string_view name) {
    return r.readCode(name, 0, 1) == 1;
}

// A value outside its valid range refuses the file, naming the value as the
// record names it, its range and the value found.
void require(RecordReader& r, std::string_view name, checks::Field field, double v,
             bool english) {
    if (const auto why = checks::refusal(field, v, english))
        r.fail(std::string(name) + " " + *why + ", found " + checks::shownNumber(v));
}

double readChecked(RecordReader& r, std::string_view name, checks::Field field, bool english) {
    const double v = r.readReal(name);
    require(r, name, field, v, english);
    return v;
}

void requireInsideDiameter(RecordReader& r, std::string_view name, double inside,
                           double outside) {
    if (const auto why = checks::insideDiameterRefusal(inside, outside))
        r.fail(std::string(name) + " " + *why + ", found " + checks::shownNumber(inside));
}

void readSoilPoint(RecordReader& r, InputData& d, std::size_t index) {
    using checks::Field;
    const bool en = d.english();
    const std::string where = "record 10, soil point " + std::to_string(index + 1);
    SoilPoint p;
    r.beginRecord(where + ", record A");
    p.depth = readChecked(r, "depth", Field::SoilDepth, en);
    if (!d.points.empty() && p.depth < d.points.back().depth)
        r.fail("depth " + shownValue(p.depth) + " is above the depth " +
               shownValue(d.points.back().depth) + " of the point before it");
    p.typeValue = r.readReal("soil type");
    if (p.typeValue != 1.0 && p.typeValue != 2.0 && p.typeValue != 3.0)
        r.fail("soil type must be 1 (sand), 2 (clay) or 3 (silt), found " + shownValue(p.typeValue));
    p.type = static_cast<int>(p.typeValue);
    const bool clay = p.type == 2;
    p.ko = readChecked(r, "Ko", Field::LateralEarthPressure, en);
    p.unitWeight = readChecked(r, "effective unit weight", Field::UnitWeight, en);
    p.frictionAngle = readChecked(r, "friction angle", Field::FrictionAngle, en);
    p.nq = readChecked(r, "Nq", Field::BearingFactor, en);

    r.beginRecord(where + ", record B");
    p.maxFriction = readChecked(r, "maximum unit side friction", Field::MaxSideFriction, en);
    p.maxEndBearing = readChecked(r, "maximum unit end bearing", Field::MaxEndBearing, en);
    p.su = readChecked(r, "undrained shear strength", Field::UndrainedStrength, en);
    p.b4 = clay ? readChecked(r, "remolded shear strength", Field::RemoldedStrength, en)
                : readChecked(r, "blow count", Field::BlowCount, en);
    p.b5 = clay ? readChecked(r, "yield stress ratio", Field::YieldStressRatio, en)
                : r.readReal("yield stress ratio");
    p.plasticityIndex = r.readReal("plasticity index"); // negative: no data
    p.qc = readChecked(r, "cone tip resistance", Field::ConeResistance, en);
    p.userFriction = readChecked(r, "user unit side friction", Field::UserSideFriction, en);
    p.userEndBearing = readChecked(r, "user unit end bearing", Field::UserEndBearing, en);
    p.lrfdFriction = readChecked(r, "LRFD factor on unit side friction", Field::SideFactor, en);
    p.lrfdEndBearing = readChecked(r, "LRFD factor on unit end bearing", Field::EndFactor, en);

    // Sand and silt carry the blow count in B4; it belongs in B5.
    if (p.type == 1 || p.type == 3) {
        p.b5 = p.b4;
        p.b4 = 0.0;
    }
    if (d.submergenceDepth >= kNoSubmergence) {
        const double limit = d.english() ? 75.0 : 12.0;
        if (p.unitWeight < limit) d.submergenceDepth = p.depth;
    }
    if (d.english()) {
        p.maxFriction /= 1000.0;
        p.maxEndBearing /= 1000.0;
        p.su /= 1000.0;
        p.b4 /= 1000.0;
    }
    if (p.maxFriction < 1.0E-10f) {
        p.maxFriction = kNoLimit;
        p.unlimitedFriction = true;
    }
    if (p.maxEndBearing < 1.0E-10f) {
        p.maxEndBearing = kNoLimit;
        p.unlimitedBearing = true;
    }
    d.points.push_back(p);
}

// The optional last record, which files written before the unified CPT-based
// method lack: "UNIFIED", its flag, whether the plug length ratio is given and
// its value, δf, the qp averaging rule, the count of sensitivity factors (1, or
// one per soil layer) and the factors.
void readUnifiedRecord(RecordReader& r, InputData& d, std::size_t layers) {
    r.beginRecord("record 16 (UNIFIED)");
    if (!r.takeRecordWord("UNIFIED")) return;
    UnifiedOptions& u = d.unified;
    d.methodSelected[kUnified] = r.readCode("UnifiedSelected", 0, 1) == 1;
    u.plugLengthRatioGiven = r.readCode("PlugLengthRatioGiven", 0, 1) == 1;
    u.plugLengthRatio = r.readReal("PlugLengthRatio");
    if (!(u.plugLengthRatio >= 0.0 && u.plugLengthRatio <= 1.0))
        r.fail("PlugLengthRatio must be 0 to 1, found " + shownValue(u.plugLengthRatio));
    u.interfaceFrictionAngle = r.readReal("InterfaceFrictionAngle");
    if (!(u.interfaceFrictionAngle >= 5.0 && u.interfaceFrictionAngle <= 45.0))
        r.fail("InterfaceFrictionAngle must be 5 to 45 degrees, found " +
               shownValue(u.interfaceFrictionAngle));
    u.baseAveraging = r.readCode("BaseAveraging", 1, 2);
    const std::size_t count = readCount(r, "sensitivity factor count", kMaxSoilPoints / 2);
    if (count != 1 && count != layers)
        r.fail("sensitivity factor count must be 1 or the layer count " + std::to_string(layers) +
               ", found " + std::to_string(count));
    u.sensitivity.assign(count, 1.0);
    for (std::size_t i = 0; i < count; ++i) {
        const double f = r.readReal("sensitivity factor " + std::to_string(i + 1));
        if (!(f >= 0.1 && f <= 1.0))
            r.fail("sensitivity factor " + std::to_string(i + 1) + " must be 0.1 to 1, found " +
                   shownValue(f));
        u.sensitivity[i] = f;
    }
    d.hasUnifiedRecord = true;
}

} // namespace

void readDataFile(std::string_view text, const std::string& fileName, InputData& d) {
    using checks::Field;
    RecordReader r(text, fileName);
    d.title = r.readLine("record 1 (title)", format::kReportTitleLength);
    d.designer = r.readLine("record 2 (designer)", format::kReportTitleLength);
    d.jobNumber = r.readLine("record 3 (job number)", format::kReportTitleLength);

    r.beginRecord("record 4");
    d.unitSystemValue = r.readCode("UnitSystem", 1, 2);
    d.units = d.unitSystemValue == 1 ? UnitSystem::English : UnitSystem::SI;
    const bool en = d.english();
    d.printInterval = r.readInteger("PrintInterval");
    if (d.printInterval <= 0)
        r.fail("PrintInterval must be 1 or more, found " + std::to_string(d.printInterval));
    const std::size_t pointCount = readCount(r, "soil point count", kMaxSoilPoints);
    if (pointCount < 2)
        r.fail("the soil profile needs at least one layer (two soil points), found " +
               std::to_string(pointCount) + " point(s)");
    d.closedEnd = readFlag(r, "ClosedEnd");

    r.beginRecord("record 5");
    d.perimeter = readChecked(r, "Perimeter", Field::Perimeter, en);
    d.tipAreaAsRead = readChecked(r, "TipArea", Field::TipArea, en);
    d.outerDiameterAsRead = readChecked(r, "OuterDiameter", Field::OuterDiameter, en);
    // A circular section's diameters are checked as they are read, so that
    // a refusal names the value's own item.
    const bool circular = !(d.perimeter > 1.0E-10f);
    if (circular && !(d.outerDiameterAsRead > 0.0))
        r.fail("OuterDiameter of a circular pile must be greater than 0, found " +
               shownValue(d.outerDiameterAsRead));
    d.innerDiameterAsRead = readChecked(r, "InnerDiameter", Field::InnerDiameter, en);
    if (circular)
        requireInsideDiameter(r, "InnerDiameter", d.innerDiameterAsRead, d.outerDiameterAsRead);
    d.elasticModulus = readChecked(r, "ElasticModulus", Field::ElasticModulus, en);
    d.totalLength = readChecked(r, "TotalLength", Field::TotalLength, en);
    d.stickupLength = readChecked(r, "StickupLength", Field::StickupLength, en);
    d.tipArea = en ? d.tipAreaAsRead / 144.0 : d.tipAreaAsRead;
    d.outerDiameter = d.outerDiameterAsRead;
    d.innerDiameter = d.innerDiameterAsRead;
    if (!circular) {
        d.innerDiameter = 0.0;
        d.outerDiameter = d.perimeter * 1.0 / 3.1416f;
    }
    if (d.stickupLength > d.totalLength)
        r.fail("StickupLength " + shownValue(d.stickupLength) + " is longer than TotalLength " +
               shownValue(d.totalLength));

    r.beginRecord("record 6");
    d.endSectionLength = readChecked(r, "EndSectionLength", Field::EndSectionLength, en);
    d.endSectionInnerDiameter =
        readChecked(r, "EndSectionInnerDiameter", Field::EndSectionInnerDiameter, en);
    d.hasEndSection = d.endSectionLength >= 1.0E-5f;
    if (!d.hasEndSection) {
        d.endSectionInnerDiameter = d.innerDiameter;
        d.endSectionLength = d.totalLength - 1.0E-7f;
    } else if (d.circular()) {
        requireInsideDiameter(r, "EndSectionInnerDiameter", d.endSectionInnerDiameter,
                              d.outerDiameter);
    }

    r.beginRecord("record 7");
    d.zeroFrictionLength = readChecked(r, "ZeroFrictionLength", Field::ZeroFrictionLength, en);
    d.increment = readChecked(r, "Increment", Field::Increment, en);
    d.materialType = r.readCode("MaterialType", 1, 7);
    d.taperAngle = readChecked(r, "TaperAngle", Field::TaperAngle, en);
    if (d.taperAngle > 0.0 && d.tipArea <= 1.0E-4f) {
        // The taper must leave a tip: OD less twice the embedded length times tan ω.
        const double od = d.outerDiameter / (en ? 12.0 : 1000.0);
        const double embedded = d.totalLength - d.stickupLength;
        if (od - 2.0 * embedded * std::tan(d.taperAngle * 0.01745f) <= 0.0)
            r.fail("TaperAngle " + shownValue(d.taperAngle) +
                   " narrows the pile to nothing above its tip");
    }
    d.method = r.readCode("Method", 1, kMethodNumberCount);
    const int methodLine = r.lastValueLine(), methodItem = r.lastValueItem();
    d.reserved = r.readInteger("reserved value");
    d.reducedResistance = readFlag(r, "ReducedResistance");

    r.beginRecord("record 8");
    for (int m = 1; m <= kMethodCount; ++m)
        d.methodSelected[m] = readFlag(r, "MethodSelected " + std::to_string(m));

    r.beginRecord("record 9");
    d.profileBottom = readChecked(r, "profile bottom depth", Field::SoilDepth, en);
    d.constantArea = readChecked(r, "ConstantArea", Field::ConstantArea, en);

    d.points.reserve(pointCount);
    for (std::size_t i = 0; i < pointCount; ++i)
        readSoilPoint(r, d, i);

    r.beginRecord("record 11");
    d.extraTzCurves = readFlag(r, "ExtraTzCurves");
    if (d.extraTzCurves) {
        r.beginRecord("record 11a");
        const std::size_t k = readCount(r, "depth count", kMaxExtraTzDepths);
        d.extraTzDepths.reserve(k);
        for (std::size_t i = 0; i < k; ++i) {
            r.beginRecord("record 11b, depth " + std::to_string(i + 1));
            d.extraTzDepths.push_back(r.readReal("depth"));
        }
    }

    r.beginRecord("record 12");
    d.loadDirectionValue = r.readCode("LoadDirection", 0, 1);
    d.tension = d.loadDirectionValue == 1;
    d.tensionReductionFactor =
        readChecked(r, "TensionReductionFactor", Field::TensionReductionFactor, en);

    r.beginRecord("record 13");
    d.clayDrained = readFlag(r, "ClayDrained");
    d.plugCondition = r.readCode("PlugCondition", 0, 2);

    r.beginRecord("record 14");
    const std::size_t rows = readCount(r, "row count", kMaxAreaRows);
    d.areaOption = r.readCode("AreaOption", 0, 2);
    if (rows > 1) {
        d.areaRows.reserve(rows);
        // Only the area table option uses the rows; its rows are checked.
        const bool used = d.areaOption == 2;
        for (std::size_t i = 0; i < rows; ++i) {
            r.beginRecord("record 14a, row " + std::to_string(i + 1));
            AreaRow row;
            row.distance = r.readReal("distance");
            if (used) {
                require(r, "distance", Field::SectionDistance, row.distance, en);
                if (!d.areaRows.empty() && row.distance < d.areaRows.back().distance)
                    r.fail("distance " + shownValue(row.distance) + " is above the distance " +
                           shownValue(d.areaRows.back().distance) + " of the row before it");
            }
            row.area = used ? readChecked(r, "area", Field::SectionArea, en) : r.readReal("area");
            d.areaRows.push_back(row);
        }
    }
    if (d.areaOption == 2 && d.areaRows.empty())
        r.fail("AreaOption 2 needs a cross-section table of at least two rows");

    r.beginRecord("record 15");
    d.criticalDepthOption = r.readCode("CriticalDepthOption", 0, 2);
    d.criticalDepth = r.readReal("CriticalDepth");
    if (d.criticalDepthOption == 2)
        require(r, "CriticalDepth", Field::CriticalDepth, d.criticalDepth, en);

    readUnifiedRecord(r, d, pointCount / 2);
    if (d.method == kUnified && !d.hasUnifiedRecord)
        throw InputError(fileName, methodLine,
                         "record 7: Method 10 (unified CPT-based) needs the UNIFIED record at the "
                         "end of the file",
                         methodItem);
}

namespace {

// Factors of the desktop program's unit table: ft per m, kips per kN.
constexpr long double kFeetPerMetre = 3.280839895L;
constexpr long double kKipsPerKilonewton = 0.2248089237L;

} // namespace

void readCptFile(std::string_view text, const std::string& fileName, InputData& d) {
    const CptText cpt = parseCptText(text, fileName);
    // Points of the other system than the data file's are converted.
    const bool fileEnglish = cpt.unitFlag == 1;
    const bool en = d.english();
    long double depthFactor = 1.0L, qcFactor = 1.0L;
    const long double psfPerKpa = kKipsPerKilonewton / (kFeetPerMetre * kFeetPerMetre) * 1000.0L;
    if (fileEnglish && !en) {
        depthFactor = 1.0L / kFeetPerMetre;
        qcFactor = 1.0L / psfPerKpa;
    } else if (!fileEnglish && en) {
        depthFactor = kFeetPerMetre;
        qcFactor = psfPerKpa;
    }
    d.cptHasPorePressure = cpt.hasPorePressure;
    d.coneAreaRatio = cpt.coneAreaRatio;
    d.cpt.clear();
    d.cpt.reserve(cpt.points.size());
    for (const CptReading& reading : cpt.points) {
        CptPoint p;
        p.depth = static_cast<double>(reading.depth * depthFactor);
        p.qc = static_cast<double>(reading.qc * qcFactor);
        p.u2 = static_cast<double>(reading.u2 * qcFactor);
        d.cpt.push_back(p);
    }
}

std::string readWholeFile(const std::string& path, std::string_view role) {
    const std::string what = "the " + std::string(role);
    BoundedRead read = readFileBounded(path, kMaxInputFileBytes);
    switch (read.failure) {
    case BoundedRead::Failure::None: return std::move(read.text);
    case BoundedRead::Failure::CannotOpen: throw InputError(path, 0, what + " cannot be opened");
    case BoundedRead::Failure::CannotRead: throw InputError(path, 0, what + " cannot be read");
    case BoundedRead::Failure::NotRegular:
        if (read.kind == "a folder") throw InputError(path, 0, what + " is a folder, not a file");
        throw InputError(path, 0, what + " is " + read.kind + ", not a regular file");
    case BoundedRead::Failure::ForeignLink:
        throw InputError(path, 0, what + " " + describeReadFailure(read, kMaxInputFileBytes));
    case BoundedRead::Failure::TooLarge: break;
    }
    throw InputError(path, 0, what + " is larger than 64 MB (" +
                                  std::to_string(kMaxInputFileBytes) + " bytes)");
}

} // namespace quvex::io
