#include "ags4_reader.hpp"
#include <quvex/quoted_value.hpp>

#include <cmath>
#include <map>
#include <set>

namespace quvex::sitedata {
namespace {

// One row of the file: its line and its fields with the quotes taken off.
struct Row {
    int line = 0;
    std::vector<std::string> fields;
};

struct Group {
    std::string name;
    int line = 0;                       // of the GROUP row
    std::vector<std::string> headings;
    std::vector<std::string> units;
    int unitLine = 0;
    std::vector<Row> data;
};

// Splits one line into its quoted fields: "a","b ""c""","d,e".
std::vector<std::string> splitFields(std::string_view line, int number, const std::string& file) {
    std::vector<std::string> fields;
    std::size_t i = 0;
    while (true) {
        const std::string where = "field " + std::to_string(fields.size() + 1);
        if (i >= line.size() || line[i] != '"')
            throw SiteDataError(file, number, where, "a field must start with a double quote");
        ++i;
        std::string value;
        bool closed = false;
        while (i < line.size()) {
            const char c = line[i++];
            if (c != '"') {
                value += c;
            } else if (i < line.size() && line[i] == '"') {
                value += '"';
                ++i;
            } else {
                closed = true;
                break;
            }
        }
        if (!closed) throw SiteDataError(file, number, where, "the closing double quote is missing");
        fields.push_back(std::move(value));
        if (i == line.size()) return fields;
        if (line[i] != ',')
            throw SiteDataError(file, number, where, "a comma must follow the closing double quote");
        ++i;
    }
}

bool blank(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

class GroupCollector {
public:
    explicit GroupCollector(const std::string& file) : file_(file) {}

    void row(int number, std::vector<std::string> f) {
        const std::string kind = f[0];
        if (kind == "GROUP") return startGroup(number, f);
        if (!current_)
            throw SiteDataError(file_, number, "field 1", quotedValue(kind) + " row outside a group");
        if (kind == "HEADING") {
            if (!current_->headings.empty())
                throw SiteDataError(file_, number, "field 1", "second HEADING row in group " + current_->name);
            if (f.size() < 2) throw SiteDataError(file_, number, "field 2", "the HEADING row names no heading");
            refuseRepeatedHeading(number, f);
            current_->headings.assign(f.begin() + 1, f.end());
            return;
        }
        if (kind != "UNIT" && kind != "TYPE" && kind != "DATA")
            throw SiteDataError(file_, number, "field 1", "unknown row kind " + quotedValue(kind));
        if (current_->headings.empty())
            throw SiteDataError(file_, number, "field 1", kind + " row before the HEADING row of group " + current_->name);
        if (f.size() != current_->headings.size() + 1)
            throw SiteDataError(file_, number, "", "the row has " + std::to_string(f.size()) +
                                " fields, the HEADING row of group " + current_->name + " has " +
                                std::to_string(current_->headings.size() + 1));
        f.erase(f.begin());
        if (kind == "UNIT") {
            current_->units = std::move(f);
            current_->unitLine = number;
        } else if (kind == "DATA" && kept_) {
            current_->data.push_back(Row{number, std::move(f)});
        }
    }
    void endGroup() { current_ = nullptr; }
    std::map<std::string, Group>& groups() { return groups_; }

private:
    // A heading given twice would leave open which column holds its values.
    void refuseRepeatedHeading(int number, const std::vector<std::string>& f) const {
        std::set<std::string> seen;
        for (std::size_t k = 1; k < f.size(); ++k)
            if (!seen.insert(f[k]).second)
                throw SiteDataError(file_, number, "field " + std::to_string(k + 1),
                                    "heading " + f[k] + " appears twice in group " + current_->name);
    }
    void startGroup(int number, const std::vector<std::string>& f) {
        if (f.size() != 2) throw SiteDataError(file_, number, "", "a GROUP row has two fields");
        if (!seen_.insert(f[1]).second)
            throw SiteDataError(file_, number, "field 2", "group " + f[1] + " appears a second time");
        kept_ = f[1] == "LOCA" || f[1] == "SCPG" || f[1] == "SCPT";
        scratch_ = Group{};
        current_ = kept_ ? &groups_[f[1]] : &scratch_;
        current_->name = f[1];
        current_->line = number;
    }

    const std::string& file_;
    std::map<std::string, Group> groups_;
    std::set<std::string> seen_;
    Group scratch_;
    Group* current_ = nullptr;
    bool kept_ = false;
};

std::map<std::string, Group> readGroups(std::string_view text, const std::string& file) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    GroupCollector collector(file);
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (blank(line)) {
            collector.endGroup();
            continue;
        }
        collector.row(number, splitFields(line, number, file));
    }
    return std::move(collector.groups());
}

// Reads the fields of one group's rows by heading name.
class Table {
public:
    Table(const Group& g, const std::string& file) : g_(g), file_(file) {}

    std::size_t column(const std::string& heading) const {
        for (std::size_t k = 0; k < g_.headings.size(); ++k)
            if (g_.headings[k] == heading) return k;
        throw SiteDataError(file_, g_.line, heading, "group " + g_.name + " has no heading " + heading);
    }
    std::optional<std::size_t> optionalColumn(const std::string& heading) const {
        for (std::size_t k = 0; k < g_.headings.size(); ++k)
            if (g_.headings[k] == heading) return k;
        return std::nullopt;
    }
    std::string unit(std::size_t k) const {
        if (g_.units.empty())
            throw SiteDataError(file_, g_.line, g_.headings[k], "group " + g_.name + " has no UNIT row");
        return g_.units[k];
    }
    // The factor of a stress column into kPa, refusing units it does not know.
    double stressFactor(std::size_t k) const {
        const auto f = kpaPerUnit(unit(k));
        if (!f) throw SiteDataError(file_, g_.unitLine, g_.headings[k], "unknown stress unit " + quotedValue(unit(k)));
        return *f;
    }
    double lengthFactor(std::size_t k) const {
        const auto f = metresPerUnit(unit(k));
        if (!f) throw SiteDataError(file_, g_.unitLine, g_.headings[k], "unknown length unit " + quotedValue(unit(k)));
        return *f;
    }
    // The number in a field; nullopt when the field is empty.
    std::optional<double> number(const Row& r, std::size_t k) const {
        const std::string& text = r.fields[k];
        if (text.find_first_not_of(' ') == std::string::npos) return std::nullopt;
        const auto v = parseNumber(text);
        if (!v) throw SiteDataError(file_, r.line, g_.headings[k], quotedValue(text) + " is not a number");
        return v;
    }
    // The number in a field times `factor`, refused when it is out of range.
    std::optional<double> scaled(const Row& r, std::size_t k, double factor) const {
        const auto v = number(r, k);
        if (!v) return std::nullopt;
        if (!(std::fabs(*v * factor) <= kLargestReading))
            throw SiteDataError(file_, r.line, g_.headings[k], quotedValue(r.fields[k]) + " is out of range");
        return *v * factor;
    }

private:
    const Group& g_;
    const std::string& file_;
};

const Group& requireGroup(const std::map<std::string, Group>& groups, const std::string& name,
                          const std::string& file, const std::string& role) {
    const auto it = groups.find(name);
    if (it == groups.end()) throw SiteDataError(file, 0, "", "the file has no " + name + " group (" + role + ")");
    if (it->second.headings.empty())
        throw SiteDataError(file, it->second.line, "", "group " + name + " has no HEADING row");
    return it->second;
}

using Key = std::pair<std::string, std::string>; // location, test

std::map<std::string, double> groundLevels(const std::map<std::string, Group>& groups, const std::string& file) {
    std::map<std::string, double> levels;
    const auto it = groups.find("LOCA");
    if (it == groups.end() || it->second.headings.empty()) return levels;
    const Table t(it->second, file);
    const auto id = t.optionalColumn("LOCA_ID");
    const auto gl = t.optionalColumn("LOCA_GL");
    if (!id || !gl) return levels;
    for (const Row& r : it->second.data)
        if (const auto v = t.number(r, *gl)) levels[r.fields[*id]] = *v;
    return levels;
}

std::vector<Sounding> readTests(const Group& scpg, const std::map<std::string, double>& levels,
                                const std::string& file, std::map<Key, std::size_t>& index) {
    const Table t(scpg, file);
    const std::size_t loc = t.column("LOCA_ID"), tesn = t.column("SCPG_TESN");
    const auto car = t.optionalColumn("SCPG_CAR");
    if (scpg.data.empty()) throw SiteDataError(file, scpg.line, "", "group SCPG lists no cone test");
    std::vector<Sounding> tests;
    for (const Row& r : scpg.data) {
        Sounding s;
        s.location = r.fields[loc];
        s.test = r.fields[tesn];
        if (s.location.empty()) throw SiteDataError(file, r.line, "LOCA_ID", "the location is empty");
        if (car) s.areaRatio = t.number(r, *car);
        if (s.areaRatio && !(*s.areaRatio > 0 && *s.areaRatio <= 1))
            throw SiteDataError(file, r.line, "SCPG_CAR", "the cone area ratio must lie between 0 and 1");
        if (const auto gl = levels.find(s.location); gl != levels.end()) s.groundLevel = gl->second;
        if (!index.emplace(Key{s.location, s.test}, tests.size()).second)
            throw SiteDataError(file, r.line, "SCPG_TESN", "test " + s.name() + " is listed twice");
        tests.push_back(std::move(s));
    }
    return tests;
}

void readReadings(const Group& scpt, std::vector<Sounding>& tests, const std::map<Key, std::size_t>& index,
                  const std::string& file) {
    const Table t(scpt, file);
    const std::size_t loc = t.column("LOCA_ID"), tesn = t.column("SCPG_TESN");
    const std::size_t depth = t.column("SCPT_DPTH"), qc = t.column("SCPT_RES");
    const auto fs = t.optionalColumn("SCPT_FRES"), u2 = t.optionalColumn("SCPT_PWP2"),
               qt = t.optionalColumn("SCPT_QT");
    const double depthFactor = t.lengthFactor(depth), qcFactor = t.stressFactor(qc);
    const double fsFactor = fs ? t.stressFactor(*fs) : 1, u2Factor = u2 ? t.stressFactor(*u2) : 1,
                 qtFactor = qt ? t.stressFactor(*qt) : 1;
    std::vector<std::vector<int>> lines(tests.size());
    for (const Row& r : scpt.data) {
        if (r.fields[loc].empty()) throw SiteDataError(file, r.line, "LOCA_ID", "the location is empty");
        const auto found = index.find(Key{r.fields[loc], r.fields[tesn]});
        if (found == index.end())
            throw SiteDataError(file, r.line, "SCPG_TESN", "test " + r.fields[loc] + "/" + r.fields[tesn] +
                                " is not in the SCPG group");
        Sounding& s = tests[found->second];
        const auto z = t.scaled(r, depth, depthFactor), q = t.scaled(r, qc, qcFactor);
        auto scaled = [&](std::optional<std::size_t> k, double f) {
            return k ? t.scaled(r, *k, f) : std::nullopt;
        };
        const auto fsv = scaled(fs, fsFactor), u2v = scaled(u2, u2Factor), qtv = scaled(qt, qtFactor);
        if (!z || !q) {
            ++s.skipped;
            continue;
        }
        const Reading reading{*z, *q, fsv, u2v, qtv};
        refuseNegative(reading, r.line, file, "SCPT_DPTH", "SCPT_RES");
        s.readings.push_back(reading);
        lines[found->second].push_back(r.line);
    }
    for (std::size_t k = 0; k < tests.size(); ++k) requireIncreasingDepths(tests[k], lines[k], file, "SCPT_DPTH");
}

} // namespace

std::vector<Sounding> readAgs4(std::string_view text, const std::string& fileName) {
    refuseNulBytes(text, fileName);
    const std::map<std::string, Group> groups = readGroups(text, fileName);
    const Group& scpg = requireGroup(groups, "SCPG", fileName, "the cone tests");
    const Group& scpt = requireGroup(groups, "SCPT", fileName, "the cone readings");
    std::map<Key, std::size_t> index;
    std::vector<Sounding> tests = readTests(scpg, groundLevels(groups, fileName), fileName, index);
    readReadings(scpt, tests, index, fileName);
    return tests;
}

} // namespace quvex::sitedata
