// The workbook's read-back check: a workbook as the spreadsheet library writes
// it reads back whole; the damage a full disk does (a part's XML cut short,
// the zip cut short, compressed data broken) is found and named.
#include "WorkbookCheck.hpp"

#include <gtest/gtest.h>
#include <xlsxwriter.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

using quvex::package::WorkbookDamage;

std::string SpreadsheetLibraryWorkbook() {
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("workbook-check-" + std::to_string(::getpid()) + ".xlsx"))
                                 .string();
    lxw_workbook* book = workbook_new(path.c_str());
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Summary");
    worksheet_write_string(sheet, 0, 0, "Ultimate capacity", nullptr);
    worksheet_write_number(sheet, 1, 0, 1234.5, nullptr);
    EXPECT_EQ(workbook_close(book), LXW_NO_ERROR);
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    return bytes;
}

void Put(std::string& out, std::uint32_t value, int width) {
    for (int i = 0; i < width; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A zip of stored (uncompressed) parts, as the format lays one out.
std::string StoredZip(const std::vector<std::pair<std::string, std::string>>& parts) {
    std::string zip, directory;
    for (const auto& [name, text] : parts) {
        const auto crc = static_cast<std::uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size())));
        const auto size = static_cast<std::uint32_t>(text.size());
        const auto local = static_cast<std::uint32_t>(zip.size());
        Put(zip, 0x04034b50, 4);
        Put(zip, 20, 2), Put(zip, 0, 2), Put(zip, 0, 2), Put(zip, 0, 4);
        Put(zip, crc, 4), Put(zip, size, 4), Put(zip, size, 4);
        Put(zip, static_cast<std::uint32_t>(name.size()), 2), Put(zip, 0, 2);
        zip += name + text;
        Put(directory, 0x02014b50, 4);
        Put(directory, 20, 2), Put(directory, 20, 2), Put(directory, 0, 2), Put(directory, 0, 2);
        Put(directory, 0, 4), Put(directory, crc, 4), Put(directory, size, 4), Put(directory, size, 4);
        Put(directory, static_cast<std::uint32_t>(name.size()), 2);
        Put(directory, 0, 2), Put(directory, 0, 2), Put(directory, 0, 2), Put(directory, 0, 2);
        Put(directory, 0, 4), Put(directory, local, 4);
        directory += name;
    }
    const auto start = static_cast<std::uint32_t>(zip.size());
    zip += directory;
    Put(zip, 0x06054b50, 4);
    Put(zip, 0, 2), Put(zip, 0, 2);
    Put(zip, static_cast<std::uint32_t>(parts.size()), 2), Put(zip, static_cast<std::uint32_t>(parts.size()), 2);
    Put(zip, static_cast<std::uint32_t>(directory.size()), 4), Put(zip, start, 4), Put(zip, 0, 2);
    return zip;
}

const std::string kTypes = "<?xml version=\"1.0\"?><Types><Default Extension=\"xml\"/></Types>";

TEST(WorkbookCheck, AWorkbookOfTheSpreadsheetLibraryReadsBackWhole) {
    const std::string book = SpreadsheetLibraryWorkbook();
    ASSERT_GT(book.size(), 1000u);
    EXPECT_EQ(WorkbookDamage(book), "");
    EXPECT_EQ(WorkbookDamage(StoredZip({{"[Content_Types].xml", kTypes}, {"docProps/app.xml", "<a/>"}})), "");
}

TEST(WorkbookCheck, DamageIsNamed) {
    const std::string book = SpreadsheetLibraryWorkbook();
    std::string flipped = book;
    flipped[60] = static_cast<char>(flipped[60] ^ 0x5A); // within the first part's compressed data
    const struct {
        const char* what;
        std::string zip;
        std::string damage;
    } cases[] = {
        {"a part's XML cut short, its checksum taken after",
         StoredZip({{"[Content_Types].xml", kTypes}, {"xl/worksheets/sheet1.xml", "<sheetData><row>"}}),
         "part xl/worksheets/sheet1.xml: its XML breaks off at line 1"},
        {"an empty part where XML belongs",
         StoredZip({{"[Content_Types].xml", kTypes}, {"xl/styles.xml", ""}}),
         "part xl/styles.xml: its XML breaks off"},
        {"no content types", StoredZip({{"xl/workbook.xml", "<workbook/>"}}),
         "the part [Content_Types].xml is missing"},
        {"the zip cut short", book.substr(0, book.size() * 9 / 10), "the zip has no directory"},
        {"nothing at all", std::string(), "the zip has no directory"},
        {"compressed data broken", flipped, "part [Content_Types].xml: "},
    };
    for (const auto& c : cases) {
        const std::string damage = WorkbookDamage(c.zip);
        EXPECT_EQ(damage.rfind(c.damage, 0), 0u) << c.what << ": " << damage;
    }
}

} // namespace
