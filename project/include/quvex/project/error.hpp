// One error for every recoverable failure of reading or writing a project's
// files: the file, the line and item where it was found (0 when not tied to
// one), and what is wrong, in words for the user. Readers and writers return
// it in an Expected; the desktop program shows it in a message box, the
// Python module raises it, the runner prints it and ends with status 1.
#pragma once

#include <cassert>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>

namespace quvex {

struct Error {
    std::string file;
    int line = 0; // 1-based; 0: not tied to a line
    int item = 0; // 1-based place of the value on its line; 0: none
    std::string message;

    // "FILE, line L, item I: message", the parts that are known.
    std::string text() const;
    // "Error on Line L Item I" and the message on the next line, as the
    // desktop program's message boxes show a fault of a file read.
    std::string boxText() const;
};

// A value, or the error that prevented it. Ask before use: `if (!result)`.
template <class T>
class [[nodiscard]] Expected {
public:
    Expected(T value) : v_(std::move(value)) {}
    Expected(Error error) : v_(std::move(error)) {}
    explicit operator bool() const { return v_.index() == 0; }
    T& operator*() { return std::get<0>(v_); }
    const T& operator*() const { return std::get<0>(v_); }
    T* operator->() { return &std::get<0>(v_); }
    const T* operator->() const { return &std::get<0>(v_); }
    const Error& error() const { return std::get<1>(v_); }

private:
    std::variant<T, Error> v_;
};

// The outcome of an action that gives no value: nothing, or its error.
class [[nodiscard]] Status {
public:
    Status() = default;
    Status(Error error) : error_(std::move(error)) {}
    static Status ok() { return {}; }
    explicit operator bool() const { return !error_; }
    const Error& error() const { return *error_; }

private:
    std::optional<Error> error_;
};

// The exception form of an Error, for code that unwinds to one place (a
// reader's records, a writer's steps) before the error is returned.
class EInOutError : public std::runtime_error {
public:
    EInOutError(const std::string& message, std::string fileName, int line = 0, int item = 0)
        : std::runtime_error(message), fileName_(std::move(fileName)), line_(line), item_(item) {}
    const std::string& FileName() const { return fileName_; }
    int Line() const { return line_; }
    int Item() const { return item_; }
    Error error() const { return {fileName_, line_, item_, what()}; }

private:
    std::string fileName_;
    int line_;
    int item_;
};

} // namespace quvex
