/*
 * Builds error text: one line as "file, line N, item M: message", or box text with the location
 * above the message.
 */
#include "quvex/project/error.hpp"

namespace quvex {

std::string Error::text() const {
    std::string at = file;
    if (line > 0) at += (at.empty() ? "line " : ", line ") + std::to_string(line);
    if (item > 0) at += ", item " + std::to_string(item);
    return at.empty() ? message : at + ": " + message;
}

std::string Error::boxText() const {
    if (line <= 0) return message;
    return "Error on Line " + std::to_string(line) + " Item " + std::to_string(item) + "\n" +
           message;
}

} // namespace quvex
