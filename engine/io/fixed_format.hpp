// Fixed-field text layout of the engine's report and plot data file.
//
// Every numeric field is right-aligned in w columns and written as w asterisks
// when the value does not fit (or is not a finite number). Rounding is the C
// library's printf rounding: from the exact binary value, exact ties to even.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace quvex::io {

// `count` blanks at `out`, inline, for the short runs between and inside
// fields: overlapping stores of eight, four, two or one.
inline void blanks(char* out, std::size_t count) {
    static constexpr char kEight[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    if (count >= 8) {
        for (std::size_t i = 0; i + 8 <= count; i += 8)
            std::memcpy(out + i, kEight, 8);
        std::memcpy(out + count - 8, kEight, 8);
    } else if (count >= 4) {
        std::memcpy(out, kEight, 4);
        std::memcpy(out + count - 4, kEight, 4);
    } else if (count >= 2) {
        std::memcpy(out, kEight, 2);
        std::memcpy(out + count - 2, kEight, 2);
    } else if (count == 1) {
        *out = ' ';
    }
}

// `length` characters from `text` to `out`, inline, for the short texts of
// fields: overlapping copies of eight, four, two or one.
inline void copyShort(char* out, const char* text, std::size_t length) {
    if (length > 16) {
        std::memcpy(out, text, length);
    } else if (length >= 8) {
        std::memcpy(out, text, 8);
        std::memcpy(out + length - 8, text + length - 8, 8);
    } else if (length >= 4) {
        std::memcpy(out, text, 4);
        std::memcpy(out + length - 4, text + length - 4, 4);
    } else if (length >= 2) {
        std::memcpy(out, text, 2);
        std::memcpy(out + length - 2, text + length - 2, 2);
    } else if (length == 1) {
        *out = *text;
    }
}

// Each writer puts exactly `width` characters at `out` (nothing when width is
// not positive) and returns the end of what it wrote.

// Iw: integer in w columns; Iw.m: with at least m digits, zero-filled.
char* putI(char* out, long long value, int width, int minDigits = 0);
// Fw.d: real in w columns with d decimals.
char* putF(char* out, double value, int width, int decimals);
// Ew.d: real as 0.d...dE+ee in w columns; the leading 0 is dropped when the
// field is one column short.
char* putE(char* out, double value, int width, int decimals);
// Aw: text left-aligned in w columns, cut or blank-padded.
char* putA(char* out, std::string_view text, int width);

// The same fields as strings of their own.
std::string fieldI(long long value, int width, int minDigits = 0);
std::string fieldF(double value, int width, int decimals);
std::string fieldE(double value, int width, int decimals);
std::string fieldA(std::string_view text, int width);

// Builds one report line field by field, in place: the fields are written
// straight into the line's own buffer, which only a very long line (a long
// file path) outgrows onto the heap.
class Line {
public:
    Line() = default;
    Line(const Line& other) { copyFrom(other); }
    Line& operator=(const Line& other) {
        if (this != &other) copyFrom(other);
        return *this;
    }

    Line& x(int blanks) {
        const std::size_t n = count(blanks);
        io::blanks(room(n), n);
        return *this;
    }
    Line& t(std::string_view s) {
        copyShort(room(s.size()), s.data(), s.size());
        return *this;
    }
    Line& rep(char c, int times) {
        const std::size_t n = count(times);
        std::memset(room(n), c, n);
        return *this;
    }
    Line& a(std::string_view s, int width) {
        putA(room(count(width)), s, width);
        return *this;
    }
    Line& i(long long v, int width, int minDigits = 0) {
        putI(room(count(width)), v, width, minDigits);
        return *this;
    }
    Line& f(double v, int width, int decimals) {
        putF(room(count(width)), v, width, decimals);
        return *this;
    }
    Line& e(double v, int width, int decimals) {
        putE(room(count(width)), v, width, decimals);
        return *this;
    }

    std::string_view view() const { return {data(), size_}; }
    std::string str() const { return std::string(view()); }

private:
    static constexpr std::size_t kInline = 248;

    static std::size_t count(int n) { return n > 0 ? static_cast<std::size_t>(n) : 0; }
    const char* data() const { return spilled_ ? spill_.data() : inline_; }
    // `n` more characters at the end of the line, to be written by the caller.
    char* room(std::size_t n) {
        if (!spilled_ && size_ + n <= kInline) {
            char* at = inline_ + size_;
            size_ += n;
            return at;
        }
        return roomOnHeap(n);
    }
    char* roomOnHeap(std::size_t n);
    void copyFrom(const Line& other);

    char inline_[kInline];
    std::size_t size_ = 0;
    bool spilled_ = false;
    std::string spill_;
};

// Text sink for the report, the plot data file and the console: appends whole
// lines with '\n'.
class TextOut {
public:
    TextOut& line(const Line& l) { return line(l.view()); }
    TextOut& line(std::string_view s) {
        text_.append(s);
        text_.push_back('\n');
        return *this;
    }
    TextOut& empty(int count = 1) {
        text_.append(static_cast<std::size_t>(count), '\n');
        return *this;
    }
    // Raw text with no line end (console prompts).
    TextOut& raw(std::string_view s) {
        text_.append(s);
        return *this;
    }
    const std::string& text() const { return text_; }
    std::string& text() { return text_; }
    void clear() { text_.clear(); }

private:
    std::string text_;
};

} // namespace quvex::io
