// Inputs that once broke a reader under fuzzing: each is now read or refused
// with a message, by both readers.
#include "ags4_reader.hpp"
#include "gef_reader.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace quvex::sitedata {
namespace {

TEST(FuzzRegressions, everyKeptInputIsReadOrRefusedWithAMessage) {
    int inputs = 0;
    for (const auto& e : std::filesystem::directory_iterator(QUVEX_SITEDATA_REGRESSIONS)) {
        std::ifstream in(e.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        SCOPED_TRACE(e.path().string());
        for (auto read : {+[](const std::string& t) { (void)readAgs4(t, "input"); },
                          +[](const std::string& t) { (void)readGef(t, "input"); }}) {
            try {
                read(text.str());
            } catch (const SiteDataError& error) {
                EXPECT_NE(std::string(error.what()).rfind("input", 0), std::string::npos);
            }
        }
        ++inputs;
    }
    EXPECT_GT(inputs, 0);
}

} // namespace
} // namespace quvex::sitedata
