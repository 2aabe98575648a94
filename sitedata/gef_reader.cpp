#include "gef_reader.hpp"
#include <quvex/quoted_value.hpp>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <map>

namespace quvex::sitedata {
namespace {

std::string trim(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return std::string(s.substr(b, e - b));
}

std::vector<std::string> splitCommas(std::string_view s) {
    std::vector<std::string> parts;
    while (true) {
        const std::size_t comma = s.find(',');
        parts.push_back(trim(s.substr(0, comma)));
        if (comma == std::string_view::npos) return parts;
        s.remove_prefix(comma + 1);
    }
}

struct Column {
    std::string unit;
    int quantity = 0;
    std::optional<double> voidValue;
    int line = 0;
};

struct Header {
    int columnCount = 0;
    std::map<int, Column> columns;      // by 1-based column number
    std::optional<char> columnSeparator; // blanks when absent
    std::optional<char> recordSeparator; // end of line when absent
    std::string testId;
    std::optional<double> groundLevel;
    std::optional<double> areaRatio;
    std::optional<double> preExcavated;
    int dataLine = 0;                    // first line after #EOH=
};

class HeaderReader {
public:
    HeaderReader(const std::string& file) : file_(file) {}

    // `raw` is the text after "=", `v` its comma-separated values.
    void line(int number, const std::string& keyword, const std::string& raw, const std::vector<std::string>& v) {
        number_ = number;
        keyword_ = keyword;
        if (keyword == "COLUMN") h_.columnCount = integer(v, 0, 1, 1000);
        else if (keyword == "COLUMNINFO") columnInfo(v);
        else if (keyword == "COLUMNVOID") column(integer(v, 0, 1, 1000)).voidValue = real(v, 1);
        else if (keyword == "COLUMNSEPARATOR") h_.columnSeparator = separator(raw);
        else if (keyword == "RECORDSEPARATOR") h_.recordSeparator = separator(raw);
        else if (keyword == "TESTID") h_.testId = v.empty() ? "" : v[0];
        else if (keyword == "ZID") h_.groundLevel = real(v, 1);
        else if (keyword == "MEASUREMENTVAR" && !v.empty() && v[0] == "3") areaRatio(v);
        else if (keyword == "MEASUREMENTVAR" && !v.empty() && v[0] == "13") preExcavated(v);
        else if (keyword == "REPORTCODE" || keyword == "PROCEDURECODE") reportCode(v);
    }
    Header& finish() {
        if (h_.columnCount == 0) throw SiteDataError(file_, 0, "#COLUMN", "the header does not give #COLUMN=");
        for (const auto& [n, c] : h_.columns)
            if (n > h_.columnCount)
                throw SiteDataError(file_, c.line, "#COLUMNINFO", "column " + std::to_string(n) +
                                    " is beyond the " + std::to_string(h_.columnCount) + " columns of #COLUMN=");
        return h_;
    }

private:
    [[noreturn]] void fail(const std::string& what) const {
        throw SiteDataError(file_, number_, "#" + keyword_, what);
    }
    double real(const std::vector<std::string>& v, std::size_t k) const {
        if (k >= v.size()) fail("value " + std::to_string(k + 1) + " is missing");
        const auto x = parseNumber(v[k]);
        if (!x) fail(quotedValue(v[k]) + " is not a number");
        return *x;
    }
    int integer(const std::vector<std::string>& v, std::size_t k, int low, int high) const {
        const double x = real(v, k);
        if (x < low || x > high || x != static_cast<int>(x))
            fail(quotedValue(v[k]) + " is not a whole number from " + std::to_string(low) + " to " + std::to_string(high));
        return static_cast<int>(x);
    }
    // One character, which may be a comma.
    char separator(const std::string& raw) const {
        const std::string text = trim(raw);
        if (text.size() != 1) fail("a separator is one character");
        const char c = text[0];
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E')
            fail(quotedValue(text) + " cannot separate numbers");
        return c;
    }
    Column& column(int n) {
        Column& c = h_.columns[n];
        if (c.line == 0) c.line = number_;
        return c;
    }
    void columnInfo(const std::vector<std::string>& v) {
        if (v.size() < 4) fail("four values expected: column, unit, name, quantity number");
        Column& c = column(integer(v, 0, 1, 1000));
        if (c.quantity != 0) fail("column " + v[0] + " is described twice");
        c.unit = v[1];
        c.quantity = integer(v, 3, 1, 1000000);
        c.line = number_;
    }
    // "GEF-CPT-Report" and its versions are cone penetration tests; any other
    // GEF report (a borehole log, a dissipation test) is not.
    void reportCode(const std::vector<std::string>& v) {
        const std::string code = v.empty() ? "" : v[0];
        std::string upper;
        for (const char c : code) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (upper.rfind("GEF-CPT", 0) == 0) return;
        std::string kind = code;
        if (upper.size() > 7 && upper.compare(upper.size() - 7, 7, "-REPORT") == 0) kind.resize(kind.size() - 7);
        fail("this is a " + (kind.empty() ? std::string("GEF") : kind) + " file, not a cone penetration test");
    }
    void preExcavated(const std::vector<std::string>& v) {
        const double d = real(v, 1);
        if (!(d >= 0 && d <= 1000)) fail("the pre-excavated depth must lie between 0 and 1000 m");
        h_.preExcavated = d;
    }
    void areaRatio(const std::vector<std::string>& v) {
        const double a = real(v, 1);
        if (!(a > 0 && a <= 1)) fail("the cone area ratio must lie between 0 and 1");
        h_.areaRatio = a;
    }

    const std::string& file_;
    Header h_;
    int number_ = 0;
    std::string keyword_;
};

Header readHeader(std::string_view& text, int& number, const std::string& file) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    HeaderReader reader(file);
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string line = trim(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++number;
        if (line.empty()) continue;
        const std::size_t eq = line.find('=');
        if (line[0] != '#' || eq == std::string::npos)
            throw SiteDataError(file, number, "", "a header line must look like #KEYWORD= values");
        const std::string keyword = trim(std::string_view(line).substr(1, eq - 1));
        if (keyword == "EOH") {
            Header& h = reader.finish();
            h.dataLine = number + 1;
            return h;
        }
        const std::string raw = line.substr(eq + 1);
        reader.line(number, keyword, raw, splitCommas(raw));
    }
    throw SiteDataError(file, number, "#EOH", "the header does not end with #EOH=");
}

// Column numbers of the quantities used; each quantity in at most one column.
struct Layout {
    std::map<GefQuantity, int> column;
    int depth = 0; // the column depths are read from
    GefQuantity depthQuantity = GefQuantity::PenetrationLength;
};

Layout layout(const Header& h, const std::string& file) {
    Layout l;
    for (const auto& [n, c] : h.columns) {
        const auto q = static_cast<GefQuantity>(c.quantity);
        switch (q) {
        case GefQuantity::PenetrationLength: case GefQuantity::ConeResistance:
        case GefQuantity::SleeveFriction: case GefQuantity::PorePressureU2:
        case GefQuantity::CorrectedDepth: case GefQuantity::CorrectedConeResistance:
            if (!l.column.emplace(q, n).second)
                throw SiteDataError(file, c.line, "#COLUMNINFO", "quantity " + std::to_string(c.quantity) +
                                    " is given by two columns");
            break;
        default:
            break;
        }
    }
    if (!l.column.count(GefQuantity::ConeResistance))
        throw SiteDataError(file, 0, "#COLUMNINFO", "no column of quantity 2 (cone resistance)");
    if (l.column.count(GefQuantity::CorrectedDepth)) l.depthQuantity = GefQuantity::CorrectedDepth;
    else if (!l.column.count(GefQuantity::PenetrationLength))
        throw SiteDataError(file, 0, "#COLUMNINFO", "no column of quantity 1 (penetration length) or 11 (corrected depth)");
    l.depth = l.column[l.depthQuantity];
    return l;
}

// One record's fields, split by the column separator or by blanks.
std::vector<std::string> splitRecord(std::string_view record, const Header& h) {
    std::vector<std::string> fields;
    if (h.columnSeparator) {
        while (true) {
            const std::size_t sep = record.find(*h.columnSeparator);
            fields.push_back(trim(record.substr(0, sep)));
            if (sep == std::string_view::npos) break;
            record.remove_prefix(sep + 1);
        }
        if (fields.size() > 1 && fields.back().empty()) fields.pop_back(); // a closing separator
        return fields;
    }
    std::size_t i = 0;
    while (i < record.size()) {
        while (i < record.size() && std::isspace(static_cast<unsigned char>(record[i]))) ++i;
        std::size_t j = i;
        while (j < record.size() && !std::isspace(static_cast<unsigned char>(record[j]))) ++j;
        if (j > i) fields.emplace_back(record.substr(i, j - i));
        i = j;
    }
    return fields;
}

class DataReader {
public:
    DataReader(const Header& h, const Layout& l, const std::string& file) : h_(h), l_(l), file_(file) {
        for (const auto& [q, n] : l.column) {
            const Column& c = h.columns.at(n);
            const bool length = q == GefQuantity::PenetrationLength || q == GefQuantity::CorrectedDepth;
            const auto f = length ? metresPerUnit(c.unit) : kpaPerUnit(c.unit);
            if (!f)
                throw SiteDataError(file, c.line, "column " + std::to_string(n),
                                    "unknown " + std::string(length ? "length" : "stress") + " unit " + quotedValue(c.unit));
            factor_[n] = *f;
        }
    }

    void record(int number, std::string_view text, Sounding& s, std::vector<int>& lines) {
        const std::vector<std::string> f = splitRecord(text, h_);
        if (f.empty() || (f.size() == 1 && f[0].empty())) return;
        if (static_cast<int>(f.size()) != h_.columnCount)
            throw SiteDataError(file_, number, "", "the row has " + std::to_string(f.size()) +
                                " values, #COLUMN= gives " + std::to_string(h_.columnCount));
        auto value = [&](GefQuantity q) -> std::optional<double> {
            const auto it = l_.column.find(q);
            if (it == l_.column.end()) return std::nullopt;
            const int n = it->second;
            const auto v = parseNumber(f[n - 1]);
            if (!v) throw SiteDataError(file_, number, "column " + std::to_string(n), quotedValue(f[n - 1]) + " is not a number");
            const auto c = h_.columns.find(n);
            if (c != h_.columns.end() && c->second.voidValue && *v == *c->second.voidValue) return std::nullopt;
            if (!(std::fabs(*v * factor_.at(n)) <= kLargestReading))
                throw SiteDataError(file_, number, "column " + std::to_string(n), quotedValue(f[n - 1]) + " is out of range");
            return *v * factor_.at(n);
        };
        const auto depth = value(l_.depthQuantity);
        const auto qc = value(GefQuantity::ConeResistance);
        Reading r{0, 0, value(GefQuantity::SleeveFriction), value(GefQuantity::PorePressureU2),
                  value(GefQuantity::CorrectedConeResistance)};
        if (!depth || !qc) {
            ++s.skipped;
            return;
        }
        r.depth = *depth;
        r.qc = *qc;
        refuseNegative(r, number, file_, "column " + std::to_string(l_.depth),
                       "column " + std::to_string(l_.column.at(GefQuantity::ConeResistance)));
        if (h_.preExcavated && r.depth < *h_.preExcavated) {
            ++s.inExcavation;
            return;
        }
        s.readings.push_back(r);
        lines.push_back(number);
    }

private:
    const Header& h_;
    const Layout& l_;
    const std::string& file_;
    std::map<int, double> factor_;
};

} // namespace

Sounding readGef(std::string_view text, const std::string& fileName) {
    refuseNulBytes(text, fileName);
    int number = 0;
    const Header h = readHeader(text, number, fileName);
    const Layout l = layout(h, fileName);
    Sounding s;
    s.location = h.testId.empty() ? std::filesystem::path(fileName).stem().string() : h.testId;
    s.groundLevel = h.groundLevel;
    s.areaRatio = h.areaRatio;
    s.preExcavated = h.preExcavated;
    DataReader reader(h, l, fileName);
    std::vector<int> lines;
    // Records end at the record separator, or at the end of a line when the
    // header names none or the data never uses the one it names.
    const bool bySeparator = h.recordSeparator && text.find(*h.recordSeparator) != std::string_view::npos;
    const char separator = bySeparator ? *h.recordSeparator : '\n';
    number = h.dataLine;
    int recordStart = number;
    std::string record;
    for (const char c : text) {
        if (c == '\n' || c == separator) {
            if (c != '\n' || !bySeparator) {
                reader.record(recordStart, record, s, lines);
                record.clear();
            } else {
                record += ' ';
            }
            if (c == '\n') ++number;
            if (record.empty() || trim(record).empty()) recordStart = number;
            continue;
        }
        record += c;
    }
    reader.record(recordStart, record, s, lines);
    requireIncreasingDepths(s, lines, fileName, "column " + std::to_string(l.depth));
    return s;
}

} // namespace quvex::sitedata
