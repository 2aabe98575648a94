#include "quvex/project/text_out.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

#include <quvex/output_file.hpp>

#include "quvex/project/error.hpp"

namespace quvex {

std::string FormatGeneral(long double value, int digits) {
    std::array<char, 80> buf{};
    auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), value,
                                   std::chars_format::general, digits);
    std::string s(buf.data(), ec == std::errc() ? end : buf.data());
    std::size_t e = s.find('e');
    if (e == std::string::npos) return s;
    std::string mantissa = s.substr(0, e);
    std::string exponent = s.substr(e + 1);
    bool negative = !exponent.empty() && exponent[0] == '-';
    if (!exponent.empty() && (exponent[0] == '-' || exponent[0] == '+')) exponent.erase(0, 1);
    exponent.erase(0, std::min(exponent.find_first_not_of('0'), exponent.size() - 1));
    return mantissa + "E" + (negative ? "-" : "") + exponent;
}


std::string FormatExp(double value, int digits, int expDigits) {
    if (!std::isfinite(value)) value = 0.0;
    std::array<char, 64> buf{};
    auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), value,
                                   std::chars_format::scientific, digits - 1);
    std::string s(buf.data(), ec == std::errc() ? end : buf.data());
    const std::size_t e = s.find('e');
    if (e == std::string::npos) return s;
    std::string mantissa = s.substr(0, e);
    char sign = s[e + 1];
    std::string exponent = s.substr(e + 2);
    exponent.erase(0, std::min(exponent.find_first_not_of('0'), exponent.size() - 1));
    if (static_cast<int>(exponent.size()) < expDigits)
        exponent =
            std::string(static_cast<std::size_t>(expDigits) - exponent.size(), '0') + exponent;
    std::string out = mantissa;
    out.push_back('E');
    out.push_back(sign);
    out.append(exponent);
    return out;
}

std::string FormatFixed(double value, int decimals) {
    if (!std::isfinite(value)) value = 0.0;
    std::array<char, 400> buf{};
    auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), value,
                                   std::chars_format::fixed, decimals);
    return std::string(buf.data(), ec == std::errc() ? end : buf.data());
}

// Project files must survive a power cut: flushed, renamed in, the folder
// flushed; a symbolic link is written through and the permission bits kept.
namespace {

io::WriteOptions ProjectFileOptions(const std::vector<std::string>& guarded) {
    io::WriteOptions options;
    options.durability = io::Durability::flushed;
    options.guarded = guarded;
    return options;
}

} // namespace

std::string TAtomicTextFile::Check() const {
    return io::checkReplaceable(path_, ProjectFileOptions(guarded_));
}

void TAtomicTextFile::Commit() const {
    const std::string failure = io::writeFileAtomically(path_, text_, ProjectFileOptions(guarded_));
    if (!failure.empty()) throw EInOutError("Cannot write file \"" + path_ + "\": " + failure, path_);
}

} // namespace quvex
