// The CPT companion file read for the package: its points as written, and a
// damaged file refused with the file and the point named, no points kept.
#include "CptCompanion.hpp"

#include <gtest/gtest.h>

namespace quvex {
namespace {

TEST(CptCompanion, thePointsAreReadInFreeFormat) {
    const TCptCompanion c = ReadCptCompanion(" 2 3 \n  5.00E-01  1.03E+04\n1.0 10500\r\n 1.5\n11700\n", "p.cpt");
    ASSERT_TRUE(c.Ok) << c.Error;
    EXPECT_EQ(c.UnitSystem, 2);
    ASSERT_EQ(c.Points.size(), 3u);
    EXPECT_EQ(c.Points[0], (std::pair<double, double>{0.5, 10300.0}));
    EXPECT_EQ(c.Points[2], (std::pair<double, double>{1.5, 11700.0}));
    EXPECT_TRUE(ReadCptCompanion("1 0\n", "e.cpt").Ok);
}

TEST(CptCompanion, aDamagedFileIsRefusedWithWhatIsWrong) {
    struct Case {
        const char* text;
        const char* error;
    };
    const char* first = "p.cpt: the first line must hold the unit flag (1 or 2) and the number of points";
    const Case cases[] = {
        {"", first},
        {"3 1\n1 2\n", first},
        {"1 -1\n", first},
        {"1 2.5\n", first},
        {"1 100001\n", first},
        {"1 nan\n", first},
        {"1 2\n1.0 2.0\n3.0\n", "p.cpt: point 2 of 2 is missing or not a number"},
        {"1 2\n1.0 2.0\n3.0 x\n", "p.cpt: point 2 of 2 is missing or not a number"},
        {"1 1\n1e999 2.0\n", "p.cpt: point 1 of 1 is missing or not a number"},
    };
    for (const Case& c : cases) {
        const TCptCompanion read = ReadCptCompanion(c.text, "p.cpt");
        EXPECT_FALSE(read.Ok) << c.text;
        EXPECT_EQ(read.Error, c.error) << c.text;
        EXPECT_TRUE(read.Points.empty()) << c.text;
    }
}

} // namespace
} // namespace quvex

// The companion file comes with the project, so that saving it (as Run
// Analysis does) keeps the cone points instead of writing an empty file.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "DataFile.hpp"
#include "DataUnit.hpp"

namespace quvex {
namespace {

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(CptCompanionFile, openingAndSavingTheOffshoreExampleKeepsItsConePoints) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "quvex-cpt-companion-test";
    fs::create_directories(dir);
    for (const char* ext : {".qx6d", ".cpt"})
        fs::copy_file(std::string(QUVEX_EXAMPLES "/offshore-pipe-cpt") + ext,
                      dir / (std::string("pile") + ext), fs::copy_options::overwrite_existing);
    const std::string data = (dir / "pile.qx6d").string();
    TProject project;
    const TReadResult read = project.Open(data, true);
    ASSERT_TRUE(read.Ok) << read.Message;
    // 120 points every 0.5 m; the first "5.00E-01 1.03E+04" (kPa, S.I.).
    ASSERT_EQ(project.Data().CptPointCount, 120);
    EXPECT_DOUBLE_EQ(static_cast<double>(project.MotionInput.CurvePoint(0, 0).Y), 0.5);
    EXPECT_DOUBLE_EQ(static_cast<double>(project.MotionInput.CurvePoint(0, 0).X), 10300.0);
    EXPECT_DOUBLE_EQ(static_cast<double>(project.MotionInput.CurvePoint(0, 119).Y), 60.0);
    project.Save();
    const TCptCompanion saved = ReadCptCompanion(Slurp((dir / "pile.cpt").string()), "pile.cpt");
    ASSERT_TRUE(saved.Ok) << saved.Error;
    ASSERT_EQ(saved.Points.size(), 120u);
    EXPECT_EQ(saved.Points[0], (std::pair<double, double>{0.5, 10300.0}));

    // A damaged companion file: the project opens without points and says so.
    std::ofstream(dir / "pile.cpt") << " 2 120\n 0.5 1.03E+04\n";
    const TReadResult damaged = project.Open(data, true);
    EXPECT_FALSE(damaged.Ok);
    EXPECT_NE(damaged.Message.find((dir / "pile.cpt").string() + ": point 2 of 120"), std::string::npos)
        << damaged.Message;
    EXPECT_EQ(project.Data().CptPointCount, 0);
    fs::remove_all(dir);
}

} // namespace
} // namespace quvex
