// Fuzz target: the calculation package's reader of the report's tables, its
// echoed area and its Q-w curve on arbitrary bytes.
#include <quvex/project/report_tables.hpp>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <quvex/project/printed_table.hpp>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    const quvex::package::TReportRead read = quvex::package::ReadReport(text, "fuzz.qx6o");
    for (const auto& method : read.Content.Methods)
        for (const auto& row : method.Rows)
            for (const std::string* field : {&row.Penetration, &row.SkinFriction, &row.Tip, &row.Ultimate}) {
                // Every number handed on is finite.
                const auto cell = quvex::package::TCell::Printed(*field);
                if (cell.Value && !std::isfinite(*cell.Value)) std::abort();
            }
    if (read.Ok && read.Content.Methods.empty() && !read.Error.empty()) std::abort();
    // The Q-w curve: all ten points finite, or none and an error.
    const auto& qw = read.Content.QwCurve;
    if (!qw.error.empty() && (read.Ok || !qw.points.empty())) std::abort();
    for (const auto& p : qw.points)
        if (!std::isfinite(p.load) || !std::isfinite(p.movement)) std::abort();
    if (!qw.points.empty() && qw.points.size() != 10) std::abort();
    // The echoed area: printed numbers only.
    const auto& area = read.Content.Area;
    if (!area.Value.empty() && !quvex::package::TCell::Printed(area.Value).Value) std::abort();
    for (const auto& [depth, value] : area.Rows)
        if (!quvex::package::TCell::Printed(depth).Value || !quvex::package::TCell::Printed(value).Value)
            std::abort();
    return 0;
}
