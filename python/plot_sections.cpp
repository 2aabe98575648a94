#include "plot_sections.hpp"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string_view>

namespace quvex::python {
namespace {

constexpr int kTzPoints = 10;
constexpr int kTipMovementCases = 9;
constexpr int kSettlementRows = 9;
constexpr int kMaxTzCurves = 1000;
constexpr int kMaxMethods = 9;
constexpr int kMaxRows = 501;

// The plot data text line by line, each line split into numbers.
class Lines {
public:
    explicit Lines(const std::string& text) : text_(text) {}

    bool atEnd() const { return pos_ >= text_.size(); }

    // The numbers of the next line; `expected` of them or the text is refused.
    std::vector<double> next(std::size_t expected) {
        if (atEnd()) fail("the plot data ends early");
        const std::size_t end = std::min(text_.find('\n', pos_), text_.size());
        const std::string_view line(text_.data() + pos_, end - pos_);
        pos_ = end + 1;
        ++number_;
        std::vector<double> values;
        std::size_t i = 0;
        while (i < line.size()) {
            while (i < line.size() && (line[i] == ' ' || line[i] == '\r' || line[i] == '\t'))
                ++i;
            if (i == line.size()) break;
            double v = 0;
            const auto [ptr, ec] = std::from_chars(line.data() + i, line.data() + line.size(), v);
            if (ec != std::errc() || !std::isfinite(v)) fail("a value is not a number");
            i = static_cast<std::size_t>(ptr - line.data());
            values.push_back(v);
        }
        if (values.size() != expected)
            fail(std::to_string(expected) + " values expected, found " +
                 std::to_string(values.size()));
        return values;
    }

    // Passes over `count` lines without reading their numbers.
    void skip(long count) {
        for (long i = 0; i < count; ++i) {
            if (atEnd()) fail("the plot data ends early");
            pos_ = std::min(text_.find('\n', pos_), text_.size()) + 1;
            ++number_;
        }
    }

    // Lines left before the first line of `words` numbers.
    std::size_t countUntil(std::size_t words) const {
        std::size_t count = 0, pos = pos_;
        while (pos < text_.size()) {
            const std::size_t end = std::min(text_.find('\n', pos), text_.size());
            std::size_t n = 0;
            bool inWord = false;
            for (std::size_t i = pos; i < end; ++i) {
                const bool blank = text_[i] == ' ' || text_[i] == '\r' || text_[i] == '\t';
                if (!blank && !inWord) ++n;
                inWord = !blank;
            }
            if (n == words) return count;
            ++count;
            pos = end + 1;
        }
        return count;
    }

    // A count or code: a whole number from `low` to `high`.
    int whole(double v, int low, int high, const char* what) const {
        if (v != std::floor(v) || v < low || v > high)
            fail(std::string(what) + " must be a whole number from " + std::to_string(low) +
                 " to " + std::to_string(high));
        return static_cast<int>(v);
    }

    [[noreturn]] void fail(const std::string& what) const {
        throw std::runtime_error("plot data, line " + std::to_string(number_) + ": " + what);
    }

private:
    const std::string& text_;
    std::size_t pos_ = 0;
    int number_ = 0;
};

std::vector<TzPoint> readTzCurves(Lines& lines) {
    std::vector<TzPoint> points;
    const int count = lines.whole(lines.next(1)[0], 0, kMaxTzCurves, "the number of t-z curves");
    for (int c = 0; c < count; ++c) {
        const double depth = lines.next(3)[2];
        for (int j = 0; j < kTzPoints; ++j) {
            const std::vector<double> p = lines.next(2);
            points.push_back({c + 1, depth, p[1], p[0]});
        }
    }
    return points;
}

} // namespace

PlotSections readPlotSections(const std::string& plotText) {
    Lines lines(plotText);
    PlotSections s;
    // The header counts the method blocks and their rows.
    const std::vector<double> header = lines.next(4);
    const int methods = lines.whole(header[0], 0, kMaxMethods, "the number of methods");
    const int rows = lines.whole(header[1], 0, kMaxRows, "the number of rows");
    lines.skip(static_cast<long>(methods) * rows); // the capacities come with the run
    s.tzCurves = readTzCurves(lines);
    // The load distribution: nine groups of one line per segment, up to the
    // first load-settlement line.
    const std::size_t distribution = lines.countUntil(4);
    if (distribution % kTipMovementCases != 0) lines.fail("the load distribution is incomplete");
    const std::size_t segments = distribution / kTipMovementCases;
    for (int c = 0; c < kTipMovementCases; ++c)
        for (std::size_t j = 0; j < segments; ++j) {
            const std::vector<double> p = lines.next(3);
            s.loadDistribution.push_back({c + 1, p[0], p[1], p[2]});
        }
    for (int j = 0; j < kSettlementRows; ++j) {
        const std::vector<double> p = lines.next(4);
        s.loadSettlement.push_back({p[0], p[1], p[2], p[3]});
    }
    if (!lines.atEnd()) s.extraTzCurves = readTzCurves(lines);
    return s;
}

} // namespace quvex::python
