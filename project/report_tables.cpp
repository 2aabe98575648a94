#include "quvex/project/report_tables.hpp"

#include <array>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "quvex/project/printed_table.hpp"

namespace quvex::package {
namespace {

struct TTitle {
    const char* Text;
    int Method;
};
// The titles of the report's method tables, in report order.
// Reports written before the NGI title was corrected carry its old spelling.
constexpr std::array<TTitle, 11> kTitles{{
    {"GENERAL METHOD", 5},
    {"FED. HWY. METHOD", 1},
    {"ARMY CORPS METHOD", 2},
    {"LAMBDA 2 METHOD", 3},
    {"API RP-2A (1994)", 4},
    {"NORWEGIAN GEOTECHNICAL INSTITUTE (NGI) METHOD", 6},
    {"NORWEIGIAN GEOTECHNICAL INSTITUTE (NGI) METHOD", 6},
    {"IMPERIAL COLLEGE (MTD) METHOD", 7},
    {"FUGRO 2004 (FUGRO) METHOD", 8},
    {"UNIV. OF WESTERN AUSTRALIA (UWA) METHOD", 9},
    {"UNIFIED CPT-BASED METHOD (2022)", 10},
}};

// Paragraphs outside the results that the engine writes as messages.
constexpr std::array<const char*, 5> kMessageMarks{
    "WARNING", "ERROR", "DOES NOT PROCEED", "NUMBERS OF SEGMENT", "* MAXIMUM UNIT FRICTION"};

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        if (end == text.size() && start == end && start > 0) break; // after the last line end
        std::string line(text.substr(start, end - start));
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

bool Blank(const std::string& line) { return Trimmed(line).empty(); }

// "*  FED. HWY. METHOD  *" gives "FED. HWY. METHOD"; an empty text otherwise.
std::string BoxText(const std::string& line) {
    const std::string t = Trimmed(line);
    if (t.size() < 3 || t.front() != '*' || t.back() != '*') return {};
    return Trimmed(t.substr(1, t.size() - 2));
}

bool StarRow(const std::string& line) {
    const std::string t = Trimmed(line);
    return !t.empty() && t.find_first_not_of('*') == std::string::npos;
}

// A fixed field of the line; the whole field must be a finite number or the
// engine's overflow stars.
bool Field(const std::string& line, std::size_t at, std::size_t width, std::string& out) {
    if (line.size() < at + width) return false;
    out = Trimmed(line.substr(at, width));
    if (out.empty()) return false;
    if (out.find_first_not_of('*') == std::string::npos) return true;
    return TCell::Printed(out).Value.has_value();
}

// A table row: 11X, F7.2, 6X, F8.1, 6X, F8.1, "*" or blank, 3X, F9.1.
bool ReadRow(const std::string& line, TReportRow& row) {
    if (line.size() > 59 && !Blank(line.substr(59))) return false;
    if (!Blank(line.substr(0, std::min<std::size_t>(11, line.size())))) return false;
    if (!Field(line, 11, 7, row.Penetration) || !Field(line, 18, 14, row.SkinFriction) ||
        !Field(line, 32, 14, row.Tip) || !Field(line, 47, 12, row.Ultimate))
        return false;
    if (line[46] != '*' && line[46] != ' ') return false;
    row.Plugged = line[46] == '*';
    return true;
}

// Reports written before every table ended at the pile tip carry, under the
// LAMBDA 2 table whose rows stop short of it, one unlabelled line with the tip
// increment of the FHWA, USACE and revised Lambda methods: 5X, F6.1, then per
// method F7.1 friction, F7.1 and "*" or F8.1 tip, F8.1 ultimate.
bool ReadOnshoreTipLine(const std::string& line, std::array<TReportRow, 3>& rows) {
    constexpr std::size_t kGroup = 23, kFirst = 11;
    if (line.size() < kFirst + 3 * kGroup || !Blank(line.substr(0, 5)) ||
        (line.size() > kFirst + 3 * kGroup && !Blank(line.substr(kFirst + 3 * kGroup))))
        return false;
    std::string penetration;
    if (!Field(line, 5, 6, penetration)) return false;
    for (std::size_t g = 0; g < 3; ++g) {
        const std::size_t at = kFirst + g * kGroup;
        TReportRow& row = rows[g];
        row.Penetration = penetration;
        row.Plugged = line[at + 14] == '*';
        if (!Field(line, at, 7, row.SkinFriction) ||
            !Field(line, at + 7, row.Plugged ? 7 : 8, row.Tip) ||
            !Field(line, at + 15, 8, row.Ultimate))
            return false;
    }
    return true;
}

class TReader {
public:
    TReader(std::vector<std::string> lines, const std::string& fileName)
        : lines_(std::move(lines)), file_(fileName) {}

    TReportRead Read() {
        TReportRead out;
        std::size_t results = lines_.size();
        for (std::size_t i = 0; i < lines_.size(); ++i)
            if (BoxText(lines_[i]) == "COMPUTATION RESULT") {
                results = i + 2;
                break;
            }
        OutsideMessages(0, std::min(results, lines_.size()));
        EchoedArea(std::min(results, lines_.size()), out.Content.Area);
        EchoedSoil(std::min(results, lines_.size()), out.Content.Soil);
        if (results >= lines_.size()) {
            out.Error = file_ + ": no computation results in the report";
            out.Content.Messages = messages_;
            return out;
        }
        std::size_t i = results;
        while (i < lines_.size()) {
            const std::string box = BoxText(lines_[i]);
            if (box.rfind("COMPUTE LOAD-DISTRIBUTION", 0) == 0) break;
            if (const int method = MethodOfReportTitle(box); method != 0) {
                if (!ReadMethod(i, method, out)) return out;
                continue;
            }
            CollectParagraph(i, false);
        }
        if (i >= lines_.size()) {
            // A report cut short at a line end would otherwise pass for whole.
            out.Error = file_ + ": the report ends before its load-settlement section";
            return out;
        }
        OutsideMessages(i, lines_.size());
        out.Ok = true;
        out.Content.Methods = std::move(methods_);
        out.Content.Messages = std::move(messages_);
        return out;
    }

private:
    std::string At(std::size_t i) const {
        if (i >= lines_.size()) return file_ + ", at its end: ";
        return file_ + ", line " + std::to_string(i + 1) + ": ";
    }

    // The box title at `i`; its star row, the two heading lines, the units
    // line and the rows follow.  Leaves `i` after the table.
    bool ReadMethod(std::size_t& i, int method, TReportRead& out) {
        TReportMethod m;
        m.Method = method;
        m.Title = BoxText(lines_[i]);
        std::size_t k = i + 1;
        if (k < lines_.size() && StarRow(lines_[k])) ++k;
        while (k < lines_.size() && Blank(lines_[k])) ++k;
        if (k + 2 >= lines_.size() || lines_[k + 1].find("PENETRATION") == std::string::npos) {
            out.Error = At(k) + "the " + m.Title + " table has no column headings";
            return false;
        }
        m.SelfWeight = lines_[k].find("SELF") != std::string::npos;
        std::istringstream units(lines_[k + 2]);
        units >> m.LengthUnit >> m.ForceUnit;
        k += 3;
        TReportRow row;
        while (k < lines_.size() && ReadRow(lines_[k], row)) {
            m.Rows.push_back(row);
            ++k;
        }
        if (m.Rows.empty()) {
            out.Error = At(k) + "the " + m.Title + " table has no rows";
            return false;
        }
        std::array<TReportRow, 3> tipRows;
        if (method == 3 && k < lines_.size() && ReadOnshoreTipLine(lines_[k], tipRows)) {
            m.Rows.push_back(tipRows[2]);
            for (TReportMethod& earlier : methods_)
                if (earlier.Method == 1 || earlier.Method == 2)
                    earlier.Rows.push_back(tipRows[static_cast<std::size_t>(earlier.Method - 1)]);
            ++k;
        }
        // A table ends at a blank line; anything else is a damaged row.
        if (k < lines_.size() && !Blank(lines_[k])) {
            out.Error = At(k) + "a row of the " + m.Title + " table cannot be read";
            return false;
        }
        methods_.push_back(std::move(m));
        i = k;
        return true;
    }

    // The paragraph at `i` (lines up to the next blank line) as one message,
    // unless it is a box or a page mark; with `marked`, only when it holds a
    // message mark.  Leaves `i` after the paragraph.
    void CollectParagraph(std::size_t& i, bool marked) {
        if (Blank(lines_[i]) || StarRow(lines_[i]) || !BoxText(lines_[i]).empty() ||
            Trimmed(lines_[i]) == "1") {
            ++i;
            return;
        }
        std::string text;
        bool hasMark = false;
        for (; i < lines_.size() && !Blank(lines_[i]) && !StarRow(lines_[i]); ++i) {
            const std::string t = Trimmed(lines_[i]);
            for (const char* mark : kMessageMarks)
                if (t.find(mark) != std::string::npos) hasMark = true;
            text += (text.empty() ? "" : "\n") + t;
        }
        if (!marked || hasMark) messages_.push_back(text);
    }

    // The input echo's cross-section area: "- CROSS SECTION AREA        ="
    // with F10.2 and its unit, or "- CROSS SECTION AREA ALONG DEPTH" with a
    // heading line and rows of 10X, F10.2, 10X, F10.2 up to a blank line.
    void EchoedArea(std::size_t to, TReportArea& area) const {
        for (std::size_t i = 0; i < to; ++i) {
            const std::string t = Trimmed(lines_[i]);
            if (t.rfind("- CROSS SECTION AREA ALONG DEPTH", 0) == 0) {
                AreaTable(i + 1, to, area);
                return;
            }
            if (t.rfind("- CROSS SECTION AREA", 0) != 0) continue;
            const std::size_t eq = t.find('=');
            if (eq == std::string::npos) return;
            std::istringstream fields(t.substr(eq + 1));
            std::string value, unit;
            fields >> value >> unit;
            if (TCell::Printed(value).Value.has_value()) area = {value, unit, "", {}};
            return;
        }
    }

    void AreaTable(std::size_t i, std::size_t to, TReportArea& area) const {
        if (i >= to) return;
        // " DEPTH, FT.           AREA, IN2"
        std::string heading = lines_[i];
        for (char& c : heading)
            if (c == ',') c = ' ';
        std::istringstream words(heading);
        std::string depthWord, areaWord;
        words >> depthWord >> area.DepthUnit >> areaWord >> area.Unit;
        for (++i; i < to && !Blank(lines_[i]); ++i) {
            std::istringstream fields(lines_[i]);
            std::string depth, value, rest;
            if (!(fields >> depth >> value) || (fields >> rest) ||
                !TCell::Printed(depth).Value || !TCell::Printed(value).Value)
                break;
            area.Rows.emplace_back(depth, value);
        }
    }

    // The line at or after `from` (before `to`) holding `text`; `to` when none.
    std::size_t Find(const char* text, std::size_t from, std::size_t to) const {
        for (std::size_t i = from; i < to; ++i)
            if (lines_[i].find(text) != std::string::npos) return i;
        return to;
    }

    // The units line after the heading line at `heading` and the rows up to
    // a blank line, each split into its fields; false unless every row has
    // `fields` fields.
    bool EchoTable(std::size_t heading, std::size_t to, std::size_t fields, std::vector<std::string>& units,
                   std::vector<std::vector<std::string>>& rows) const {
        if (heading + 1 >= to) return false;
        units = Words(lines_[heading + 1]);
        for (std::size_t i = heading + 2; i < to && !Blank(lines_[i]); ++i) {
            rows.push_back(Words(lines_[i]));
            if (rows.back().size() != fields) return false;
        }
        return !rows.empty();
    }

    static std::vector<std::string> Words(const std::string& line) {
        std::istringstream in(line);
        std::vector<std::string> words;
        for (std::string w; in >> w;) words.push_back(w);
        return words;
    }

    // The soil tables of the input echo, after "SOIL INFORMATION":
    // depth, type, Ko, unit weight, friction angle, Nq; the maxima (a "*"
    // after one that got no limit), Su, B4, B5, the user's unit values; the
    // LRFD factors; PI, B5 and qc.  All four list the same points.
    void EchoedSoil(std::size_t to, TReportSoil& soil) const {
        const std::size_t start = Find("SOIL INFORMATION", 0, to);
        const std::size_t a = Find(" DEPTH    TYPE    PRESSURE", start, to);
        const std::size_t b = Find("FRICTION  BEARING   STRENGTH", a, to);
        const std::size_t c = Find(" DEPTH    FRICTION     BEARING", b, to);
        const std::size_t d = Find(" DEPTH     PI      RATIO     CPT", c, to);
        std::vector<std::string> ua, ub, uc, ud;
        std::vector<std::vector<std::string>> ra, rb, rc, rd;
        if (!EchoTable(a, to, 6, ua, ra) || !EchoTable(b, to, 7, ub, rb) || !EchoTable(c, to, 3, uc, rc) ||
            !EchoTable(d, to, 4, ud, rd) || ua.size() != 2 || ub.empty())
            return;
        if (rb.size() != ra.size() || rc.size() != ra.size() || rd.size() != ra.size()) return;
        soil.LengthUnit = ua[0];
        soil.WeightUnit = ua[1];
        soil.StressUnit = ub[0];
        for (std::size_t i = 0; i < ra.size(); ++i) {
            const auto& x = ra[i];
            const auto& y = rb[i];
            soil.Points.push_back({x[0], x[1], x[2], x[3], x[4], x[5], y[0], y[1], y[2], y[3], y[4], y[5], y[6],
                                   rc[i][1], rc[i][2], rd[i][1]});
            soil.Qc.push_back(rd[i][3]);
        }
    }

    void OutsideMessages(std::size_t from, std::size_t to) {
        std::size_t i = from;
        while (i < to) CollectParagraph(i, true);
    }

    std::vector<std::string> lines_;
    std::string file_;
    std::vector<TReportMethod> methods_;
    std::vector<std::string> messages_;
};

} // namespace

int MethodOfReportTitle(const std::string& title) {
    for (const TTitle& t : kTitles)
        if (title == t.Text) return t.Method;
    return 0;
}

TReportRead ReadReport(std::string_view text, const std::string& fileName) {
    TReportRead read = TReader(SplitLines(text), fileName).Read();
    if (!read.Ok) return read;
    read.Content.QwCurve = readReportQwCurve(text);
    if (!read.Content.QwCurve.error.empty()) {
        read.Ok = false;
        read.Error = fileName + ", " + read.Content.QwCurve.error;
    }
    return read;
}

} // namespace quvex::package
