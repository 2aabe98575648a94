// Fuzz target: the calculation package's reader of the report's tables on
// arbitrary bytes.
#include "ReportTables.hpp"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "PackageTable.hpp"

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
    return 0;
}
