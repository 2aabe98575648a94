#include <quvex/report_curves.hpp>

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace quvex {
namespace {

constexpr std::string_view kHeading = "        TIP   LOAD        TIP MOVEMENT";
constexpr int kPoints = 10; // the engine prints ten points

std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

bool Number(const std::string& text, double& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(value);
}

bool Blank(std::string_view line) {
    return line.find_first_not_of(' ') == std::string_view::npos;
}

} // namespace

QwCurveRead readReportQwCurve(std::string_view report) {
    QwCurveRead out;
    const std::vector<std::string_view> lines = Lines(report);
    std::size_t i = 0;
    while (i < lines.size() && lines[i].substr(0, kHeading.size()) != kHeading) ++i;
    if (i >= lines.size()) return out;
    out.found = true;
    auto fail = [&out](std::size_t line, const std::string& what) {
        out.error = "line " + std::to_string(line + 1) + ": " + what;
        out.points.clear();
        return out;
    };
    if (i + 1 >= lines.size()) return fail(i + 1, "the Q-w curve has no units line");
    std::istringstream units{std::string(lines[i + 1])};
    units >> out.loadUnit >> out.movementUnit;
    std::size_t k = i + 2;
    while (k < lines.size() && Blank(lines[k])) ++k;
    for (int n = 0; n < kPoints; ++n, ++k) {
        if (k >= lines.size() || Blank(lines[k]))
            return fail(k, "the Q-w curve ends after " + std::to_string(n) + " of its " +
                               std::to_string(kPoints) + " points");
        std::istringstream fields{std::string(lines[k])};
        QwPoint p;
        std::string rest;
        if (!(fields >> p.loadText >> p.movementText) || (fields >> rest) ||
            !Number(p.loadText, p.load) || !Number(p.movementText, p.movement))
            return fail(k, "a point of the Q-w curve cannot be read");
        out.points.push_back(std::move(p));
    }
    return out;
}

} // namespace quvex
