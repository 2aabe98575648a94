// Cells of the package's tables: a printed text carries a value only when it
// is a whole finite number, so the workbook never stores text as a number or
// a number as text.
#include <quvex/project/printed_table.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace quvex::package {
namespace {

TEST(PackageCell, printedTextsCarryAValueOnlyWhenTheyAreWholeFiniteNumbers) {
    struct Case {
        const char* text;
        std::optional<double> value;
        const char* shown;
    };
    const Case cases[] = {
        {"   350.3", 350.3, "350.3"},  {"-12.50 ", -12.5, "-12.50"}, {"0.00", 0.0, "0.00"},
        {"+7", 7.0, "+7"},             {"0.1234E+02", 12.34, "0.1234E+02"},
        {"********", std::nullopt, "********"}, {"", std::nullopt, ""},
        {"12abc", std::nullopt, "12abc"},        {"1e400", std::nullopt, "1e400"},
        {"nan", std::nullopt, "nan"},            {"inf", std::nullopt, "inf"},
        {"1.5 2.5", std::nullopt, "1.5 2.5"},
    };
    for (const Case& c : cases) {
        const TCell cell = TCell::Printed(c.text);
        EXPECT_EQ(cell.Value, c.value) << c.text;
        EXPECT_EQ(cell.Text, c.shown) << c.text;
    }
}

TEST(PackageCell, numbersArePrintedToTheirDecimalsAndNonFiniteValuesAreNotNumbers) {
    EXPECT_EQ(TCell::Number(36.9138, 2).Text, "36.91");
    EXPECT_EQ(TCell::Number(36.9138, 2).Value, 36.9138);
    EXPECT_EQ(TCell::Number(-0.25, 1).Text, "-0.2"); // round half to even, as printf
    EXPECT_EQ(TCell::Number(4, 0).Text, "4");
    EXPECT_FALSE(TCell::Number(NAN, 2).Value);
    EXPECT_FALSE(TCell::Number(INFINITY, 2).Value);
    EXPECT_EQ(TCell::Number(-INFINITY, 2).Text, "-");
}

} // namespace
} // namespace quvex::package
