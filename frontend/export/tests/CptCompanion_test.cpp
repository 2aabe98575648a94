// The CPT companion file read for the package: its points as written, and a
// damaged file refused with the file and the point named, no points kept.
#include "CptCompanion.hpp"

#include <gtest/gtest.h>

namespace quvex::package {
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
} // namespace quvex::package
