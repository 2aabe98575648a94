#include "CptCompanion.hpp"

#include <charconv>
#include <cmath>

namespace quvex {
namespace {

// The next blank-separated word of the text, empty at its end.
std::string_view NextWord(std::string_view text, std::size_t& at) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (at < text.size() && blank(text[at])) ++at;
    const std::size_t start = at;
    while (at < text.size() && !blank(text[at])) ++at;
    return text.substr(start, at - start);
}

bool Number(std::string_view word, double& value) {
    if (!word.empty() && word.front() == '+') word.remove_prefix(1);
    const auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    return !word.empty() && ec == std::errc() && ptr == word.data() + word.size() &&
           std::isfinite(value);
}

} // namespace

TCptCompanion ReadCptCompanion(std::string_view text, const std::string& fileName) {
    TCptCompanion out;
    std::size_t at = 0;
    double flag = 0, count = 0;
    if (!Number(NextWord(text, at), flag) || (flag != 1 && flag != 2) ||
        !Number(NextWord(text, at), count) || count < 0 || count > kMaxCompanionPoints ||
        count != std::floor(count)) {
        out.Error = fileName + ": the first line must hold the unit flag (1 or 2) and the number "
                               "of points";
        return out;
    }
    out.UnitSystem = static_cast<int>(flag);
    for (int i = 0; i < static_cast<int>(count); ++i) {
        double depth = 0, qc = 0;
        if (!Number(NextWord(text, at), depth) || !Number(NextWord(text, at), qc)) {
            out.Error = fileName + ": point " + std::to_string(i + 1) + " of " +
                        std::to_string(static_cast<int>(count)) + " is missing or not a number";
            out.Points.clear();
            return out;
        }
        out.Points.emplace_back(depth, qc);
    }
    out.Ok = true;
    return out;
}

} // namespace quvex
