#include <gtest/gtest.h>

#include "MiscMath.hpp"
#include "NumberEntry.hpp"

namespace quvex {
namespace {

// An entry box without a widget: the text is a plain string.
struct TTextEntry : TNumberEntry {
    explicit TTextEntry(TKind kind = TKind::Edit) : TNumberEntry(kind) {}
    std::string text = "0";
    std::string EntryText() const override { return text; }
    void SetEntryText(const std::string& t) override { text = t; }
};

struct TCheckCase {
    const char* typed;
    long double min, max;
    bool integerOnly;
    bool passes;
    const char* shown;   // the text after the check
    const char* message; // what the user is told ("" when it passed)
};

class EntryCheck : public ::testing::TestWithParam<TCheckCase> {};

TEST_P(EntryCheck, TextAndMessage) {
    const TCheckCase& c = GetParam();
    TTextEntry e;
    e.SetMaxVal(c.max);
    e.SetMinVal(c.min);
    e.SetIntegerOnly(c.integerOnly);
    e.text = c.typed;
    std::string message;
    EXPECT_EQ(e.Check(message), c.passes);
    EXPECT_EQ(e.Passed(), c.passes);
    EXPECT_EQ(e.text, c.shown);
    EXPECT_EQ(message, c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EntryCheck,
    ::testing::Values(
        TCheckCase{"3/4", 0, 1, false, true, "0.75", ""},
        TCheckCase{"2*3", -10, 10, false, true, "6", ""},
        TCheckCase{"1.5", 0, 10, true, false, "1.5", "Entry must be an integer."},
        TCheckCase{"abc", 0, 10, true, false, "abc", "Entry must be a valid integer."},
        TCheckCase{"abc", 0, 10, false, false, "abc",
                   "Entry could not be evaluated:\rinvalid character(s) in expression"},
        // Out of range: refused naming the range and the value; the typed
        // text stays for correction.
        TCheckCase{"-1", 0, 10, false, false, "-1", "Entry must be at least 0, found -1."},
        TCheckCase{"12.5", 0, 12.25L, false, false, "12.5", "Entry must be at most 12.25, found 12.5."},
        TCheckCase{"-80", 0, TNumberEntry::kLargest, false, false, "-80",
                   "Entry must be at least 0, found -80."},
        TCheckCase{"1e400", -TNumberEntry::kLargest, TNumberEntry::kLargest, false, false, "1e400",
                   "Entry must be a number no larger than 1E308 in size, found 1e400."},
        TCheckCase{"-1e400", 0, TNumberEntry::kLargest, false, false, "-1e400",
                   "Entry must be a number no larger than 1E308 in size, found -1e400."},
        TCheckCase{"10", 0, 10, true, true, "10", ""}));

TEST(EntryRange, LoweringTheMaximumLowersTheNumber) {
    TTextEntry e;
    e.SetNumber(7);
    e.SetMaxVal(5);
    EXPECT_EQ(e.text, "5");
    e.SetMinVal(9); // above the maximum: becomes the maximum
    EXPECT_EQ(e.MinVal(), 5);
}

TEST(EntryRange, ANumberBeyondADoubleIsRefusedAndKept) {
    TTextEntry e;
    e.SetCaption("&Total length");
    e.text = "1e309";
    std::string message;
    EXPECT_FALSE(e.Check(message));
    EXPECT_EQ(message, "Total length must be a number no larger than 1E308 in size, found 1e309.");
    EXPECT_EQ(e.text, "1e309");
    EXPECT_FALSE(e.Check(message)) << "refused again, never replaced by a limit";
    // Where the field has a range in the value-check table, the message gives it.
    e.SetValueRange(checks::Field::FrictionAngle);
    e.text = "1e400";
    EXPECT_FALSE(e.Check(message));
    EXPECT_EQ(message, "Total length must be from 0 to 60 degrees, found 1e400.");
}

TEST(EntryRange, IntegerOnlyBringsTheRangeInto32Bits) {
    TTextEntry e;
    ASSERT_EQ(e.MaxVal(), TNumberEntry::kLargest);
    e.SetIntegerOnly(true);
    EXPECT_EQ(e.MaxVal(), 2147483647.0L);
    EXPECT_EQ(e.MinVal(), -2147483648.0L);
}

TEST(EntryRange, NothingIsClampedWhileLoading) {
    TTextEntry e;
    e.SetMaxVal(10);
    {
        TLoadingGuard loading(e);
        e.SetNumber(25);
        e.SetMaxVal(5);
        e.SetMinVal(8); // stored as it comes
    }
    EXPECT_EQ(e.text, "25");
    EXPECT_EQ(e.MaxVal(), 5);
    EXPECT_EQ(e.MinVal(), 8);
    e.SetNumber(25);
    EXPECT_EQ(e.text, "5"); // clamped to the maximum once loading is over
}

TEST(EntryFormat, HexadecimalAndComboForms) {
    TTextEntry hex;
    hex.SetHex(true);
    hex.SetNumber(31);
    EXPECT_EQ(hex.text, "$001F");
    hex.text = "$1F+1";
    std::string message;
    EXPECT_TRUE(hex.Check(message));
    EXPECT_EQ(hex.text, "$0020");

    TTextEntry combo(TNumberEntry::TKind::Combo);
    EXPECT_EQ(combo.MinVal(), 0); // a combo made at run time starts with 0..0
    EXPECT_EQ(combo.MaxVal(), 0);
    combo.SetMaxVal(1e6);
    combo.SetNumber(1.0L / 3.0L);
    EXPECT_EQ(combo.text, "0.33333333"); // 8 significant digits
    combo.SetIntegerOnly(true);
    combo.SetNumber(7.9L);
    EXPECT_EQ(combo.text, "7"); // truncated
    combo.text = "2.5"; // a combo keeps its text as typed when it passes
    combo.SetIntegerOnly(false);
    EXPECT_TRUE(combo.Check(message));
    EXPECT_EQ(combo.text, "2.5");
}

TEST(EntryLabel, CaptionWithUnitsOfTheSystem) {
    TTextEntry e;
    e.SetCaption("Depth");
    EXPECT_EQ(e.LabelText(), "Depth");
    e.SetUnitsString("L2");
    EXPECT_EQ(e.LabelText(), "Depth (ft)");
    e.SetUnits(2);
    EXPECT_EQ(e.LabelText(), "Depth (m)");
    e.SetUnits(7); // clamped to 3: the codes as written
    EXPECT_EQ(e.Units(), 3);
    e.SetUnits(-1);
    EXPECT_EQ(e.Units(), 1);

    TTextEntry combo(TNumberEntry::TKind::Combo);
    combo.SetCaption("Unit Weight");
    combo.SetUnitsString("F/L^3"); // the combo form knows only F and L
    EXPECT_EQ(combo.LabelText(), "Unit Weight (lbs/in\u00b3)");
    combo.SetUnits(2);
    EXPECT_EQ(combo.LabelText(), "Unit Weight (kN/m\u00b3)");
}

TEST(EntryUnits, ConvertingShowsTheValueInTheNewSystem) {
    TTextEntry e;
    e.SetUnitsString("L2");
    e.SetNumber(10);
    e.ConvertUnits(2);
    // 10 ft over the stored 3.280839895 ft per m
    EXPECT_NEAR(std::stod(e.text), 3.048, 1e-9);
    EXPECT_EQ(e.Units(), 2);
    EXPECT_EQ(e.LabelText(), " (m)");
    const std::string si = e.text;
    e.SetUnits(1); // only the label
    EXPECT_EQ(e.text, si);
    e.SetUnits(2);
    e.ConvertUnits(1);
    EXPECT_NEAR(std::stod(e.text), 10.0, 1e-12);
    EXPECT_EQ(e.LabelText(), " (ft)");
}

} // namespace
} // namespace quvex
