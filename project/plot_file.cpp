/*
 * Parses the plot data file written by an analysis run into PlotData. Words splits the text into
 * words separated by blanks, counting lines and the items on each line, so that every failure is
 * thrown as an EInOutError naming its place. readAll then reads, in a fixed order, the header
 * counts, one capacity table per method block, the t-z curves, the load distributions and
 * load-settlement curve, and an optional second set of t-z curves. readPlotText turns the thrown
 * error into an Expected error, and readPlotFile first reads the whole file within the size limit.
 */
#include "quvex/project/plot_file.hpp"

#include <charconv>
#include <cmath>

#include <quvex/file_read.hpp>
#include <quvex/format_limits.hpp>

namespace quvex::project {
namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

// Shows at most 40 characters, so a 100-character word prints as its first 40 followed by "...".
std::string quoted(std::string_view word) {
    return "\"" + std::string(word.substr(0, 40)) + (word.size() > 40 ? "...\"" : "\"");
}

// The words of the text in order, each with its line and its place on it.
class Words {
public:
    Words(std::string_view text, const std::string& fileName) : text_(text), file_(fileName) {}

    // Where the next values belong ("row 3 of method block 1"), named in
    // messages after what each value is; empty for values of their own.
    void within(std::string place) { place_ = std::move(place); }

    // The whole number `what`, from `low` to `high`.
    int count(const char* what, int low, int high) {
        // Parsing into long long lets an over-large int reach the range message, not the parse
        // one. The parse must also consume the whole word, so "12x" is refused.
        const std::string_view w = next(what);
        long long v = 0;
        const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
        if (ec != std::errc() || end != w.data() + w.size())
            fail(named(what) + " must be a whole number, found " + quoted(w));
        if (v < low || v > high)
            fail(named(what) + " must be from " + std::to_string(low) + " to " +
                 std::to_string(high) + ", found " + std::string(w));
        return static_cast<int>(v);
    }

    double real(const char* what) {
        const std::string_view w = next(what);
        double v = 0;
        const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
        // from_chars takes no leading '+'; "inf" and "nan" parse but are refused by isfinite.
        if (ec != std::errc() || end != w.data() + w.size() || !std::isfinite(v))
            fail(named(what) + " must be a number, found " + quoted(w));
        return v;
    }

    // Whether a word is left; the line it starts on becomes the current one.
    bool more() {
        // skipBlanks advances line_ past every newline, so after more() line() is the line of the
        // next word, and 0 is never returned while a word remains.
        skipBlanks();
        return pos_ < text_.size();
    }

    int line() const { return line_; }

    // Refuses a word after the last section.
    void noneLeft() {
        if (!more()) return;
        const std::string_view w = next("");
        fail("nothing follows the last section, found " + quoted(w));
    }

    [[noreturn]] void fail(const std::string& message) const {
        // item_ counts the words read so far on the current line, so the error names the word just
        // read.
        throw EInOutError(message, file_, line_, item_);
    }

private:
    void skipBlanks() {
        while (pos_ < text_.size() && (isBlank(text_[pos_]) || text_[pos_] == '\n')) {
            if (text_[pos_] == '\n') {
                // A new line restarts the item count, so the first word on it becomes item 1.
                ++line_;
                item_ = 0;
            }
            ++pos_;
        }
    }

    std::string named(const char* what) const {
        return place_.empty() ? std::string(what) : what + (" of " + place_);
    }

    std::string_view next(const char* what) {
        if (!more()) {
            item_ = 0;
            if (lastWordLine_ == 0) {
                line_ = 0;
                fail("the file holds no results: the run that wrote it stopped");
            }
            line_ = lastWordLine_ + 1;
            fail("the file ends after line " + std::to_string(lastWordLine_) + ", before " +
                 named(what));
        }
        const std::size_t start = pos_;
        // A word runs to the next blank or newline; skipBlanks has already moved past any leading
        // ones.
        while (pos_ < text_.size() && !isBlank(text_[pos_]) && text_[pos_] != '\n')
            ++pos_;
        ++item_;
        lastWordLine_ = line_;
        return text_.substr(start, pos_ - start);
    }

    std::string_view text_;
    // Only a reference is held, so the file name given to the constructor must outlive the Words.
    const std::string& file_;
    std::size_t pos_ = 0;
    int line_ = 1;
    int item_ = 0;
    int lastWordLine_ = 0; // 0: no word read yet
    std::string place_;
};

// Each row is five numbers in a fixed order; rows and blocks are numbered from 1 in messages.
std::vector<PlotCapacityRow> readBlock(Words& w, int block, int rows) {
    std::vector<PlotCapacityRow> out(static_cast<std::size_t>(rows));
    for (int j = 0; j < rows; ++j) {
        w.within("row " + std::to_string(j + 1) + " of method block " + std::to_string(block + 1));
        PlotCapacityRow& r = out[static_cast<std::size_t>(j)];
        r.penetration = w.real("the penetration");
        r.skinFriction = w.real("the skin friction");
        r.tip = w.real("the tip resistance");
        r.ultimate = w.real("the ultimate capacity");
        r.unitSkinFriction = w.real("the unit skin friction");
    }
    return out;
}

// A count line and the curves it counts: a header (number, points, depth) and
// ten points (t, z) each.
std::vector<PlotTzCurve> readTzCurves(Words& w, const char* curves, const std::string& curve,
                                      int most) {
    w.within(curves);
    // A count of 0 gives an empty list and reads no curve headers.
    const int count = w.count("the number", 0, most);
    std::vector<PlotTzCurve> out(static_cast<std::size_t>(count));
    for (int c = 0; c < count; ++c) {
        w.within(curve + " " + std::to_string(c + 1));
        PlotTzCurve& tz = out[static_cast<std::size_t>(c)];
        // A curve's own number is only checked to lie in 1..most; it is not compared with its
        // position.
        tz.number = w.count("the number", 1, most);
        // The point count is read only to check that it equals kTzCurvePoints. The points
        // themselves fill tz.points.
        w.count("the number of points", kTzCurvePoints, kTzCurvePoints);
        tz.depth = w.real("the depth");
        for (PlotTzPoint& p : tz.points) {
            p.t = w.real("a load transfer t");
            p.z = w.real("a movement z");
        }
    }
    return out;
}

void readSettlement(Words& w, PlotData& d) {
    // firstLine records the line where each section starts. It is 0 when the text has ended, and
    // then the next read fails.
    d.firstLine.loadDistribution = w.more() ? w.line() : 0;
    for (int c = 0; c < kTipMovementCases; ++c) {
        w.within("the load distribution " + std::to_string(c + 1));
        std::vector<PlotSegment>& segments = d.loadDistribution[static_cast<std::size_t>(c)];
        // Each of the kTipMovementCases distributions has as many segments as a method block has
        // rows, so rowsPerBlock must already be read.
        segments.resize(static_cast<std::size_t>(d.rowsPerBlock));
        for (PlotSegment& s : segments) {
            s.depth = w.real("a segment depth");
            s.load = w.real("a segment load");
            s.movement = w.real("a segment movement");
        }
    }
    d.firstLine.loadSettlement = w.more() ? w.line() : 0;
    w.within("the load-settlement curve");
    // The load-settlement curve is as long as d.loadSettlement already is; the file gives it no
    // count.
    for (PlotSettlement& s : d.loadSettlement) {
        s.load = w.real("a load");
        s.settlement = w.real("a settlement");
        s.tipLoad = w.real("a tip load");
        s.tipMovement = w.real("a tip movement");
    }
}

PlotData readAll(Words& w) {
    PlotData d;
    // Zero method blocks is allowed, giving no capacity tables.
    const int blocks = w.count("the number of method blocks", 0, format::kMethodCount);
    // Every table has its first row (the ground) and its last (the tip).
    d.rowsPerBlock = w.count("the number of rows of a method block", 1, format::kMaxPlotRows);
    d.unitSystem = w.count("the unit system", 1, 2);
    d.transferMethod = w.count("the method of the unit load transfers", 1, format::kMethodCount);
    for (int b = 0; b < blocks; ++b)
        d.methodBlocks.push_back(readBlock(w, b, d.rowsPerBlock));
    d.firstLine.tzCurves = w.more() ? w.line() : 0;
    d.tzCurves = readTzCurves(w, "t-z curves", "t-z curve", format::kMaxPlotTzCurves);
    readSettlement(w, d);
    // Any word left after the settlement data starts the extra t-z curves. Their own count word
    // decides how many follow.
    if (w.more()) {
        d.hasExtraTzCurves = true;
        d.firstLine.extraTzCurves = w.line();
        d.extraTzCurves =
            readTzCurves(w, "t-z curves at the depths asked for", "t-z curve at a depth asked for",
                         format::kMaxPlotExtraTzCurves);
    }
    // Whatever follows the last section, even after the extra curves, fails here.
    w.noneLeft();
    return d;
}

} // namespace

Expected<PlotData> readPlotText(std::string_view text, const std::string& fileName) {
    Words words(text, fileName);
    try {
        // Every parse failure is thrown by Words::fail and caught here as one error value.
        return readAll(words);
    } catch (const EInOutError& e) {
        return e.error();
    }
}

Expected<PlotData> readPlotFile(const std::string& path) {
    const io::BoundedRead read = io::readFileBounded(path, format::kMaxFileBytes);
    if (read.failure != io::BoundedRead::Failure::None)
        return Error{path, 0, 0,
                     "The plot data file \"" + path + "\" " +
                         io::describeReadFailure(read, format::kMaxFileBytes) + "."};
    return readPlotText(read.text, path);
}

} // namespace quvex::project
