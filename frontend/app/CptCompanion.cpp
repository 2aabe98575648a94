#include "CptCompanion.hpp"

#include <quvex/file_read.hpp>

#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "TextOut.hpp"
#include "units.hpp"

namespace quvex {
namespace {

constexpr std::uintmax_t kMaxCptFileBytes = 64u << 20;

// A free-format record reader over the lines of a text: each record starts
// on a new line and takes further lines while it needs values.
class TFreeRecords {
public:
    TFreeRecords(const std::string& text, std::string path) : path_(std::move(path)) {
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line))
            lines_.push_back(Split(line));
    }
    std::size_t LinesLeft() const { return lines_.size() - next_; }
    // Whether a number follows on the line of the value read last.
    bool NumberFollowsOnLine() const {
        if (!started_ || line_ >= lines_.size() || word_ >= lines_[line_].size()) return false;
        const char c = lines_[line_][word_].front();
        return std::isdigit(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
    }
    void BeginRecord() {
        line_ = next_;
        word_ = 0;
        started_ = false;
    }
    double Real(const char* expected) {
        const std::string& w = Word();
        const char* first = w.data();
        const char* last = w.data() + w.size();
        if (first != last && *first == '+') ++first;
        double v = 0;
        auto [end, ec] = std::from_chars(first, last, v);
        if (ec != std::errc() || end != last || !std::isfinite(v)) Fail(expected);
        return v;
    }
    int Integer(const char* expected) {
        const double v = Real(expected);
        if (v != std::floor(v) || v < -2147483648.0 || v > 2147483647.0) Fail(expected);
        return static_cast<int>(v);
    }
    [[noreturn]] void Fail(const std::string& what) const {
        throw EInOutError("Error on Line " + std::to_string(line_ + 1) + " Item " +
                              std::to_string(word_) + "\n" + what,
                          path_, static_cast<int>(line_ + 1), static_cast<int>(word_));
    }

private:
    static std::vector<std::string> Split(const std::string& line) {
        std::vector<std::string> words;
        std::string word;
        for (char c : line) {
            if (c == ' ' || c == '\t' || c == ',' || c == '\r' || c == '\f' || c == '\v') {
                if (!word.empty()) words.push_back(std::move(word));
                word.clear();
            } else {
                word.push_back(c);
            }
        }
        if (!word.empty()) words.push_back(std::move(word));
        return words;
    }
    const std::string& Word() {
        if (started_ && word_ >= lines_[line_].size()) {
            ++line_;
            word_ = 0;
        }
        while (line_ < lines_.size() && lines_[line_].empty())
            ++line_;
        if (line_ >= lines_.size())
            throw EInOutError("This file is either invalid or incomplete.", path_,
                              static_cast<int>(lines_.size()), 0);
        started_ = true;
        next_ = line_ + 1;
        return lines_[line_][word_++];
    }

    std::string path_;
    std::vector<std::vector<std::string>> lines_;
    std::size_t line_ = 0, word_ = 0, next_ = 0;
    bool started_ = false;
};

std::string ReadWhole(const std::string& path) {
    quvex::io::BoundedRead read = quvex::io::readFileBounded(path, kMaxCptFileBytes);
    if (read.failure == quvex::io::BoundedRead::Failure::None) return std::move(read.text);
    throw EInOutError("The file \"" + path + "\" " + quvex::io::describeReadFailure(read, kMaxCptFileBytes) + ".",
                      path);
}

struct TCptRead {
    std::vector<TFloatPoint> Points;
    std::vector<double> PorePressure; // empty: the file gives none
    double AreaRatio = 0.8;
};

// Record 1 may go on with the values per point (2, or 3 with u2) and the
// cone's net area ratio; words that are not numbers are ignored as before.
bool ReadColumns(TFreeRecords& r, double& areaRatio) {
    if (!r.NumberFollowsOnLine()) return false;
    const int columns = r.Integer("An integer was expected but not found.");
    if (columns != 2 && columns != 3)
        r.Fail("The values per point must be 2 or 3, found " + std::to_string(columns) + ".");
    if (!r.NumberFollowsOnLine()) r.Fail("The cone area ratio must follow on this line.");
    areaRatio = r.Real("A floating point number was expected but not found.");
    if (!(areaRatio > 0 && areaRatio <= 1))
        r.Fail("The cone area ratio must be above 0 and at most 1.");
    return columns == 3;
}

TCptRead ReadPoints(const std::string& path, int projectUnits) {
    TFreeRecords r(ReadWhole(path), path);
    r.BeginRecord();
    const int flag = r.Integer("An integer was expected but not found.");
    if (flag != 1 && flag != 2) r.Fail("The unit flag must be 1 or 2, found " + std::to_string(flag) + ".");
    const int count = r.Integer("An integer was expected but not found.");
    if (count < 0 || static_cast<std::size_t>(count) > r.LinesLeft())
        r.Fail("The number of CPT points must be from 0 to " + std::to_string(r.LinesLeft()) +
               " (the lines that follow), found " + std::to_string(count) + ".");
    const long double psf = flag == 1 ? 1000.0L : 1.0L; // English qc is written in psf
    const long double depthFactor = ConversionFactor(flag, projectUnits, "L2");
    const long double qcFactor = ConversionFactor(flag, projectUnits, "F1/L2^2");
    TCptRead read;
    const bool pressures = ReadColumns(r, read.AreaRatio);
    std::vector<TFloatPoint>& points = read.Points;
    points.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        r.BeginRecord();
        TFloatPoint p;
        p.Y = r.Real("A floating point number was expected but not found.") * depthFactor;
        p.X = r.Real("A floating point number was expected but not found.") / psf * qcFactor;
        points.push_back(p);
        if (pressures)
            read.PorePressure.push_back(static_cast<double>(
                r.Real("A floating point number was expected but not found.") / psf * qcFactor));
    }
    return read;
}

} // namespace

std::string CptNumberText(double value) {
    std::string s = FormatExp(value, kCptMaxDigits, 2);
    const std::size_t e = s.find('E');
    const std::size_t point = s.find('.');
    if (e == std::string::npos || point == std::string::npos || point > e) return s;
    std::size_t keep = e; // one past the last mantissa character kept
    const std::size_t minimum = point + kCptMinDigits; // "d." and 2 decimals
    while (keep > minimum && s[keep - 1] == '0')
        --keep;
    return s.substr(0, keep) + s.substr(e);
}

TReadResult ReadCptCompanion(TProject& project, const std::string& path) {
    TProgramData& p = project.Data();
    TGraphPlot& cpt = project.MotionInput;
    cpt.SetCurveCount(1);
    TReadResult result = GuardedRead(path, [&] {
        TCptRead read = ReadPoints(path, p.UnitSystem);
        cpt.Curve(0).Points() = std::move(read.Points);
        p.CptPorePressure = std::move(read.PorePressure);
        p.ConeAreaRatio = read.AreaRatio;
        p.CptPointCount = cpt.Curve(0).PointCount();
        p.CptSourceFile = path;
        p.CptHeaderLines = 1;
        p.CptDataLines = p.CptPointCount;
        p.CptColumns = 2;
    });
    if (!result.Ok) {
        cpt.SetPointCount(0);
        p.CptPointCount = 0;
        p.CptPorePressure.clear();
    }
    return result;
}

} // namespace quvex
