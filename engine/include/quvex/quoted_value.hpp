// A value from a file or an entry as a message quotes it: in double quotes,
// at most 40 bytes of it (never cut inside a UTF-8 character), and "…" when
// more follows. A pasted field of megabytes or a hostile file then makes a
// message of one line, not one that takes minutes to lay out or floods a
// terminal.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quvex {

inline constexpr std::size_t kQuotedValueBytes = 40;

inline std::string quotedValue(std::string_view value) {
    std::size_t keep = value.size();
    if (keep > kQuotedValueBytes) {
        keep = kQuotedValueBytes;
        while (keep > 0 && (static_cast<unsigned char>(value[keep]) & 0xC0) == 0x80) --keep;
    }
    std::string q = "\"";
    q.append(value.substr(0, keep));
    if (keep < value.size()) q += "\xE2\x80\xA6"; // …
    q += '"';
    return q;
}

} // namespace quvex
