#include "WorkbookCheck.hpp"

#include <QByteArray>
#include <QXmlStreamReader>

#include <zlib.h>

#include <cstdint>
#include <optional>

namespace quvex::package {
namespace {

constexpr std::uint32_t kEndOfDirectory = 0x06054b50;
constexpr std::uint32_t kDirectoryEntry = 0x02014b50;
constexpr std::uint32_t kLocalHeader = 0x04034b50;
constexpr std::size_t kEndSize = 22, kEntrySize = 46, kLocalSize = 30;
// No part of a package's workbook comes near this; a larger one is damage.
constexpr std::uint32_t kPartLimit = std::uint32_t{512} << 20;

// Little-endian fields of the zip format, read within the bytes.
struct TReader {
    std::string_view Bytes;
    std::optional<std::uint32_t> At(std::size_t offset, int width) const {
        if (offset > Bytes.size() || Bytes.size() - offset < static_cast<std::size_t>(width))
            return std::nullopt;
        std::uint32_t value = 0;
        for (int i = width - 1; i >= 0; --i)
            value = (value << 8) | static_cast<unsigned char>(Bytes[offset + static_cast<std::size_t>(i)]);
        return value;
    }
};

struct TPart {
    std::string Name;
    std::uint32_t Method = 0, Crc = 0, Packed = 0, Size = 0, Local = 0;
};

std::optional<std::size_t> EndOfDirectory(const TReader& r) {
    if (r.Bytes.size() < kEndSize) return std::nullopt;
    const std::size_t lowest = r.Bytes.size() > kEndSize + 0xFFFF ? r.Bytes.size() - kEndSize - 0xFFFF : 0;
    for (std::size_t at = r.Bytes.size() - kEndSize + 1; at-- > lowest;)
        if (r.At(at, 4) == kEndOfDirectory) return at;
    return std::nullopt;
}

// The inflated bytes of a part, or why they cannot be had.
std::string Inflate(std::string_view packed, const TPart& part, std::string& out) {
    if (part.Method == 0) {
        out.assign(packed);
        return {};
    }
    if (part.Method != Z_DEFLATED) return "an unknown compression";
    if (part.Size > kPartLimit) return "a length past any workbook's";
    out.assign(part.Size, '\0');
    z_stream z{};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return "the inflater could not be started";
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    z.avail_in = static_cast<uInt>(packed.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int status = inflate(&z, Z_FINISH);
    const std::size_t produced = z.total_out;
    inflateEnd(&z);
    if (status != Z_STREAM_END || produced != part.Size) return "its compressed data end early";
    return {};
}

std::string XmlDamage(const std::string& text) {
    QXmlStreamReader xml(QByteArray::fromRawData(text.data(), static_cast<qsizetype>(text.size())));
    while (!xml.atEnd()) xml.readNext();
    if (!xml.hasError()) return {};
    return "its XML breaks off at line " + std::to_string(xml.lineNumber()) + " (" +
           xml.errorString().toStdString() + ")";
}

std::string PartDamage(const TReader& r, const TPart& part) {
    const auto signature = r.At(part.Local, 4), nameLength = r.At(part.Local + 26, 2),
               extraLength = r.At(part.Local + 28, 2);
    if (signature != kLocalHeader || !nameLength || !extraLength) return "its header is missing";
    const std::size_t data = std::size_t{part.Local} + kLocalSize + *nameLength + *extraLength;
    if (data > r.Bytes.size() || r.Bytes.size() - data < part.Packed) return "its data are cut short";
    std::string text;
    if (std::string why = Inflate(r.Bytes.substr(data, part.Packed), part, text); !why.empty()) return why;
    if (text.size() != part.Size ||
        crc32(0, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size())) != part.Crc)
        return "its checksum differs";
    const bool xml = part.Name.ends_with(".xml") || part.Name.ends_with(".rels");
    return xml ? XmlDamage(text) : std::string();
}

} // namespace

std::string WorkbookDamage(std::string_view zip) {
    const TReader r{zip};
    const std::optional<std::size_t> end = EndOfDirectory(r);
    if (!end) return "the zip has no directory";
    const auto count = r.At(*end + 10, 2), start = r.At(*end + 16, 4);
    if (!count || !start || *count == 0) return "the zip's directory is empty";
    std::size_t at = *start;
    bool contentTypes = false;
    for (std::uint32_t k = 0; k < *count; ++k) {
        const auto nameLength = r.At(at + 28, 2), extra = r.At(at + 30, 2), comment = r.At(at + 32, 2);
        if (r.At(at, 4) != kDirectoryEntry || !nameLength || !extra || !comment ||
            at + kEntrySize + *nameLength > zip.size())
            return "the zip's directory is cut short";
        TPart part;
        part.Method = *r.At(at + 10, 2);
        part.Crc = *r.At(at + 16, 4);
        part.Packed = *r.At(at + 20, 4);
        part.Size = *r.At(at + 24, 4);
        part.Local = *r.At(at + 42, 4);
        part.Name.assign(zip.substr(at + kEntrySize, *nameLength));
        if (std::string why = PartDamage(r, part); !why.empty()) return "part " + part.Name + ": " + why;
        contentTypes = contentTypes || part.Name == "[Content_Types].xml";
        at += kEntrySize + *nameLength + *extra + *comment;
    }
    return contentTypes ? std::string() : "the part [Content_Types].xml is missing";
}

} // namespace quvex::package
