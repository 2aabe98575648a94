/*
 * Splits a data file's text into lines once and then hands out values record by record, where a
 * record may run over several lines and values are parted by blanks and at most one comma. A
 * caller names a record with beginRecord or readLine, then pulls typed values with readInteger,
 * readReal or readCode, can peek with numberFollowsOnLine, or match a leading keyword with
 * takeRecordWord. The reader keeps the line and item of the last value taken, so every InputError
 * carries the file name, that place and the record's name.
 */
#include "quvex/record_reader.hpp"

#include <cctype>
#include <charconv>
#include <cmath>
#include <sstream>

namespace quvex::io {
namespace {

// Line breaks are not listed because the constructor has already split the text on '\n' and
// dropped a trailing '\r'.
bool isSeparator(char c) {
    return c == ' ' || c == '\t' || c == '\f' || c == '\v';
}

// Error messages show at most 40 characters of a token, with "..." added when it was cut.
std::string quoted(std::string_view token) {
    std::string q = "\"";
    q.append(token.substr(0, 40));
    if (token.size() > 40) q += "...";
    q += '"';
    return q;
}

} // namespace

std::string shownValue(double value) {
    std::ostringstream os;
    os << value;
    return os.str();
}

RecordReader::RecordReader(std::string_view text, std::string fileName)
    : text_(text), fileName_(std::move(fileName)) {
    // Splitting the stored text rather than the argument makes the line views refer to the copy
    // the reader keeps. Text ending in '\n' adds no empty last line, and empty text gives no lines
    // at all.
    text = text_;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines_.push_back(line);
        start = end + 1;
    }
}

void RecordReader::fail(const std::string& message) const {
    // The place reported is that of the last value taken, not the last line read, so a bad value
    // is pointed at even after the record went on to more lines.
    throw InputError(fileName_, lastValueLine_, record_ + ": " + message, lastValueItem_);
}

bool RecordReader::nextLine() {
    if (nextLineIndex_ >= lines_.size()) return false;
    rest_ = lines_[nextLineIndex_++];
    // Line numbers are 1-based: after taking the line at index 0, currentLine_ is 1.
    currentLine_ = static_cast<int>(nextLineIndex_);
    return true;
}

void RecordReader::beginRecord(std::string what) {
    record_ = std::move(what);
    // Clearing inRecord_ makes the next token start on a fresh line, so any leftover values on the
    // previous line are not read into this record.
    inRecord_ = false;
}

std::string RecordReader::readLine(std::string what, std::size_t maxChars) {
    record_ = std::move(what);
    inRecord_ = false;
    if (!nextLine())
        throw InputError(fileName_, currentLine_, record_ + ": the file ends before this line");
    lastValueLine_ = currentLine_;
    // Item 0 makes an error on this line report the line only, without an item number.
    lastValueItem_ = 0;
    return std::string(rest_.substr(0, maxChars));
}

std::string_view RecordReader::nextToken(std::string_view name) {
    for (;;) {
        if (!inRecord_) {
            if (!nextLine())
                throw InputError(fileName_, currentLine_,
                                 record_ + ": the file ends before " + std::string(name) +
                                     " is read");
            inRecord_ = true;
        }
        std::size_t i = 0;
        while (i < rest_.size() && isSeparator(rest_[i]))
            ++i;
        // One comma may stand between two values, with blanks around it.
        if (i < rest_.size() && rest_[i] == ',') {
            ++i;
            while (i < rest_.size() && isSeparator(rest_[i]))
                ++i;
        }
        if (i >= rest_.size()) {
            // The record runs on over the next line.
            if (!nextLine())
                throw InputError(fileName_, currentLine_,
                                 record_ + ": the file ends before " + std::string(name) +
                                     " is read");
            continue;
        }
        std::size_t end = i;
        while (end < rest_.size() && !isSeparator(rest_[end]) && rest_[end] != ',')
            ++end;
        std::string_view token = rest_.substr(i, end - i);
        rest_ = rest_.substr(end);
        lastValueItem_ = lastValueLine_ == currentLine_ ? lastValueItem_ + 1 : 1;
        lastValueLine_ = currentLine_;
        // An empty token comes only from a second comma: in "1,,2" the first comma is skipped and
        // the token stops at once on the next one. The item count has already moved on, so the
        // error names the empty item.
        if (token.empty()) fail("two commas in a row where " + std::string(name) + " is expected");
        return token;
    }
}

bool RecordReader::takeRecordWord(std::string_view word) {
    // A look ahead that moves nothing unless the word is found. Blank lines before the word are
    // skipped, and when it matches they are consumed along with the word, which counts as item 1
    // of the new record.
    std::size_t index = nextLineIndex_;
    while (index < lines_.size()) {
        std::string_view line = lines_[index];
        std::size_t i = 0;
        while (i < line.size() && isSeparator(line[i]))
            ++i;
        if (i == line.size()) {
            ++index;
            continue;
        }
        std::size_t end = i;
        while (end < line.size() && !isSeparator(line[end]) && line[end] != ',')
            ++end;
        if (line.substr(i, end - i) != word) return false;
        nextLineIndex_ = index;
        nextLine();
        rest_ = rest_.substr(end);
        inRecord_ = true;
        lastValueLine_ = currentLine_;
        lastValueItem_ = 1;
        return true;
    }
    return false;
}

std::string RecordReader::restOfLine() {
    // Outside a record nothing of the current line is left, so an empty string comes back. Either
    // way the record ends here.
    std::string_view rest = inRecord_ ? rest_ : std::string_view();
    while (!rest.empty() && (isSeparator(rest.front()) || rest.front() == ','))
        rest.remove_prefix(1);
    while (!rest.empty() && isSeparator(rest.back()))
        rest.remove_suffix(1);
    rest_ = {};
    inRecord_ = false;
    return std::string(rest);
}

int RecordReader::readCode(std::string_view name, long long low, long long high) {
    const long long v = readInteger(name);
    if (v < low || v > high)
        fail(std::string(name) + " must be " + std::to_string(low) + " to " + std::to_string(high) +
             ", found " + std::to_string(v));
    return static_cast<int>(v);
}

// Only peeks at the rest of the current line, never at the next, and consumes nothing. A sign or a
// '.' counts as the start of a number.
bool RecordReader::numberFollowsOnLine() const {
    if (!inRecord_) return false;
    for (char c : rest_) {
        if (isSeparator(c) || c == ',') continue;
        return std::isdigit(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
    }
    return false;
}

long long RecordReader::readInteger(std::string_view name) {
    std::string_view token = nextToken(name);
    std::string_view digits = token;
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    long long value = 0;
    auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole token must parse: "12.0" and "12a" fail. A value past the range of long long gets
    // the "too large" message, since fail throws before the general one.
    if (digits.empty() || ec != std::errc() || ptr != digits.data() + digits.size()) {
        if (ec == std::errc::result_out_of_range)
            fail(std::string(name) + " " + quoted(token) + " is too large");
        fail(std::string(name) + " must be a whole number, found " + quoted(token));
    }
    return value;
}

double RecordReader::readReal(std::string_view name) {
    std::string_view token = nextToken(name);
    // Accept a leading '+' and a Fortran-style D exponent.
    std::string text(token);
    if (!text.empty() && text.front() == '+') text.erase(0, 1);
    // Every d or D becomes E, so "1.5D3" reads as 1500.
    for (char& c : text)
        if (c == 'd' || c == 'D') c = 'E';
    double value = 0.0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // The first-character test turns away words such as "inf" or "nan" before parsing. isfinite
    // still rejects an infinity or NaN that gets through, and an overflowing value such as "1e400"
    // gets its own message.
    bool ok = !text.empty() && (std::isdigit(static_cast<unsigned char>(text[0])) ||
                                text[0] == '-' || text[0] == '.');
    if (ok) {
        auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
        ok = ec == std::errc() && ptr == last && std::isfinite(value);
        if (ec == std::errc::result_out_of_range)
            fail(std::string(name) + " " + quoted(token) + " is out of range");
    }
    if (!ok) fail(std::string(name) + " must be a number, found " + quoted(token));
    return value;
}

} // namespace quvex::io
