#include "io/input_file.hpp"
#include "test_project.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace quvex::io {
namespace {

using test::Layer;
using test::Project;

InputData read(const std::string& text) {
    InputData d;
    readDataFile(text, "pile.qx6d", d);
    return d;
}

InputData read(const Project& p) {
    return read(p.text());
}

Layer layer(double top, double bottom, int type, std::initializer_list<double> a,
            std::initializer_list<double> b) {
    Layer l{top, bottom, type};
    std::copy(a.begin(), a.end(), l.a);
    std::copy(b.begin(), b.end(), l.b);
    return l;
}

TEST(DataFile, TitleLinesKeepTheirFirst72Characters) {
    Project p;
    p.title = std::string(70, 'T') + "12345";
    p.designer = "A. Designer   ";
    const InputData d = read(p);
    EXPECT_EQ(d.title, std::string(70, 'T') + "12");
    EXPECT_EQ(d.designer, "A. Designer   ");
}

TEST(DataFile, ARecordOnTwoLinesReadsAsOnOne) {
    const Project p;
    std::string text = p.text();
    const std::string oneLine = "1 1 2 0\n";
    ASSERT_NE(text.find(oneLine), std::string::npos);
    text.replace(text.find(oneLine), oneLine.size(), "1 1\n2 0\n");
    const InputData a = read(p), b = read(text);
    EXPECT_EQ(b.printInterval, a.printInterval);
    EXPECT_EQ(b.points.size(), 2u);
    EXPECT_EQ(b.closedEnd, a.closedEnd);
    EXPECT_DOUBLE_EQ(b.outerDiameter, 24.0); // record 5 still starts on its own line
}

TEST(DataFile, SectionRules) {
    Project circular;
    const InputData c = read(circular);
    EXPECT_DOUBLE_EQ(c.outerDiameter, 24.0);
    EXPECT_DOUBLE_EQ(c.innerDiameter, 23.0);
    // No enhanced end section: it spans the pile, 1.0E-7 short, with the pile's ID.
    EXPECT_NEAR(c.endSectionLength, 49.9999999, 1e-9);
    EXPECT_DOUBLE_EQ(c.endSectionInnerDiameter, 23.0);
    EXPECT_FALSE(c.hasEndSection);

    Project square;
    square.perimeter = 37.7;
    square.tipArea = 144.0;
    square.materialType = 3;
    const InputData s = read(square);
    EXPECT_NEAR(s.outerDiameter, 12.0003, 5e-5); // 37.7 / 3.1416
    EXPECT_DOUBLE_EQ(s.innerDiameter, 0.0);
    EXPECT_DOUBLE_EQ(s.tipArea, 1.0); // 144 in^2 is 1 ft^2
    EXPECT_DOUBLE_EQ(s.tipAreaAsRead, 144.0);

    square.units = 2;
    test::useSIUnitWeights(square);
    EXPECT_DOUBLE_EQ(read(square).tipArea, 144.0); // m^2 stay m^2

    Project enhanced;
    enhanced.endSectionLength = 10.0;
    enhanced.endSectionId = 22.0;
    const InputData e = read(enhanced);
    EXPECT_TRUE(e.hasEndSection);
    EXPECT_DOUBLE_EQ(e.endSectionLength, 10.0);
    EXPECT_DOUBLE_EQ(e.endSectionInnerDiameter, 22.0);
}

TEST(DataFile, SoilPointRules) {
    Project p;
    p.layers = {
        // clay: B1 = 2000 psf, B2 = 0 (no limit), Su 1200, Sr 600, YSR 2
        layer(0, 10, 2, {0, 120, 0, 0}, {2000, 0, 1200, 600, 2, 30, 20000, 500, 40000, 0.9, 0.8}),
        // sand written with 0.0, 25, 0.0 in B3-B5
        layer(10, 30, 1, {0.8, 60, 32, 25}, {0, 100000, 0.0, 25, 0.0, 0, 150000, 0, 0, 1, 1}),
        // silt carries its blow count in B4 too
        layer(30, 60, 3, {0.8, 55, 28, 0}, {0, 0, 800, 12, 0, 0, 0, 0, 0, 1, 1}),
    };
    const InputData d = read(p);
    ASSERT_EQ(d.points.size(), 6u);
    const SoilPoint& clay = d.points[0];
    EXPECT_DOUBLE_EQ(clay.maxFriction, 2.0);
    EXPECT_FALSE(clay.unlimitedFriction);
    EXPECT_DOUBLE_EQ(clay.maxEndBearing, kNoLimit);
    EXPECT_TRUE(clay.unlimitedBearing);
    EXPECT_DOUBLE_EQ(clay.su, 1.2);
    EXPECT_DOUBLE_EQ(clay.b4, 0.6);
    EXPECT_DOUBLE_EQ(clay.b5, 2.0);
    EXPECT_DOUBLE_EQ(clay.plasticityIndex, 30.0);
    EXPECT_DOUBLE_EQ(clay.qc, 20000.0);         // cone resistance stays as read
    EXPECT_DOUBLE_EQ(clay.userFriction, 500.0); // user values stay in psf here
    EXPECT_DOUBLE_EQ(clay.lrfdEndBearing, 0.8);

    const SoilPoint& sand = d.points[2];
    EXPECT_EQ(sand.type, 1);
    EXPECT_DOUBLE_EQ(sand.b4, 0.0);
    EXPECT_DOUBLE_EQ(sand.b5, 25.0);
    EXPECT_DOUBLE_EQ(sand.maxFriction, kNoLimit);
    EXPECT_DOUBLE_EQ(sand.maxEndBearing, 100.0);

    const SoilPoint& silt = d.points[4];
    EXPECT_DOUBLE_EQ(silt.b4, 0.0);
    EXPECT_DOUBLE_EQ(silt.b5, 12.0);
    EXPECT_DOUBLE_EQ(silt.su, 0.8);

    // The first point lighter than 75 pcf marks the submergence depth.
    EXPECT_DOUBLE_EQ(d.submergenceDepth, 10.0);
}

TEST(DataFile, SIStressesStayAsRead) {
    Project p;
    p.units = 2;
    p.od = 610;
    p.id = 584;
    p.layers = {layer(0, 5, 2, {0, 19, 0, 0}, {40, 0, 50, 20, 1, 20, 800, 0, 0, 1, 1}),
                layer(5, 60, 2, {0, 11.5, 0, 0}, {40, 0, 50, 20, 1, 20, 800, 0, 0, 1, 1})};
    const InputData d = read(p);
    EXPECT_DOUBLE_EQ(d.points[0].maxFriction, 40.0);
    EXPECT_DOUBLE_EQ(d.points[0].su, 50.0);
    EXPECT_DOUBLE_EQ(d.points[0].b4, 20.0);
    EXPECT_DOUBLE_EQ(d.submergenceDepth, 5.0); // 11.5 kN/m3 is below 12

    p.layers[1].a[1] = 12.0;
    EXPECT_DOUBLE_EQ(read(p).submergenceDepth, kNoSubmergence);
}

TEST(DataFile, ConditionalRecords) {
    Project p; // area option 0 with two rows, as a new project writes it
    p.criticalOption = 2;
    p.criticalDepth = 25.5;
    InputData d = read(p);
    EXPECT_EQ(d.areaRows.size(), 2u);
    EXPECT_DOUBLE_EQ(d.areaRows[1].area, 31.0);
    EXPECT_EQ(d.criticalDepthOption, 2);
    EXPECT_DOUBLE_EQ(d.criticalDepth, 25.5);
    EXPECT_FALSE(d.extraTzCurves);
    EXPECT_TRUE(d.extraTzDepths.empty());

    p.areaRowCount = 1; // no row follows record 14
    p.extraTz = {12.5, 30.0};
    d = read(p);
    EXPECT_TRUE(d.areaRows.empty());
    EXPECT_EQ(d.criticalDepthOption, 2);
    EXPECT_EQ(d.extraTzDepths, (std::vector<double>{12.5, 30.0}));

    // Anything after record 15 is ignored.
    EXPECT_NO_THROW(read(p.text() + "trailing words\n1 2 3\n"));
}

TEST(DataFile, MethodsAndOptions) {
    Project p;
    p.flags[0] = 1;
    p.flags[6] = 1;
    p.loadDirection = 1;
    p.tensionFactor = 0.8;
    p.clayDrained = 1;
    p.plug = 2;
    p.reduced = 1;
    const InputData d = read(p);
    EXPECT_EQ(d.selectedMethodCount(), 3);
    EXPECT_TRUE(d.methodSelected[kFhwa]);
    EXPECT_TRUE(d.methodSelected[kIcp]);
    EXPECT_TRUE(d.tension);
    EXPECT_DOUBLE_EQ(d.tensionReductionFactor, 0.8);
    EXPECT_TRUE(d.clayDrained);
    EXPECT_EQ(d.plugCondition, 2);
    EXPECT_TRUE(d.reducedResistance);
}

TEST(CptFile, ReadsItsPointsFreeFormat) {
    InputData d;
    readCptFile(" 1 3\n  5.00E-01  1.03E+04\n1.0,10500\n1.0 11000 extra\n", "pile.cpt", d);
    ASSERT_EQ(d.cpt.size(), 3u);
    EXPECT_DOUBLE_EQ(d.cpt[0].depth, 0.5);
    EXPECT_DOUBLE_EQ(d.cpt[0].qc, 10300.0);
    EXPECT_DOUBLE_EQ(d.cpt[2].qc, 11000.0); // equal depths are allowed
    readCptFile(" 2 0\n", "pile.cpt", d);
    EXPECT_TRUE(d.cpt.empty());
}


// The text with its line `number` (from 1) put in place of what it held.
std::string withLine(const std::string& text, int number, const std::string& line) {
    std::size_t start = 0;
    for (int i = 1; i < number; ++i) start = text.find('\n', start) + 1;
    const std::size_t end = text.find('\n', start);
    return text.substr(0, start) + line + text.substr(end);
}

// Counts beyond what the files hold are refused at their record and line,
// before any memory is spent on them; the largest allowed count reads.
TEST(DataFile, CountsBeyondTheFileLimitsAreRefusedAtTheirLine) {
    Project most;
    most.layers.clear();
    for (int i = 0; i < 40; ++i) most.layers.push_back(Layer{1.5 * i, 1.5 * (i + 1)});
    most.profileBottom = 60.0;
    most.extraTz = std::vector<double>(100, 10.0);
    most.areaRowCount = 100;
    const InputData d = read(most);
    EXPECT_EQ(d.points.size(), 80u);
    EXPECT_EQ(d.extraTzDepths.size(), 100u);
    EXPECT_EQ(d.areaRows.size(), 100u);

    Project depths;
    depths.extraTz = std::vector<double>(101, 10.0);
    Project rows;
    rows.areaRowCount = 101;
    struct Case {
        std::string text;
        int line;
        std::string message;
    };
    const Case cases[] = {
        {withLine(Project().text(), 4, "1 1 81 0"), 4,
         "record 4: soil point count must be at most 80, found 81"},
        {withLine(Project().text(), 4, "1 1 10000000 0"), 4,
         "record 4: soil point count must be at most 80, found 10000000"},
        {depths.text(), 15, "record 11a: depth count must be at most 100, found 101"},
        {rows.text(), 17, "record 14: row count must be at most 100, found 101"},
    };
    for (const Case& c : cases) {
        try {
            read(c.text);
            ADD_FAILURE() << "read: " << c.message;
        } catch (const InputError& e) {
            EXPECT_EQ(e.what(), c.message);
            EXPECT_EQ(e.line(), c.line) << c.message;
        }
    }
}

// A field sounding read every 2 cm to 40 m has 2001 points; the bound is far
// beyond any sounding, and refuses a count before memory is spent on it.
TEST(CptFile, AFieldSoundingIsReadAndACountBeyondAHundredThousandIsRefused) {
    InputData d;
    d.units = UnitSystem::SI;
    std::string field = " 2 2001\n";
    for (int i = 0; i <= 2000; ++i) field += std::to_string(i * 0.02) + " 100\n";
    readCptFile(field, "pile.cpt", d);
    ASSERT_EQ(d.cpt.size(), 2001u);
    EXPECT_DOUBLE_EQ(d.cpt.back().depth, 40.0);
    std::string most = " 2 100000\n";
    for (int i = 0; i < 100000; ++i) most += std::to_string(i) + " 100\n";
    readCptFile(most, "pile.cpt", d);
    EXPECT_EQ(d.cpt.size(), 100000u);
    for (const char* count : {"100001", "10000000"}) {
        try {
            readCptFile(std::string(" 2 ") + count + "\n1 100\n", "pile.cpt", d);
            ADD_FAILURE() << count;
        } catch (const InputError& e) {
            EXPECT_EQ(std::string(e.what()),
                      std::string("record 1: CPT point count must be at most 100000, found ") + count);
            EXPECT_EQ(e.line(), 1);
        }
    }
}

// A file larger than 64 MB is refused before it is read; a device is not
// read at all.
TEST(InputFiles, LargerThan64MegabytesAreRefused) {
    const std::string dir = test::freshFolder("too-large");
    const std::string big = dir + "/big.qx6d";
    test::writeFile(big, "");
    std::filesystem::resize_file(big, (std::size_t{64} << 20) + 1);
    const std::pair<std::string, std::string> cases[] = {
        {big, "the data file is larger than 64 MB (67108864 bytes)"},
        {"/dev/zero", "the data file is a device, not a regular file"},
    };
    for (const auto& [path, message] : cases) {
        try {
            readWholeFile(path, "data file");
            ADD_FAILURE() << path;
        } catch (const InputError& e) {
            EXPECT_EQ(std::string(e.what()), message);
            EXPECT_EQ(e.file(), path);
        }
    }
    test::writeFile(big, "small\n");
    EXPECT_EQ(readWholeFile(big, "data file"), "small\n");
}

} // namespace
} // namespace quvex::io

namespace quvex::io {
namespace {

// The optional last record of the unified CPT-based method.
TEST(UnifiedRecord, AFileWithoutItLeavesTheMethodOffWithItsDefaults) {
    const InputData d = read(Project());
    EXPECT_FALSE(d.hasUnifiedRecord);
    EXPECT_FALSE(d.methodSelected[kUnified]);
    EXPECT_FALSE(d.unified.plugLengthRatioGiven);
    EXPECT_DOUBLE_EQ(d.unified.interfaceFrictionAngle, 29.0);
    EXPECT_EQ(d.unified.baseAveraging, 1);
    EXPECT_EQ(d.unified.sensitivity, std::vector<double>{1.0});
}

TEST(UnifiedRecord, ItsValuesAreRead) {
    Project p;
    p.layers = {Layer{0, 20}, Layer{20, 60}};
    p.trailer = "\nUNIFIED 1 1 0.85 27.5 2 2\n0.5 1\n";
    const InputData d = read(p);
    EXPECT_TRUE(d.hasUnifiedRecord);
    EXPECT_TRUE(d.methodSelected[kUnified]);
    EXPECT_EQ(d.selectedMethodCount(), 2);
    EXPECT_TRUE(d.unified.plugLengthRatioGiven);
    EXPECT_DOUBLE_EQ(d.unified.plugLengthRatio, 0.85);
    EXPECT_DOUBLE_EQ(d.unified.interfaceFrictionAngle, 27.5);
    EXPECT_EQ(d.unified.baseAveraging, 2);
    EXPECT_EQ(d.unified.sensitivity, (std::vector<double>{0.5, 1.0}));
}

TEST(UnifiedRecord, ADamagedRecordIsRefusedAtItsLine) {
    struct Case {
        const char* what;
        const char* trailer;
        int line;
        const char* message;
    };
    // The record starts on line 21 of the one-layer test project.
    const Case cases[] = {
        {"flag", "UNIFIED 2 0 1 29 1 1\n1\n", 21,
         "record 16 (UNIFIED): UnifiedSelected must be 0 to 1, found 2"},
        {"plug length ratio", "UNIFIED 1 1 1.5 29 1 1\n1\n", 21,
         "record 16 (UNIFIED): PlugLengthRatio must be 0 to 1, found 1.5"},
        {"friction angle", "UNIFIED 1 0 1 60 1 1\n1\n", 21,
         "record 16 (UNIFIED): InterfaceFrictionAngle must be 5 to 45 degrees, found 60"},
        {"averaging rule", "UNIFIED 1 0 1 29 3 1\n1\n", 21,
         "record 16 (UNIFIED): BaseAveraging must be 1 to 2, found 3"},
        {"factor count", "UNIFIED 1 0 1 29 1 3\n1 1 1\n", 21,
         "record 16 (UNIFIED): sensitivity factor count must be 1 or the layer count 1, found 3"},
        {"factor", "UNIFIED 1 0 1 29 1 1\n0\n", 22,
         "record 16 (UNIFIED): sensitivity factor 1 must be 0.1 to 1, found 0"},
        {"truncated", "UNIFIED 1 0 1 29 1 1\n", 21,
         "record 16 (UNIFIED): the file ends before sensitivity factor 1 is read"},
        {"not a number", "UNIFIED 1 0 x 29 1 1\n1\n", 21,
         "record 16 (UNIFIED): PlugLengthRatio must be a number, found \"x\""},
    };
    for (const Case& c : cases) {
        Project p;
        p.trailer = c.trailer;
        try {
            read(p);
            ADD_FAILURE() << c.what << " read";
        } catch (const InputError& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.what;
            EXPECT_EQ(e.line(), c.line) << c.what;
        }
    }
}

TEST(CptFile, APorePressureColumnIsReadWhenRecordOneAnnouncesIt) {
    InputData d;
    d.units = UnitSystem::SI;
    readCptFile(" 2 2 3 0.8\n1 5000 100\n2 6000 150\n", "pile.cpt", d);
    ASSERT_EQ(d.cpt.size(), 2u);
    EXPECT_TRUE(d.cptHasPorePressure);
    EXPECT_DOUBLE_EQ(d.coneAreaRatio, 0.8);
    EXPECT_DOUBLE_EQ(d.cpt[1].u2, 150.0);
    // In an English run u2 is converted to psf as qc is: 150 kPa = 3132.814865 psf.
    InputData english;
    readCptFile(" 2 2 3 0.8\n1 5000 100\n2 6000 150\n", "pile.cpt", english);
    EXPECT_NEAR(english.cpt[1].u2, 150.0 * 20.88543243, 1e-5);
    EXPECT_NEAR(english.cpt[1].qc, 6000.0 * 20.88543243, 1e-4);
    // Two values a point, and words after the count, as before.
    readCptFile(" 2 1 2 0.75\n1 5000 100\n", "pile.cpt", d);
    EXPECT_FALSE(d.cptHasPorePressure);
    EXPECT_DOUBLE_EQ(d.cpt[0].u2, 0.0);
    readCptFile(" 2 1 points follow\n1 5000\n", "pile.cpt", d);
    EXPECT_FALSE(d.cptHasPorePressure);
    struct Case {
        const char* text;
        int line;
        const char* message;
    };
    const Case cases[] = {
        {" 2 1 4 0.8\n1 5000 100\n", 1, "record 1: values per point must be 2 to 3, found 4"},
        {" 2 1 3 1.2\n1 5000 100\n", 1,
         "record 1: cone area ratio must be above 0 and at most 1, found 1.2"},
        {" 2 1 3\n1 5000 100\n", 1,
         "record 1: the cone area ratio must follow the values per point on this line"},
        {" 2 2 3 0.8\n1 5000 100\n2 6000\n", 3,
         "CPT point 2: the file ends before u2 is read"},
    };
    for (const Case& c : cases) {
        try {
            readCptFile(c.text, "pile.cpt", d);
            ADD_FAILURE() << c.message;
        } catch (const InputError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
            EXPECT_EQ(e.line(), c.line) << c.message;
        }
    }
}

} // namespace
} // namespace quvex::io
