// Reads a text data file into memory and hands it out word by word (as text,
// reals or integers) or line by line, with messages naming the bad word.
// Numbers always use "." as the decimal separator; no locale is consulted, so
// several readers may work at once beside threads that format numbers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include <quvex/project/error.hpp>

namespace quvex {

// One line of the file: its full text as read and its words.
struct TWordContainer {
    std::string Text;
    std::vector<std::string> Words;
};

// Holds the file's text (at most kMaxWordFileBytes; a larger file is refused
// before it is read) and splits one line at a time, so memory stays near the
// file's size whatever its lines hold.
class TWordReader {
public:
    static constexpr std::size_t kMaxWordFileBytes = std::size_t{64} << 20;

    explicit TWordReader(const std::string& fileName);

    bool AtEnd() const { return line_ == lineCount_; }
    int WordCount() const;
    std::string NextWord();
    double ReadReal();
    std::int32_t ReadInteger();
    std::string ReadLine();
    // Whether the next line that holds words (after the current one) begins
    // with `word`: when it does, that line becomes the current one and the
    // word is consumed; otherwise nothing is.
    bool TakeRecordWord(const std::string& word);

    const std::string& FileName() const { return fileName_; }
    // 1-based number of the current line.
    int LineNumber() const { return static_cast<int>(line_) + 1; }

    // Splits one line into its words (blanks and tabs separate them).
    static std::vector<std::string> SplitWords(const std::string& line);

private:
    void NextLine();

    std::string fileName_;
    std::string text_;           // the whole file
    std::size_t lineCount_ = 0;  // at least 1: a file of no lines has one empty line
    std::size_t line_ = 0;       // index of the current line
    std::size_t nextStart_ = 0;  // where the line after the current one starts in text_
    TWordContainer current_;     // the current line, split
    std::size_t word_ = 0;
};

} // namespace quvex
