#include "io/fixed_format.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace quvex::io {
namespace {

struct RealCase {
    double value;
    int width;
    int decimals;
    const char* expected;
};

TEST(FixedFormat, FFieldRoundsFromTheBinaryValueAndOverflowsToAsterisks) {
    const RealCase cases[] = {
        {36.9138, 10, 2, "     36.91"}, {0.0244, 10, 2, "      0.02"},
        {2.675, 6, 2, "  2.67"},   // 2.67499999... in binary
        {0.125, 6, 2, "  0.12"},   // exact tie: round half to even as printf does
        {-0.001, 7, 2, "  -0.00"}, // a negative value rounding to zero keeps its sign
        {1234.5, 6, 1, "1234.5"},       {12345.6, 6, 1, "******"},
        {-999.99, 7, 2, "-999.99"},     {-1000.0, 7, 2, "*******"},
        {std::nan(""), 5, 1, "*****"},  {std::numeric_limits<double>::infinity(), 8, 2, "********"},
        {1e308, 10, 2, "**********"},
    };
    for (const RealCase& c : cases)
        EXPECT_EQ(fieldF(c.value, c.width, c.decimals), c.expected) << c.value;
}

TEST(FixedFormat, EFieldWritesAZeroPointMantissa) {
    const RealCase cases[] = {
        {9999999.0, 8, 2, "0.10E+08"},
        {29e6, 10, 3, " 0.290E+08"},
        {0.0, 10, 3, " 0.000E+00"},
        {6.0, 10, 3, " 0.600E+01"},
        {0.000123456, 10, 3, " 0.123E-03"},
        {9.9996, 9, 3, "0.100E+02"}, // rounding carries into the exponent
        {1.7, 8, 2, "0.17E+01"},
        {0.125, 8, 2, "0.12E+00"},   // exact ties go to the even digit
        {0.375, 8, 2, "0.38E+00"},
        {1234.5, 10, 4, "0.1234E+04"},
        {1235.5, 10, 4, "0.1236E+04"},
        {0.0, 9, 3, "0.000E+00"},
        {-0.0, 10, 3, "-0.000E+00"},
        {-29e6, 10, 3, "-0.290E+08"},
        {-29e6, 9, 3, "-.290E+08"}, // one column short: the leading 0 goes
        {29e6, 8, 3, ".290E+08"},
        {-29e6, 8, 3, "********"},     // two columns short
        {1e-120, 10, 3, " 0.100-119"}, // three-digit exponent gives up the E
        {std::nan(""), 9, 2, "*********"},
    };
    for (const RealCase& c : cases)
        EXPECT_EQ(fieldE(c.value, c.width, c.decimals), c.expected) << c.value;
}

TEST(FixedFormat, IntegerFields) {
    EXPECT_EQ(fieldI(526, 4), " 526");
    EXPECT_EQ(fieldI(1234, 4), "1234");
    EXPECT_EQ(fieldI(12345, 4), "****");
    EXPECT_EQ(fieldI(-12, 3), "-12");
    EXPECT_EQ(fieldI(-123, 3), "***");
    EXPECT_EQ(fieldI(5, 2, 2), "05");
    EXPECT_EQ(fieldI(0, 2, 2), "00");
    EXPECT_EQ(fieldI(7, 4, 2), "  07");
    EXPECT_EQ(fieldI(123, 2, 2), "**");
}

TEST(FixedFormat, TextFieldsAreCutOrPadded) {
    EXPECT_EQ(fieldA("FT.", 5), "FT.  ");
    EXPECT_EQ(fieldA("ABCDEFG", 3), "ABC");
    EXPECT_EQ(fieldA("", 2), "  ");
}

TEST(FixedFormat, LineBuildsFieldsLeftToRight) {
    const Line line = Line().x(10).t("AREA =").f(36.9138, 10, 2).x(1).a("IN2", 3);
    EXPECT_EQ(line.str(), "          AREA =     36.91 IN2");
    TextOut out;
    out.empty(2).line(Line().rep('=', 3)).raw(">");
    EXPECT_EQ(out.text(), "\n\n===\n>");
}

TEST(FixedFormat, LongLinesKeepEveryCharacterAndCopy) {
    // A long path in the file-name block outgrows the line's own buffer.
    const std::string path(300, 'p');
    Line line = Line().x(5).t("Path : ").t(path);
    line.f(-1.25, 8, 1).a("FT.", 5).i(42, 4);
    const std::string expected = "     Path : " + path + "    -1.2FT.    42";
    EXPECT_EQ(line.str(), expected);
    const Line copy = line;
    EXPECT_EQ(copy.str(), expected);
    Line assigned = Line().t("short");
    assigned = copy;
    EXPECT_EQ(assigned.str(), expected);
    Line shortCopy = Line().t("short");
    line = shortCopy;
    EXPECT_EQ(line.str(), "short");
    TextOut out;
    out.line(copy);
    EXPECT_EQ(out.text(), expected + "\n");
}

} // namespace
} // namespace quvex::io

namespace quvex::io {
namespace {

// The fields round exactly as the C library's printf: compare with it over
// many values of every magnitude, including exact ties.
TEST(FixedFormat, RoundsAsPrintfDoes) {
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> exponent(-12, 12);
    for (int i = 0; i < 200000; ++i) {
        double v = mantissa(rng) * std::pow(10.0, exponent(rng));
        if (i % 10 == 0) v = std::round(v * 1000.0) / 1000.0 + 0.0005;     // near ties
        if (i % 17 == 0) v = std::ldexp(std::round(std::ldexp(v, 3)), -3); // exact ties
        const int decimals = i % 5;
        char expected[400];
        std::snprintf(expected, sizeof expected, "%.*f", decimals, v);
        ASSERT_EQ(fieldF(v, 40, decimals), std::string(40 - std::strlen(expected), ' ') + expected)
            << v;
        const int digits = 1 + i % 4;
        std::snprintf(expected, sizeof expected, "%.*e", digits - 1, std::fabs(v));
        const std::string e = fieldE(v, 20, digits);
        // Same significant digits as printf's: 0.DDD against D.DD.
        std::string printfDigits;
        for (const char* p = expected; *p && *p != 'e'; ++p)
            if (*p != '.') printfDigits += *p;
        ASSERT_NE(e.find("0." + printfDigits), std::string::npos) << v << " " << e;
    }
}

} // namespace
} // namespace quvex::io

namespace quvex::io {
namespace {

// The field texts as printf's own rounding gives them.
std::string printfF(double v, int width, int decimals) {
    if (!std::isfinite(v)) return std::string(static_cast<std::size_t>(width), '*');
    char text[400];
    const int length = std::snprintf(text, sizeof text, "%*.*f", width, decimals, v);
    if (length > width) return std::string(static_cast<std::size_t>(width), '*');
    return text;
}

std::string printfE(double v, int width, int digits) {
    const std::string asterisks(static_cast<std::size_t>(width), '*');
    if (!std::isfinite(v)) return asterisks;
    char text[64];
    std::snprintf(text, sizeof text, "%.*e", digits - 1, std::fabs(v)); // D.DDDe+XX
    std::string mantissa;
    const char* p = text;
    for (; *p != 'e'; ++p)
        if (*p != '.') mantissa += *p;
    // 0.DDDD × 10^(XX + 1); zero has the exponent 0.
    const int exponent = v == 0.0 ? 0 : std::atoi(p + 1) + 1;
    const int magnitude = std::abs(exponent);
    std::string field = std::signbit(v) ? "-0." : "0.";
    field += mantissa;
    if (magnitude <= 99) field += 'E';
    field += exponent < 0 ? '-' : '+';
    char exponentDigits[8];
    std::snprintf(exponentDigits, sizeof exponentDigits, magnitude > 99 ? "%03d" : "%02d",
                  magnitude);
    field += exponentDigits;
    const std::size_t w = static_cast<std::size_t>(width);
    if (field.size() == w + 1) field.erase(field[0] == '-' ? 1 : 0, 1);
    if (field.size() > w) return asterisks;
    return std::string(w - field.size(), ' ') + field;
}

// One of the kinds of value where rounding goes wrong first.
double awkwardValue(std::mt19937_64& rng, int i, int decimals, int digits) {
    std::uniform_real_distribution<double> unit(1.0, 10.0);
    std::uniform_int_distribution<int> wide(-40, 40), narrow(-8, 8);
    std::uniform_int_distribution<long long> whole(0, 99999999);
    const double sign = rng() % 2 == 0 ? 1.0 : -1.0;
    switch (i % 10) {
    case 0: // any magnitude, beyond the exact powers of ten too
        return sign * unit(rng) * std::pow(10.0, wide(rng));
    case 1: // the magnitudes of pile results
        return sign * unit(rng) * std::pow(10.0, narrow(rng));
    case 2: // decimal halves: just above or below a tie in binary
        return sign * (static_cast<double>(whole(rng) % 1000000) + 0.5) /
               std::pow(10.0, decimals);
    case 3: // exact ties of an F field: odd / 2^(d+1)
        return sign * std::ldexp(static_cast<double>(2 * (whole(rng) % 100000) + 1), -(decimals + 1));
    case 4: { // exact ties of an E field: an integer of one more digit ending in 5
        const long long lead = static_cast<long long>(std::pow(10.0, digits - 1));
        const long long n = lead + whole(rng) % (9 * lead);
        return sign * static_cast<double>(10 * n + 5) * std::pow(10.0, rng() % 8);
    }
    case 5: // rounding that carries into a new decade: 9.9995, 0.099996 ...
        return sign * (1.0 - std::pow(10.0, -(digits + rng() % 3)) * unit(rng) / 2.0) *
               std::pow(10.0, narrow(rng));
    case 6: // zeros and values rounding to zero with their sign
        return rng() % 3 == 0 ? sign * 0.0 : sign * unit(rng) * std::pow(10.0, -(decimals + 2));
    case 7: // subnormal, huge and overflowing values
        return sign * unit(rng) * std::pow(10.0, rng() % 2 == 0 ? -310 - narrow(rng) : 290 + narrow(rng));
    case 8: // neighbours of round decimals
        return std::nextafter(sign * static_cast<double>(whole(rng)) / std::pow(10.0, decimals + 1),
                              rng() % 2 == 0 ? 1e308 : -1e308);
    default: // integers, the widths' overflow limits among them
        return sign * static_cast<double>(whole(rng) % 100000000);
    }
}

// F and E fields against printf over more than a million values of every
// kind: any magnitude, decimal near-ties, exact binary ties, carries into the
// next decade, signed zeros, subnormals, and widths from too narrow to wide.
TEST(FixedFormat, MatchesPrintfOverAMillionValues) {
    std::mt19937_64 rng(16);
    for (int i = 0; i < 1000000; ++i) {
        const int decimals = static_cast<int>(rng() % 7);   // F: 0..6
        const int digits = 1 + static_cast<int>(rng() % 7); // E: 1..7 significant digits
        const double v = awkwardValue(rng, i, decimals, digits);
        const int fWidth = 1 + static_cast<int>(rng() % 24);
        const int eWidth = digits + 3 + static_cast<int>(rng() % 8);
        ASSERT_EQ(fieldF(v, fWidth, decimals), printfF(v, fWidth, decimals))
            << "F" << fWidth << "." << decimals << " of " << std::hexfloat << v;
        ASSERT_EQ(fieldE(v, eWidth, digits), printfE(v, eWidth, digits))
            << "E" << eWidth << "." << digits << " of " << std::hexfloat << v;
    }
}

TEST(FixedFormat, PrintfReferenceAgreesWithWorkedFields) {
    // The reference itself, against fields worked by hand.
    EXPECT_EQ(printfE(1234.5, 10, 4), "0.1234E+04"); // exact tie, to even
    EXPECT_EQ(printfE(-0.0, 10, 3), "-0.000E+00");
    EXPECT_EQ(printfE(9.9996, 9, 3), "0.100E+02");
    EXPECT_EQ(printfE(-29e6, 9, 3), "-.290E+08");
    EXPECT_EQ(printfE(1e-120, 10, 3), " 0.100-119");
    EXPECT_EQ(printfF(0.125, 6, 2), "  0.12");
    EXPECT_EQ(printfF(-1000.0, 7, 2), "*******");
}

} // namespace
} // namespace quvex::io
