// `quvex cpt list|import` as a user runs them. Expected values are the files'
// readings converted by hand: 1 MPa = 1000 kPa = 20,885.43 psf, 1 m = 3.28084 ft.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

struct Outcome {
    int status = -1;
    std::string output; // standard output and error
};

std::string folder(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / ("quvex-cpt-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir.string();
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

Outcome quvex(const std::string& args) {
    const std::string out = folder("out") + "/output.txt";
    const int raw = std::system((std::string("timeout 20 '") + QUVEX_BIN + "' " + args + " > '" + out + "' 2>&1").c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readFile(out)};
}

std::string fixture(const std::string& name) { return std::string(QUVEX_SITEDATA_FIXTURES) + "/" + name; }

struct Point {
    double depth, value;
};

// The points of a companion file; its first record gives the unit flag and count.
std::vector<Point> readCompanion(const std::string& path, int& unitFlag) {
    std::istringstream in(readFile(path));
    int count = -1;
    in >> unitFlag >> count;
    std::vector<Point> points(static_cast<std::size_t>(std::max(count, 0)));
    for (Point& p : points) in >> p.depth >> p.value;
    return points;
}

struct Import {
    const char* name;
    std::string file, options;
    int unitFlag;
    std::vector<Point> expected;
};

void PrintTo(const Import& i, std::ostream* os) { *os << i.name; }

class CptImport : public testing::TestWithParam<Import> {};

TEST_P(CptImport, writesTheReadingsConvertedToTheUnitSystem) {
    const Import& c = GetParam();
    const std::string out = folder(c.name) + "/pile.cpt";
    const Outcome o = quvex("cpt import '" + fixture(c.file) + "' " + c.options + " --out '" + out + "'");
    ASSERT_EQ(o.status, 0) << o.output;
    int flag = 0;
    const std::vector<Point> points = readCompanion(out, flag);
    EXPECT_EQ(flag, c.unitFlag);
    ASSERT_EQ(points.size(), c.expected.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_NEAR(points[i].depth, c.expected[i].depth, 1e-6 * c.expected[i].depth) << i;
        EXPECT_NEAR(points[i].value, c.expected[i].value, 1e-6 * c.expected[i].value) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, CptImport,
    testing::Values(
        Import{"agsMpaSiQc", "two-locations-mpa-crlf.ags", "--sounding CPT01 --units si", 2,
               {{0.5, 1200}, {1.0, 2400}, {2.0, 3600}}},
        // qt = qc + u2 (1 - 0.8): 5.02 and 6.04 MPa
        Import{"agsMpaEnglishQt", "two-locations-mpa-crlf.ags", "--sounding CPT02/1 --units english --use qt", 1,
               {{3.28084, 104844.86}, {6.56168, 126148.00}}},
        Import{"agsKpaEnglishQc", "one-test-kpa-lf.ags", "--units english", 1,
               {{0.656168, 17752.616}, {1.968504, 27568.768}, {2.624672, 34983.095}}},
        // qt given as 0.86 and 1.70 MN/m2; 1320 + 9 x 0.15 computed
        Import{"agsKpaSiQt", "one-test-kpa-lf.ags", "--sounding BH-7/A --units si --use qt", 2,
               {{0.2, 860}, {0.6, 1321.35}, {0.8, 1700}}},
        Import{"gefSiQt", "corrected-depth-crlf.gef", "--units si --use qt", 2,
               {{0.5, 1506}, {1.5, 2512}, {2.0, 3015}}},
        Import{"gefEnglishQc", "corrected-depth-crlf.gef", "--sounding CPT-G1 --units english", 1,
               {{1.64042, 31328.145}, {4.92126, 52213.575}, {6.56168, 62656.29}}},
        Import{"gefSeparatorsSiQc", "separators-kpa-lf.gef", "--units si", 2, {{0.1, 400}, {0.2, 520}, {0.3, 610}}}),
    [](const testing::TestParamInfo<Import>& info) { return std::string(info.param.name); });

TEST(CptList, printsOneLinePerSoundingWithWhatItGives) {
    const Outcome o = quvex("cpt list '" + fixture("two-locations-mpa-crlf.ags") + "'");
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.output, "CPT01/1  3 readings  0.50 m to 2.00 m  qc fs u2 qt(from u2)  (1 void reading skipped)\n"
                        "CPT02/1  2 readings  1.00 m to 2.00 m  qc fs u2 qt(from u2)\n"
                        "CPT02/2  2 readings  0.50 m to 1.25 m  qc\n");
    const Outcome kpa = quvex("cpt list '" + fixture("one-test-kpa-lf.ags") + "'");
    EXPECT_EQ(kpa.output, "BH-7/A  3 readings  0.20 m to 0.80 m  qc fs u2 qt  (1 void reading skipped)\n");
}

struct Refused {
    const char* name;
    std::string args;
    std::string message;
};

void PrintTo(const Refused& r, std::ostream* os) { *os << r.name; }

class CptRefusal : public testing::TestWithParam<Refused> {};

TEST_P(CptRefusal, endsWithStatusOneAndLeavesTheOutputAlone) {
    const Refused& r = GetParam();
    const std::string dir = folder(r.name);
    std::ofstream(dir + "/bad.ags", std::ios::binary)
        << "\"GROUP\",\"SCPG\"\r\n\"HEADING\",\"LOCA_ID\",\"SCPG_TESN\"\r\n\"UNIT\",\"\",\"\"\r\n"
           "\"DATA\",\"A\",\"1\"\r\n\r\n\"GROUP\",\"SCPT\"\r\n"
           "\"HEADING\",\"LOCA_ID\",\"SCPG_TESN\",\"SCPT_DPTH\",\"SCPT_RES\"\r\n"
           "\"UNIT\",\"\",\"\",\"m\",\"MPa\"\r\n\"DATA\",\"A\",\"1\",\"1.0\",\"2\"\r\n\"DATA\",\"A\",\"1\",\"0.5\",\"2\"\r\n";
    const std::string out = dir + "/pile.cpt";
    std::ofstream(out) << " 2 1 \n  1  1000\n";
    std::string args = r.args;
    for (std::size_t at; (at = args.find("DIR")) != std::string::npos;) args.replace(at, 3, dir);
    const Outcome o = quvex(args + " --out '" + out + "'");
    EXPECT_EQ(o.status, 1) << o.output;
    EXPECT_THAT(o.output, HasSubstr(r.message));
    EXPECT_EQ(readFile(out), " 2 1 \n  1  1000\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CptRefusal,
    testing::Values(
        Refused{"severalSoundings", "cpt import '" + fixture("two-locations-mpa-crlf.ags") + "' --units si",
                "the file holds 3 soundings; choose one of CPT01/1, CPT02/1, CPT02/2"},
        Refused{"locationWithSeveralTests",
                "cpt import '" + fixture("two-locations-mpa-crlf.ags") + "' --sounding CPT02 --units si",
                "location CPT02 has 2 tests; choose one of CPT02/1, CPT02/2"},
        Refused{"qtWithoutPorePressure",
                "cpt import '" + fixture("two-locations-mpa-crlf.ags") + "' --sounding CPT02/2 --units si --use qt",
                "sounding CPT02/2 gives no corrected cone resistance qt"},
        Refused{"qtWithAVoidPorePressure", "cpt import '" + fixture("separators-kpa-lf.gef") + "' --units si --use qt",
                "gives no corrected cone resistance qt"},
        Refused{"malformedFile", "cpt import DIR/bad.ags --units english",
                "bad.ags, line 10, SCPT_DPTH: depth 0.5 m is not below the depth 1 m"},
        Refused{"missingFile", "cpt import DIR/none.gef --units si", "none.gef: the file cannot be opened"}),
    [](const testing::TestParamInfo<Refused>& info) { return std::string(info.param.name); });

TEST(CptImport, refusesToReplaceTheFileItReads) {
    const std::string dir = folder("same");
    fs::copy_file(fixture("separators-kpa-lf.gef"), dir + "/s.gef");
    const Outcome o = quvex("cpt import '" + dir + "/s.gef' --units si --out '" + dir + "/s.gef'");
    EXPECT_EQ(o.status, 1);
    EXPECT_THAT(o.output, HasSubstr("is the file being imported"));
    EXPECT_EQ(readFile(dir + "/s.gef"), readFile(fixture("separators-kpa-lf.gef")));
}

// The bundled site files give the offshore example its cone data.
TEST(CptImport, offshoreExampleRunsWithImportedConeData) {
    for (const std::string site : {"offshore-site.ags --sounding OS-01", "offshore-site-os03.gef"}) {
        SCOPED_TRACE(site);
        const std::string dir = folder("offshore");
        fs::copy_file(std::string(QUVEX_EXAMPLES) + "/offshore-pipe-cpt.qx6d", dir + "/pile.qx6d");
        const Outcome imported = quvex("cpt import " + std::string(QUVEX_EXAMPLES) + "/" + site +
                                       " --units si --out '" + dir + "/pile.cpt'");
        ASSERT_EQ(imported.status, 0) << imported.output;
        int flag = 0;
        EXPECT_EQ(readCompanion(dir + "/pile.cpt", flag).size(), 59u);
        const Outcome run = quvex("run '" + dir + "/pile.qx6d'");
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_THAT(run.output, HasSubstr("ok      " + dir + "/pile.qx6o"));
    }
}


// What `list` shows of contractors' files: the pre-excavated depth, escaped
// control characters, and the same refusals as `import`.
TEST(CptList, showsThePreExcavatedDepthAndEscapesControlCharacters) {
    const std::string dir = folder("escapes");
    const std::string name = dir + "/cpt\x1b[31m.gef";
    std::ofstream(name, std::ios::binary)
        << "#GEFID= 1, 1, 0\n#TESTID= A\x1b]0;owned\x07\n#COLUMN= 2\n#MEASUREMENTVAR= 13, 0.50, m, pre-excavated\n"
           "#COLUMNINFO= 1, m, depth, 1\n#COLUMNINFO= 2, Mpa, qc, 2\n#EOH=\n0.3 1\n0.6 2\n0.9 3\n";
    const Outcome o = quvex("cpt list '" + name + "'");
    EXPECT_EQ(o.status, 0) << o.output;
    EXPECT_EQ(o.output, "A\\x1B]0;owned\\x07  2 readings  0.60 m to 0.90 m  qc  pre-excavated to 0.50 m  "
                        "(1 reading in the excavation skipped)\n");
    const Outcome bad = quvex("cpt list '" + dir + "/none\x1b[2J.gef'");
    EXPECT_EQ(bad.status, 1);
    EXPECT_THAT(bad.output, HasSubstr("none\\x1B[2J.gef: the file cannot be opened"));
}

TEST(CptList, refusesAnEmptyTestGroupAndADeviceWithoutEnd) {
    const std::string dir = folder("emptyscpg");
    std::ofstream(dir + "/empty.ags", std::ios::binary)
        << "\"GROUP\",\"SCPG\"\n\"HEADING\",\"LOCA_ID\",\"SCPG_TESN\"\n\"UNIT\",\"\",\"\"\n\n\"GROUP\",\"SCPT\"\n"
           "\"HEADING\",\"LOCA_ID\",\"SCPG_TESN\",\"SCPT_DPTH\",\"SCPT_RES\"\n\"UNIT\",\"\",\"\",\"m\",\"MPa\"\n";
    for (const std::string command : {"list", "import"}) {
        const Outcome o = quvex("cpt " + command + " '" + dir + "/empty.ags'" +
                                (command == "import" ? " --units si --out '" + dir + "/x.cpt'" : ""));
        EXPECT_EQ(o.status, 1) << command;
        EXPECT_THAT(o.output, HasSubstr("empty.ags, line 1: group SCPG lists no cone test")) << command;
    }
    const Outcome zero = quvex("cpt list /dev/zero");
    EXPECT_EQ(zero.status, 1);
    EXPECT_THAT(zero.output, HasSubstr("/dev/zero: the file is not a regular file (a device)"));
}

// A named pipe given as the site file is refused at once, not waited on
// (`timeout` ends a command that hangs with status 124).
TEST(CptList, refusesANamedPipeWithoutWaiting) {
    const std::string dir = folder("fifo");
    const std::string pipe = dir + "/site.ags";
    std::remove(pipe.c_str());
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    for (const std::string command : {"list", "import"}) {
        const Outcome o = quvex("cpt " + command + " '" + pipe + "'" +
                                (command == "import" ? " --units si --out '" + dir + "/x.cpt'" : ""));
        EXPECT_EQ(o.status, 1) << command;
        EXPECT_THAT(o.output, HasSubstr("site.ags: the file is not a regular file (a named pipe)")) << command;
    }
}

// Two readings of sand (qc 10 MPa, fs 50 kPa) at 1 and 2 m over two of clay
// (qc 0.3 MPa, fs 15 kPa) at 3 and 4 m: layers 0-2.5 m sand and 2.5-4 m clay
// (1 m = 3.28084 ft: 8.2021 ft and 13.1234 ft).
std::string twoLayerSounding(const std::string& dir) {
    const std::string path = dir + "/two.gef";
    std::ofstream(path, std::ios::binary)
        << "#GEFID= 1, 1, 0\r\n#TESTID= T2\r\n#COLUMN= 3\r\n#COLUMNINFO= 1, m, depth, 1\r\n"
           "#COLUMNINFO= 2, MPa, qc, 2\r\n#COLUMNINFO= 3, kPa, fs, 3\r\n#EOH=\r\n"
           "1.0 10 50\r\n2.0 10 50\r\n3.0 0.3 15\r\n4.0 0.3 15\r\n";
    return path;
}

std::vector<std::string> csvRows(const std::string& path) {
    std::vector<std::string> rows;
    std::istringstream in(readFile(path));
    for (std::string line; std::getline(in, line);) rows.push_back(line);
    return rows;
}

std::vector<std::string> cells(const std::string& row) {
    std::vector<std::string> out;
    std::istringstream in(row);
    for (std::string cell; std::getline(in, cell, ',');) out.push_back(cell);
    return out;
}

TEST(CptProfile, writesOneRowPerLayerWithUnitsInTheHeadings) {
    const std::string dir = folder("profile");
    const std::string site = twoLayerSounding(dir);
    for (const std::string units : {"si", "english"}) {
        SCOPED_TRACE(units);
        const Outcome o = quvex("cpt profile '" + site + "' --units " + units + " --out '" + dir + "/p.csv'");
        ASSERT_EQ(o.status, 0) << o.output;
        const auto rows = csvRows(dir + "/p.csv");
        ASSERT_EQ(rows.size(), 3u);
        const auto head = cells(rows[0]), sand = cells(rows[1]), clay = cells(rows[2]);
        EXPECT_EQ(head[2], units == "si" ? "top (m)" : "top (ft)");
        EXPECT_EQ(head[12], units == "si" ? "Su top (kPa)" : "Su top (psf)");
        EXPECT_EQ(sand[1], "sand");
        EXPECT_EQ(clay[1], "clay");
        const double f = units == "si" ? 1.0 : 3.28084;
        EXPECT_NEAR(std::stod(sand[2]), 0, 1e-9);
        EXPECT_NEAR(std::stod(sand[3]), 2.5 * f, 1e-4);
        EXPECT_NEAR(std::stod(clay[3]), 4.0 * f, 1e-4);
        // qc of the clay: 300 kPa = 6265.6 psf at top and bottom
        EXPECT_NEAR(std::stod(clay[16]), units == "si" ? 300 : 6265.63, 0.01);
    }
}

TEST(CptProfile, intoTheExamplePileReplacesItsLayersOnlyWhenAskedAndRuns) {
    const std::string dir = folder("into");
    const std::string examples = std::string(QUVEX_EXAMPLES) + "/cpt-profile";
    fs::copy_file(examples + "/harbour-quay-pile.qx6d", dir + "/pile.qx6d");
    const std::string site = twoLayerSounding(dir);
    const std::string before = readFile(dir + "/pile.qx6d");
    const Outcome kept =
        quvex("cpt profile '" + site + "' --units si --into '" + dir + "/pile.qx6d' --out '" + dir + "/p.csv'");
    EXPECT_EQ(kept.status, 1);
    EXPECT_THAT(kept.output, HasSubstr("has 5 soil layers of its own; give --replace-layers"));
    EXPECT_EQ(readFile(dir + "/pile.qx6d"), before);
    EXPECT_FALSE(fs::exists(dir + "/p.csv")); // a refusal writes nothing
    const Outcome english = quvex("cpt profile '" + site + "' --units english --into '" + dir + "/pile.qx6d'");
    EXPECT_EQ(english.status, 1);
    EXPECT_THAT(english.output, HasSubstr("is in S.I. units; give --units si"));

    const Outcome made = quvex("cpt profile '" + examples + "/harbour-quay-cpt07.gef' --units si --water-depth 1.0"
                               " --replace-layers --into '" + dir + "/pile.qx6d'");
    ASSERT_EQ(made.status, 0) << made.output;
    // the shipped example is what this command makes
    EXPECT_EQ(readFile(dir + "/pile.qx6d"), readFile(examples + "/harbour-quay-pile.qx6d"));
    EXPECT_EQ(readFile(dir + "/pile.cpt"), readFile(examples + "/harbour-quay-pile.cpt"));
    const Outcome run = quvex("run '" + dir + "/pile.qx6d'");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr("ok      " + dir + "/pile.qx6o"));
}

TEST(CptProfile, intoANewProjectWritesItsLayersAndConePoints) {
    const std::string dir = folder("new");
    const Outcome o = quvex("cpt profile '" + twoLayerSounding(dir) + "' --units english --into '" + dir + "/new.qx6d'");
    ASSERT_EQ(o.status, 0) << o.output;
    EXPECT_THAT(o.output, HasSubstr("2 soil layers, 4 cone points; give the pile before running it"));
    std::istringstream data(readFile(dir + "/new.qx6d"));
    std::string line;
    for (int i = 0; i < 4; ++i) std::getline(data, line);
    int units = 0, interval = 0, points = 0;
    std::istringstream(line) >> units >> interval >> points;
    EXPECT_EQ(units, 1);
    EXPECT_EQ(points, 4); // two soil points a layer
    int flag = 0;
    const auto cone = readCompanion(dir + "/new.cpt", flag);
    EXPECT_EQ(flag, 1);
    ASSERT_EQ(cone.size(), 4u);
    EXPECT_NEAR(cone[0].depth, 3.28084, 1e-5);
    EXPECT_NEAR(cone[0].value, 208854.3, 0.1); // 10 MPa in psf
}

struct ProfileRefusal {
    const char* name;
    std::string args;
    std::string message;
};

void PrintTo(const ProfileRefusal& r, std::ostream* os) { *os << r.name; }

class CptProfileRefusal : public testing::TestWithParam<ProfileRefusal> {};

TEST_P(CptProfileRefusal, endsWithAMessageAndWritesNothing) {
    const ProfileRefusal& r = GetParam();
    const std::string dir = folder(r.name);
    twoLayerSounding(dir);
    std::string args = r.args;
    for (std::size_t at; (at = args.find("DIR")) != std::string::npos;) args.replace(at, 3, dir);
    const Outcome o = quvex("cpt profile " + args);
    EXPECT_NE(o.status, 0) << o.output; // 1 for a refused file, a usage error's own status otherwise
    EXPECT_THAT(o.output, HasSubstr(r.message));
    EXPECT_FALSE(fs::exists(dir + "/p.csv"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CptProfileRefusal,
    testing::Values(
        ProfileRefusal{"noOutput", "DIR/two.gef --units si", "At least 1 option from [-o,--out,--into]"},
        ProfileRefusal{"nktOutOfRange", "DIR/two.gef --units si --nkt 0 --out DIR/p.csv", "--nkt"},
        ProfileRefusal{"negativeWaterDepth", "DIR/two.gef --units si --water-depth -1 --out DIR/p.csv",
                       "--water-depth"},
        ProfileRefusal{"outIsTheSiteFile", "DIR/two.gef --units si --out DIR/two.gef", "is the file being read"}),
    [](const testing::TestParamInfo<ProfileRefusal>& info) { return std::string(info.param.name); });

} // namespace
