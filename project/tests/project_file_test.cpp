// The project library's reader and writer of the data file and the CPT file:
// what every door reads, checks and writes.
#include <quvex/project/project_checks.hpp>
#include <quvex/project/project_file.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;
using namespace quvex;
using namespace quvex::project;

namespace {

class Folder {
public:
    // mkdtemp replaces the trailing XXXXXX in the buffer with a unique name and creates that
    // folder, so tests running side by side do not share files.
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "quvex-project-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    // The folder and everything the test wrote in it are removed when the Folder goes out of
    // scope.
    ~Folder() { fs::remove_all(path_); }
    std::string file(const std::string& name) const { return (fs::path(path_) / name).string(); }

private:
    std::string path_;
};

void write(const std::string& path, const std::string& text) {
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // any later read.
    std::ofstream(path, std::ios::binary) << text;
}

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

const std::string kExample = std::string(QUVEX_EXAMPLES) + "/steel-pipe-sand-clay.qx6d";

} // namespace

TEST(CptFile, oneRuleForDepthsAndOneMessageNamingFileLineAndItem) {
    Folder folder;
    const std::string path = folder.file("p.cpt");
    // Two readings at one depth are a sounding's own; a depth going up is not.
    write(path, " 2 3\n1.0 100\n1.0 120\n2.0 130\n");
    Expected<CptData> same = readCptFile(path, 2);
    ASSERT_TRUE(same) << same.error().text();
    EXPECT_EQ(same->points.size(), 3u);

    write(path, " 2 3\n1.0 100\n2.0 120\n1.5 130\n");
    Expected<CptData> up = readCptFile(path, 2);
    ASSERT_FALSE(up);
    EXPECT_EQ(up.error().file, path);
    EXPECT_EQ(up.error().line, 4);
    EXPECT_EQ(up.error().item, 1);
    EXPECT_EQ(up.error().message,
              "CPT point 3: depth 1.5 is above the depth 2 of the point before it");
}

TEST(CptFile, theUnitFlagConvertsTheFileIntoTheProjectsUnits) {
    Folder folder;
    const std::string path = folder.file("p.cpt");
    // 1 m = 3.2808399 ft; 100 kPa = 100 × 0.020885434 ksf = 2.0885434 ksf, and
    // u2 50 kPa = 1.0442717 ksf (to 1e-6: the program's kips per kN are
    // 0.2248089237). An English file's qc is written in psf.
    write(path, " 2 1 3 0.75\n1.0 100 50\n");
    // The second argument is the project's unit system, which the file's values are converted
    // into.
    Expected<CptData> english = readCptFile(path, 1);
    ASSERT_TRUE(english) << english.error().text();
    EXPECT_NEAR(english->points[0].depth, 3.2808399, 1e-7);
    EXPECT_NEAR(english->points[0].qc, 2.0885434, 1e-6);
    EXPECT_NEAR(english->porePressure[0], 1.0442717, 1e-6);
    EXPECT_DOUBLE_EQ(english->coneAreaRatio, 0.75);
    write(path, " 1 1\n10.0 2000\n");
    Expected<CptData> si = readCptFile(path, 2);
    ASSERT_TRUE(si) << si.error().text();
    EXPECT_NEAR(si->points[0].depth, 3.048, 1e-9);
    EXPECT_NEAR(si->points[0].qc, 95.760518, 1e-4); // 2 ksf = 2 × 47.880259 kPa
}

TEST(CptFile, anImportedSoundingIsNamedInTheFileAndReadBack) {
    Folder folder;
    Project p;
    p.data.UnitSystem = 2;
    p.cpt = {{0.5, 4000}, {1.0, 4500}};
    p.data.CptSoundingName = "CPT-07";
    p.data.CptSoundingFile = "/site/data/harbour.gef";
    const std::string text = cptFileText(p);
    // SOURCE keeps only the file name; the folders of the path are not written.
    EXPECT_EQ(text, " 2 2 \n  5.00E-01  4.00E+03\n  1.00E+00  4.50E+03\nSOUNDING CPT-07\n"
                    "SOURCE harbour.gef\n");
    write(folder.file("p.cpt"), text);
    Expected<CptData> read = readCptFile(folder.file("p.cpt"), 2);
    ASSERT_TRUE(read) << read.error().text();
    EXPECT_EQ(read->soundingName, "CPT-07");
    EXPECT_EQ(read->sourceFile, "harbour.gef");
    // Cone data typed or read from a text file name no sounding.
    p.data.CptSoundingName.clear();
    EXPECT_EQ(cptFileText(p).find("SOUNDING"), std::string::npos);
}

TEST(DataFile, aRecordRunningOnOverLinesWithWordsAfterItReadsAsWritten) {
    Expected<Project> plain = readDataFile(kExample, DataFormat::Current);
    ASSERT_TRUE(plain) << plain.error().text();
    std::string text = readText(kExample);
    // Record 5 split over two lines, with a remark after its last value.
    const std::size_t line5 = [&] {
        std::size_t at = 0;
        for (int i = 0; i < 4; ++i)
            at = text.find('\n', at) + 1;
        return at;
    }();
    // The third blank after that start becomes a line break, splitting the record. The remark goes
    // at the end of the second half, after the record's last value.
    const std::size_t third = text.find(' ', text.find(' ', text.find(' ', line5) + 1) + 1);
    text.insert(third, "\n");
    text.insert(text.find('\n', third + 1), "  remark: pile of the quay");
    Expected<Project> split = readDataText(text, "split.qx6d", DataFormat::Current);
    ASSERT_TRUE(split) << split.error().text();
    Project a = *plain, b = *split;
    settleForWriting(a);
    settleForWriting(b);
    // Both projects are settled and written before comparing, so the test compares what gets
    // written and not how the text was laid out.
    EXPECT_EQ(dataFileText(a), dataFileText(b));
}

TEST(DataFile, aBadValueIsNamedByRecordLineAndItem) {
    std::string text = readText(kExample);
    // Line 10 is the first soil point's record A: depth, type, Ko, γ', φ, Nq.
    std::size_t at = 0;
    // Skipping nine newlines reaches the tenth line, where the fifth word is replaced by x; the
    // message counts lines and items from 1.
    for (int i = 0; i < 9; ++i)
        at = text.find('\n', at) + 1;
    const std::size_t end = text.find('\n', at);
    text.replace(at, end - at, "0.0 1 0.8 62 x 20");
    Expected<Project> read = readDataText(text, "bad.qx6d", DataFormat::Current);
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().text(),
              "bad.qx6d, line 10, item 5: record 10, soil point 1, record A: value must be a "
              "number, found \"x\"");
}

TEST(DataFile, writtenProjectsReadBackToTheSameText) {
    Expected<Project> read = readDataFile(kExample, DataFormat::Current);
    ASSERT_TRUE(read) << read.error().text();
    Project p = *read;
    settleForWriting(p);
    const std::string once = dataFileText(p);
    Expected<Project> again = readDataText(once, "again.qx6d", DataFormat::Current);
    ASSERT_TRUE(again);
    settleForWriting(*again);
    // One settle-and-write pass must reach a fixed point: reading the written text and writing it
    // again changes nothing.
    EXPECT_EQ(dataFileText(*again), once);
}

TEST(Units, switchingConvertsEveryValueAndThePorePressuresWithQc) {
    Project p;
    p.data.UnitSystem = 2;
    p.cpt = {{1.0, 100.0}};
    p.data.CptPorePressure = {50.0};
    p.layers[0].bottom = 10.0;
    p.layers[0].top[0] = 18.0; // kN/m³ -> 114.59 pcf (18 × 6.3659)
    p.data.OuterDiameter = 1000; // mm -> 39.370 in
    switchUnits(p, 1);
    EXPECT_NEAR(p.cpt[0].depth, 3.2808399, 1e-7);
    EXPECT_NEAR(p.cpt[0].qc, 2.0885434, 1e-6);
    EXPECT_NEAR(p.data.CptPorePressure[0], 1.0442717, 1e-6);
    EXPECT_NEAR(p.layers[0].bottom, 32.808399, 1e-6);
    EXPECT_NEAR(p.layers[0].top[0], 114.5865, 1e-3);
    EXPECT_NEAR(p.data.OuterDiameter, 39.370079, 1e-6);
    // Switching back must restore the values to within 1e-9, so the factors used in each direction
    // undo each other.
    switchUnits(p, 2);
    EXPECT_NEAR(p.data.CptPorePressure[0], 50.0, 1e-9);
    EXPECT_NEAR(p.layers[0].top[0], 18.0, 1e-9);
}

TEST(Checks, conePointsMayRepeatADepthButNotGoUp) {
    Project p;
    p.cpt = {{1.0, 100}, {1.0, 110}, {2.0, 120}};
    EXPECT_TRUE(checkProject(p));
    p.cpt.push_back({1.5, 130});
    const Status s = checkProject(p);
    ASSERT_FALSE(s);
    EXPECT_EQ(s.error().message, "cpt[3].depth: 1.5 is above the depth 2 of the point before it");
}

TEST(ProjectFiles, aCptFileThatCannotBeReadOpensWithoutConeDataAndIsKept) {
    Folder folder;
    const std::string data = folder.file("p.qx6d");
    fs::copy_file(kExample, data);
    // The second line's qc holds a letter O in place of a zero, so that word is not a number.
    const std::string damaged = " 1 2\n1.0 1.O5E+04\n2.0 2000\n";
    write(folder.file("p.cpt"), damaged);
    // readProject refuses the whole project because of the CPT file, while openProject opens the
    // data and reports the cone data problem in cptProblem.
    Expected<Project> refused = readProject(data);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().line, 2);
    Expected<OpenedProject> opened = openProject(data, DataFormat::Current);
    ASSERT_TRUE(opened);
    ASSERT_TRUE(opened->cptProblem);
    EXPECT_TRUE(opened->project.cpt.empty());
    Project p = opened->project;
    p.data.Title = "Saved again";
    ASSERT_TRUE(writeProject(p));
    // While the project has no cone points, writing leaves the damaged CPT file exactly as it was.
    EXPECT_EQ(readText(folder.file("p.cpt")), damaged);
    EXPECT_EQ(readText(data).rfind("Saved again\n", 0), 0u);
    // Cone data entered again replace it.
    p.cpt = {{1.0, 2.0}};
    ASSERT_TRUE(writeProject(p));
    // New cone points replace the kept file. A qc of 2.0 is written as 2.00E+03, a thousand times
    // the value held in the project.
    EXPECT_EQ(readText(folder.file("p.cpt")), " 1 1 \n  1.00E+00  2.00E+03\n");
}
