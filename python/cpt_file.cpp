#include "cpt_file.hpp"

#include "errors.hpp"

#include <charconv>
#include <cmath>
#include <string_view>

namespace quvex::python {
namespace {

// Free-format records: each starts on a new line and takes its values from
// as many lines as it needs.
class Records {
public:
    Records(const std::string& text, const std::string& file) : text_(text), file_(file) {}

    // Starts the next record on the next line.
    void nextRecord() {
        if (started_) skipLine();
        started_ = true;
    }

    int integer(const char* what) {
        const std::string_view word = next(what);
        int v = 0;
        const auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
        if (ec != std::errc() || ptr != word.data() + word.size())
            fail(std::string(what) + ": a whole number was expected, found \"" +
                 std::string(word.substr(0, 40)) + "\"");
        return v;
    }

    double real(const char* what) {
        std::string_view word = next(what);
        if (!word.empty() && word.front() == '+') word.remove_prefix(1);
        double v = 0;
        const auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
        if (ec != std::errc() || ptr != word.data() + word.size() || !std::isfinite(v))
            fail(std::string(what) + ": a number was expected, found \"" +
                 std::string(word.substr(0, 40)) + "\"");
        return v;
    }

    int line() const { return line_; }

    [[noreturn]] void fail(const std::string& what) const {
        throw BadValue(file_ + ", line " + std::to_string(line_) + ": " + what);
    }

private:
    static bool separator(char c) {
        return c == ' ' || c == '\t' || c == ',' || c == '\r' || c == '\f' || c == '\v';
    }

    std::string_view next(const char* what) {
        for (;;) {
            while (pos_ < text_.size() && separator(text_[pos_]))
                ++pos_;
            if (pos_ >= text_.size()) fail(std::string(what) + ": the file ends early");
            if (text_[pos_] == '\n') {
                ++pos_;
                ++line_;
                continue;
            }
            const std::size_t start = pos_;
            while (pos_ < text_.size() && !separator(text_[pos_]) && text_[pos_] != '\n')
                ++pos_;
            return std::string_view(text_).substr(start, pos_ - start);
        }
    }

    void skipLine() {
        while (pos_ < text_.size() && text_[pos_] != '\n')
            ++pos_;
        if (pos_ < text_.size()) {
            ++pos_;
            ++line_;
        }
    }

    const std::string& text_;
    const std::string& file_;
    std::size_t pos_ = 0;
    int line_ = 1;
    bool started_ = false;
};

} // namespace

std::vector<CptPoint> readCptText(const std::string& text, const std::string& fileName,
                                  int unitSystem) {
    Records r(text, fileName);
    r.nextRecord();
    r.integer("the unit flag"); // the values are taken in the project's units
    const int count = r.integer("the CPT point count");
    if (count < 0 || count > kMaxCptPoints)
        r.fail("the CPT point count must be from 0 to " + std::to_string(kMaxCptPoints) +
               ", found " + std::to_string(count));
    const double scale = unitSystem == 1 ? 0.001 : 1.0; // psf -> ksf
    std::vector<CptPoint> points;
    points.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        r.nextRecord();
        CptPoint p;
        p.depth = r.real("the depth of a CPT point");
        p.qc = r.real("the cone resistance of a CPT point") * scale;
        points.push_back(p);
    }
    return points;
}

} // namespace quvex::python
