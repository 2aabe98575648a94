// Runs held in memory: the same report and plot data file as a run of files,
// and nothing written.
#include "run_fixture.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace quvex::test {
namespace {

namespace fs = std::filesystem;

struct Example {
    const char* name;
    bool hasCpt;
};

class InMemoryRun : public ::testing::TestWithParam<Example> {};

TEST_P(InMemoryRun, givesTheReportAndPlotFileOfARunOfFilesAndWritesNothing) {
    const Example example = GetParam();
    const std::string source = std::string(QUVEX_EXAMPLES) + "/" + example.name;
    const std::string data = readFile(source + ".qx6d");
    const std::optional<std::string> cpt =
        example.hasCpt ? std::optional(readFile(source + ".cpt")) : std::nullopt;

    const RunOutput files =
        runText(std::string("in-memory-") + example.name, data, cpt ? &*cpt : nullptr);
    ASSERT_EQ(files.result.status, 0) << files.result.failure;

    // The same names in the report, in a folder that does not exist.
    const std::string dir = freshFolder(std::string("in-memory-") + example.name);
    RunRequest request;
    request.files = {dir + "/pile.qx6d", dir + "/pile.qx6o", dir + "/pile.qx6p",
                     cpt ? dir + "/pile.cpt" : std::string()};
    request.when = fixedTime();
    fs::remove_all(dir);
    std::ostringstream console;
    OutputTexts out;
    const RunResult result = runAnalysisInMemory(request, {data, cpt}, out, console);

    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(out.report, files.report);
    EXPECT_EQ(out.plot, files.plot);
    ASSERT_EQ(result.methods.size(), files.result.methods.size());
    for (std::size_t m = 0; m < result.methods.size(); ++m) {
        EXPECT_EQ(result.methods[m].name, files.result.methods[m].name);
        EXPECT_EQ(result.methods[m].rows.back().ultimate,
                  files.result.methods[m].rows.back().ultimate);
    }
    EXPECT_FALSE(fs::exists(dir));
}

INSTANTIATE_TEST_SUITE_P(Examples, InMemoryRun,
                         ::testing::Values(Example{"steel-pipe-sand-clay", false},
                                           Example{"timber-tapered-fhwa", false},
                                           Example{"offshore-pipe-cpt", true}));

TEST(InMemoryRunRefusal, aProfileTooShortStopsWithItsReasonAndNoPlotData) {
    // A 60 ft pile in a profile that ends at 20 ft.
    const std::string data = "Short\nT\nJ\n1 1 2 0\n0 0 12 11 29000000 60 0\n0 0\n"
                             "0 1 1 0 4 1 0\n0 0 0 1 0 0 0 0 0\n20 0\n"
                             "0 2 0 50 0 0\n0 0 500 200 1 20 0 0 0 1 1\n"
                             "20 2 0 50 0 0\n0 0 500 200 1 20 0 0 0 1 1\n"
                             "0\n0 1\n0 0\n0 0\n0 0\n";
    RunRequest request;
    request.files = {"pile.qx6d", "pile.qx6o", "pile.qx6p", ""};
    request.when = fixedTime();
    std::ostringstream console;
    OutputTexts out;
    const RunResult result = runAnalysisInMemory(request, {data, std::nullopt}, out, console);
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.failure.find("soil profile ends above"), std::string::npos);
    EXPECT_TRUE(result.methods.empty());
    EXPECT_TRUE(out.plot.empty());
    EXPECT_NE(out.report.find("pile.qx6d"), std::string::npos);
}

TEST(MethodNames, followTheMethodNumbersOfTheInputFile) {
    const std::pair<int, std::string_view> cases[] = {
        {1, "FHWA"}, {2, "USACE"},   {3, "Revised Lambda"}, {4, "API RP-2A"}, {5, "User-specified"},
        {6, "NGI"},  {7, "ICP/MTD"}, {8, "Fugro"},          {9, "UWA"},       {0, ""},
        {10, "Unified"}, {11, ""}};
    for (const auto& [number, name] : cases)
        EXPECT_EQ(methodName(number), name) << number;
}

} // namespace
} // namespace quvex::test
