#include "quvex/cpt_text.hpp"

#include "quvex/format_limits.hpp"
#include "quvex/record_reader.hpp"
#include "quvex/value_checks.hpp"


namespace quvex::io {
namespace {


double readChecked(RecordReader& r, std::string_view name, checks::Field field, bool english) {
    const double v = r.readReal(name);
    if (const auto why = checks::refusal(field, v, english))
        r.fail(std::string(name) + " " + *why + ", found " + checks::shownNumber(v));
    return v;
}

// Files written before pore pressures were kept hold depth and qc only; words
// after the count that are not numbers are ignored, as they always were.
void readColumns(RecordReader& r, CptText& cpt) {
    if (!r.numberFollowsOnLine()) return;
    const int columns = r.readCode("values per point", 2, 3);
    if (!r.numberFollowsOnLine())
        r.fail("the cone area ratio must follow the values per point on this line");
    const double a = r.readReal("cone area ratio");
    if (!(a > 0.0 && a <= 1.0))
        r.fail("cone area ratio must be above 0 and at most 1, found " + shownValue(a));
    cpt.hasPorePressure = columns == 3;
    cpt.coneAreaRatio = a;
}

} // namespace

CptText parseCptText(std::string_view text, const std::string& fileName) {
    using checks::Field;
    RecordReader r(text, fileName);
    CptText cpt;
    r.beginRecord("record 1");
    cpt.unitFlag = r.readCode("unit flag", 1, 2);
    const bool english = cpt.unitFlag == 1;
    const long long count = r.readInteger("CPT point count");
    if (count < 0)
        r.fail("CPT point count must not be negative, found " + std::to_string(count));
    if (count > format::kMaxCptPoints)
        r.fail("CPT point count must be at most " + std::to_string(format::kMaxCptPoints) +
               ", found " + std::to_string(count));
    // Each point starts a line of its own.
    if (static_cast<std::size_t>(count) > r.linesLeft())
        r.fail("CPT point count " + std::to_string(count) + " is more than the " +
               std::to_string(r.linesLeft()) + " lines that follow");
    readColumns(r, cpt);
    cpt.points.reserve(static_cast<std::size_t>(count));
    for (long long i = 0; i < count; ++i) {
        r.beginRecord("CPT point " + std::to_string(i + 1));
        CptReading p;
        p.depth = readChecked(r, "depth", Field::CptDepth, english);
        if (i > 0 && p.depth < cpt.points.back().depth)
            r.fail("depth " + shownValue(p.depth) + " is above the depth " +
                   shownValue(cpt.points.back().depth) + " of the point before it");
        p.qc = readChecked(r, "qc", Field::CptConeResistance, english);
        if (cpt.hasPorePressure) p.u2 = r.readReal("u2");
        cpt.points.push_back(p);
    }
    for (int k = 0; k < 2; ++k) {
        r.beginRecord("record after the points");
        if (r.takeRecordWord("SOUNDING"))
            cpt.soundingName = r.restOfLine();
        else if (r.takeRecordWord("SOURCE"))
            cpt.sourceFile = r.restOfLine();
    }
    return cpt;
}

} // namespace quvex::io
