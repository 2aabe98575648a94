#include "WordRead.hpp"

#include "DecimalText.hpp"
#include "quvex/file_read.hpp"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace quvex {
namespace {

const char* const kIncomplete = "This file is either invalid or incomplete.";

// A decimal number with "." as separator: optional sign, digits with an
// optional point, optional exponent.  No locale is consulted.
bool ParseNumber(std::string_view s, double& value) {
    return ReadDecimal(s, value) == TDecimalRead::Ok && std::isfinite(value);
}

bool IsTrimmed(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

} // namespace

std::vector<std::string> TWordReader::SplitWords(const std::string& line) {
    std::vector<std::string> words;
    std::size_t begin = 0, end = line.size();
    while (begin < end && IsTrimmed(line[begin]))
        ++begin;
    while (end > begin && IsTrimmed(line[end - 1]))
        --end;
    while (begin < end) {
        std::size_t stop = begin;
        while (stop < end && line[stop] != ' ' && line[stop] != '\t')
            ++stop;
        words.push_back(line.substr(begin, stop - begin));
        begin = stop;
        while (begin < end && IsTrimmed(line[begin]))
            ++begin;
    }
    return words;
}

namespace {

// The whole file, refused when larger than `limit` (by its size first, then
// while reading, so that a device or pipe without end is refused too).
std::string ReadWholeFile(const std::string& fileName, std::size_t limit) {
    using Failure = io::BoundedRead::Failure;
    io::BoundedRead read = io::readFileBounded(fileName, limit);
    switch (read.failure) {
    case Failure::None: return std::move(read.text);
    case Failure::CannotOpen:
        throw EInOutError("Cannot open file \"" + fileName + "\": " + std::strerror(read.error),
                          fileName);
    case Failure::CannotRead:
        throw EInOutError("Error reading file \"" + fileName + "\": " + std::strerror(read.error),
                          fileName);
    case Failure::NotRegular:
    case Failure::ForeignLink:
        throw EInOutError("The file \"" + fileName + "\" " + io::describeReadFailure(read, limit) + ".",
                          fileName);
    case Failure::TooLarge: break;
    }
    throw EInOutError("The file \"" + fileName + "\" is larger than 64 MB and is not read.", fileName);
}

// Lines as std::getline gives them: a last line without its line break counts.
std::size_t CountLines(const std::string& text) {
    const auto breaks = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    return breaks + (!text.empty() && text.back() != '\n' ? 1 : 0);
}

} // namespace

TWordReader::TWordReader(const std::string& fileName)
    : fileName_(fileName), text_(ReadWholeFile(fileName, kMaxWordFileBytes)),
      lineCount_(std::max<std::size_t>(CountLines(text_), 1)) {
    line_ = static_cast<std::size_t>(-1);
    NextLine();
}

// Moves to the next line and splits it; the text ends without a line break
// or with one (a trailing "\r" of a CRLF line is dropped).
void TWordReader::NextLine() {
    ++line_;
    word_ = 0;
    current_ = {};
    if (AtEnd()) return;
    const std::size_t start = std::min(nextStart_, text_.size());
    std::size_t end = text_.find('\n', start);
    nextStart_ = end == std::string::npos ? text_.size() : end + 1;
    if (end == std::string::npos) end = text_.size();
    current_.Text = text_.substr(start, end - start);
    if (!current_.Text.empty() && current_.Text.back() == '\r') current_.Text.pop_back();
    current_.Words = SplitWords(current_.Text);
}

int TWordReader::WordCount() const {
    return AtEnd() ? 0 : static_cast<int>(current_.Words.size());
}

std::string TWordReader::NextWord() {
    if (!AtEnd() && word_ >= current_.Words.size()) NextLine();
    if (AtEnd()) throw EInOutError(kIncomplete, fileName_, LineNumber(), 1);
    // Only one line is passed over: an empty line where a word is expected
    // makes the read fail.
    if (word_ >= current_.Words.size())
        throw EInOutError(kIncomplete, fileName_, LineNumber(), static_cast<int>(word_) + 1);
    return current_.Words[word_++];
}

double TWordReader::ReadReal() {
    std::string word = NextWord();
    double v = 0;
    if (!ParseNumber(word, v)) {
        int item = static_cast<int>(word_);
        throw EInOutError("Error on Line " + std::to_string(LineNumber()) + " Item " +
                              std::to_string(item) +
                              "\nA floating point number was expected but not found.",
                          fileName_, LineNumber(), item);
    }
    return v;
}

std::int32_t TWordReader::ReadInteger() {
    std::string word = NextWord();
    double v = 0;
    if (!ParseNumber(word, v) || std::trunc(v) != v || v < -2147483648.0 || v > 2147483647.0) {
        int item = static_cast<int>(word_);
        throw EInOutError("Error on Line " + std::to_string(LineNumber()) + " Item " +
                              std::to_string(item) + "\nAn integer was expected but not found.",
                          fileName_, LineNumber(), item);
    }
    return static_cast<std::int32_t>(v);
}

bool TWordReader::TakeRecordWord(const std::string& word) {
    if (AtEnd()) return false;
    const std::size_t line = line_, nextStart = nextStart_, at = word_;
    TWordContainer current = current_;
    do {
        NextLine();
    } while (!AtEnd() && current_.Words.empty());
    if (!AtEnd() && current_.Words.front() == word) {
        word_ = 1;
        return true;
    }
    line_ = line;
    nextStart_ = nextStart;
    word_ = at;
    current_ = std::move(current);
    return false;
}

std::string TWordReader::ReadLine() {
    if (AtEnd()) throw EInOutError(kIncomplete, fileName_, LineNumber(), 0);
    std::string text = std::move(current_.Text);
    NextLine();
    return text;
}

} // namespace quvex
