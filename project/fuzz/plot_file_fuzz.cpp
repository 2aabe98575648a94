// Fuzz target: reading a plot data file of arbitrary bytes. It is refused
// with an error naming a line within the text, or read with every count
// within the engine's bounds and every section of its stated size.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <quvex/format_limits.hpp>
#include <quvex/project/plot_file.hpp>

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

void checkRead(const quvex::project::PlotData& d) {
    namespace format = quvex::format;
    check(d.methodBlocks.size() <= static_cast<std::size_t>(format::kMethodCount));
    check(d.rowsPerBlock >= 1 && d.rowsPerBlock <= format::kMaxPlotRows);
    for (const auto& block : d.methodBlocks)
        check(block.size() == static_cast<std::size_t>(d.rowsPerBlock));
    check(d.tzCurves.size() <= static_cast<std::size_t>(format::kMaxPlotTzCurves));
    check(d.extraTzCurves.size() <= static_cast<std::size_t>(format::kMaxPlotExtraTzCurves));
    check(d.hasExtraTzCurves || d.extraTzCurves.empty());
    for (const auto& segments : d.loadDistribution)
        check(segments.size() == static_cast<std::size_t>(d.rowsPerBlock));
    for (const auto& s : d.loadSettlement)
        check(std::isfinite(s.load + s.settlement + s.tipLoad + s.tipMovement));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    const quvex::Expected<quvex::project::PlotData> read =
        quvex::project::readPlotText(text, "fuzz.qx6p");
    if (read) {
        checkRead(*read);
    } else {
        const long lines = std::count(text.begin(), text.end(), '\n') + 1;
        check(read.error().file == "fuzz.qx6p" && read.error().line >= 0 &&
              read.error().line <= lines + 1 && !read.error().message.empty());
    }
    return 0;
}
