#include "capacity_report.hpp"

namespace quvex::io {
namespace {

struct Heading {
    int indent;
    int stars;
    std::string_view title;
};

constexpr Heading kHeadings[] = {
    {29, 18, "* GENERAL METHOD *"},
    {28, 22, "*  FED. HWY. METHOD  *"},
    {28, 22, "* ARMY CORPS METHOD  *"},
    {28, 22, "*  LAMBDA 2 METHOD   *"},
    {28, 22, "*  API RP-2A (1994)  *"},
    {10, 52, "*  NORWEGIAN GEOTECHNICAL INSTITUTE (NGI) METHOD   *"},
    {20, 35, "*  IMPERIAL COLLEGE (MTD) METHOD  *"},
    {20, 35, "*    FUGRO 2004 (FUGRO) METHOD    *"},
    {13, 45, "*  UNIV. OF WESTERN AUSTRALIA (UWA) METHOD  *"},
    {20, 37, "*  UNIFIED CPT-BASED METHOD (2022)  *"},
};

double valueAt(const std::vector<double>* column, int point) {
    if (!column || point >= static_cast<int>(column->size())) return 0.0;
    return (*column)[static_cast<std::size_t>(point)];
}

bool pluggedAt(const CapacityColumns& c, int point) {
    return c.plug && point < static_cast<int>(c.plug->size()) &&
           (*c.plug)[static_cast<std::size_t>(point)] == 2;
}

} // namespace

std::vector<int> printedIncrements(int n, long long p, bool withLast) {
    std::vector<int> rows;
    for (long long k = 1; k <= n; k += p)
        rows.push_back(static_cast<int>(k));
    if (withLast && !rows.empty() && rows.back() != n) rows.push_back(n);
    return rows;
}

int plotRowsPerBlock(int n, long long p) {
    return static_cast<int>(printedIncrements(n, p, true).size());
}

void writePlotHeader(TextOut& plot, int blocks, int rows, int unitSystem, int method) {
    plot.line(Line()
                  .t(" ")
                  .t(std::to_string(blocks))
                  .t(" ")
                  .t(std::to_string(rows))
                  .t(" ")
                  .t(std::to_string(unitSystem))
                  .t(" ")
                  .t(std::to_string(method)));
}

namespace {

void writeTableHeading(TextOut& out, ReportMethod m, const TableLayout& layout,
                       const UnitLabels& u) {
    const Heading& h = kHeadings[static_cast<int>(m)];
    out.empty(3);
    out.line(Line().x(h.indent).rep('*', h.stars));
    out.line(Line().x(h.indent).t(h.title));
    out.line(Line().x(h.indent).rep('*', h.stars));
    out.empty();
    if (layout.tension && m != ReportMethod::General) {
        out.line(Line().x(10).t("   PILE       TOTAL SKIN       SELF      ULTIMATE"));
        out.line(Line().x(10).t("PENETRATION   FRICTION        WEIGHT     CAPACITY"));
    } else {
        out.line(Line().x(10).t("   PILE       TOTAL SKIN       END       ULTIMATE"));
        out.line(Line().x(10).t("PENETRATION   FRICTION       BEARING     CAPACITY"));
    }
    out.line(
        Line().x(10).x(4).a(u.len, 3).x(10).a(u.force, 3).x(11).a(u.force, 3).x(10).a(u.force, 3));
}

// Columns of a plot data row: penetration F7.2, skin friction F8.1, end
// bearing F8.1, ultimate capacity F9.1 and unit skin friction F9.3, each after
// two blanks. A report row shows the first four as they stand here.
struct PlotField {
    std::size_t at, width;
};
constexpr PlotField kPenetration{2, 7}, kFriction{11, 8}, kTip{21, 8}, kUltimate{31, 9};

std::string_view field(std::string_view row, PlotField f) {
    return row.substr(f.at, f.width);
}

} // namespace

void writeCapacityRows(TextOut& report, TextOut& plot, ReportMethod m, bool table,
                       const CapacityColumns& c, const TableLayout& layout, const UnitLabels& u) {
    if (table) writeTableHeading(report, m, layout, u);
    // Every table ends with the pile tip, on the print interval or not.
    const std::vector<int> rows =
        printedIncrements(layout.incrementCount, layout.printInterval, true);
    const bool marks = m != ReportMethod::General;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int point = rows[i] - 1;
        Line row;
        row.x(2)
            .f(point * layout.increment, 7, 2)
            .x(2)
            .f(valueAt(c.friction, point), 8, 1)
            .x(2)
            .f(valueAt(c.tip, point), 8, 1)
            .x(2)
            .f(valueAt(c.ultimate, point), 9, 1)
            .x(2)
            .f(valueAt(c.unitFriction, point), 9, 3);
        plot.line(row);
        if (!table) continue;
        const std::string_view v = row.view();
        report.line(Line()
                        .x(11)
                        .t(field(v, kPenetration))
                        .x(6)
                        .t(field(v, kFriction))
                        .x(6)
                        .t(field(v, kTip))
                        .t(marks && pluggedAt(c, point) ? "*   " : "    ")
                        .t(field(v, kUltimate)));
    }
}

} // namespace quvex::io
