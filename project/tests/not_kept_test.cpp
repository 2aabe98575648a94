/*
 * Tests the notes the data-file reader returns for values the project model cannot hold. Each
 * shipped example must read with no notes, both as shipped and after settleForWriting and
 * dataFileText write it again. Single lines of one example are replaced so that each case yields
 * exactly one note, and that note must give the expected line, item and message start. The last
 * test checks which value the read project keeps when the top and bottom points of a layer
 * disagree.
 */
#include <quvex/project/project_file.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace quvex::project {
namespace {

// Reads the whole example file byte for byte; a file that cannot be opened gives an empty string.
std::string exampleText(const std::string& name) {
    std::ifstream in(std::string(QUVEX_EXAMPLES) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The text with its line `index` (0-based) replaced.
std::string withLine(const std::string& text, std::size_t index, const std::string& line) {
    // Each line read is written back with a newline, so the result always ends in one; an index
    // past the last line returns the text unchanged.
    std::istringstream in(text);
    std::string out, current;
    for (std::size_t i = 0; std::getline(in, current); ++i)
        out += (i == index ? line : current) + "\n";
    return out;
}

std::vector<Error> notesOf(const std::string& text) {
    std::vector<Error> notes;
    // The file name passed here is the one every note must carry; a refused read fails the test
    // but still returns whatever notes were collected.
    const Expected<Project> read = readDataText(text, "pile.qx6d", DataFormat::Current, &notes);
    EXPECT_TRUE(read) << (read ? "" : read.error().text());
    return notes;
}

TEST(NotKept, AFileTheProjectWroteHoldsNothingItCannotKeep) {
    for (const char* name :
         {"first-pile.qx6d", "steel-pipe-sand-clay.qx6d", "timber-tapered-fhwa.qx6d",
          "offshore-pipe-cpt.qx6d", "cpt-profile/harbour-quay-pile.qx6d"}) {
        EXPECT_TRUE(notesOf(exampleText(name)).empty()) << name;
        Expected<Project> read = readDataText(exampleText(name), name, DataFormat::Current);
        ASSERT_TRUE(read) << name;
        // Settling comes before writing, so the second notesOf checks what the writer produces and
        // not the example's own layout.
        settleForWriting(*read);
        EXPECT_TRUE(notesOf(dataFileText(*read)).empty()) << name;
    }
}

// first-pile.qx6d, 0-based lines: 7 method flags, 9-12 the clay layer's two
// points (records A and B), 13-16 the sand layer's.
TEST(NotKept, EachValueTheLayersCannotKeepIsNamedAtItsLineAndItem) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::size_t, const char*>> lines;
        int line, item;
        const char* message;
    };
    const Case cases[] = {
        {"a gap between the layers",
         {{13, "25 1 0.8 60 32 20"}},
         14,
         1,
         "layer 2: its top depth 25 is not 20, where the layer above ends (the ground surface "
         "for the first layer); the project's layers follow one another, so it is taken from 20"},
        {"the first layer below the ground",
         {{9, "2 2 0.0 50 0.0 0.0"}},
         10,
         1,
         "layer 1: its top depth 2 is not 0,"},
        {"a top point of another soil",
         {{13, "20 3 0.8 60 32 0"}},
         14,
         2,
         "layer 2: its top point is silt and its bottom point sand; the project takes the "
         "layer as sand"},
        {"another end bearing limit at the top",
         {{14, "0 40000 0 0 0 0 0 0 0 1 1"}},
         15,
         2,
         "layer 2: the maximum unit end bearing of its top point, 40000, differs from its "
         "bottom point's, 0; the project keeps one value a layer and takes 0"},
        {"another factor at the top",
         {{10, "0 0 500 200 0 0 0 0 0 0.8 1"}},
         11,
         10,
         "layer 1: the LRFD factor on unit side friction of its top point, 0.8, differs"},
        {"a clay's friction angle",
         {{9, "0.0 2 0.0 50 30 0.0"}},
         10,
         5,
         "layer 1, top point: the friction angle, 30, has no place in a clay layer and is not "
         "kept"},
        {"a sand's Su",
         {{16, "0 0 123 0 0 0 0 0 0 1 1"}},
         17,
         3,
         "layer 2, bottom point: the Su, 123, has no place in a sand layer"},
        {"user unit end bearing while API governs",
         {{7, "1 0 0 1 1 0 0 0 0"}, {12, "0 0 900 350 0 0 0 0 20 1 1"}},
         13,
         9,
         "layer 1, bottom point: the user unit end bearing, 20, is kept only while the "
         "user-specified method governs (Method 5), and is written as 0"},
    };
    const std::string first = exampleText("first-pile.qx6d");
    for (const Case& c : cases) {
        std::string text = first;
        for (const auto& [index, line] : c.lines)
            text = withLine(text, index, line);
        const std::vector<Error> notes = notesOf(text);
        ASSERT_EQ(notes.size(), 1u) << c.what;
        EXPECT_EQ(notes[0].file, "pile.qx6d") << c.what;
        EXPECT_EQ(notes[0].line, c.line) << c.what;
        EXPECT_EQ(notes[0].item, c.item) << c.what;
        // rfind at position 0 is a prefix test, so a case needs to spell out only the start of its
        // message.
        EXPECT_EQ(notes[0].message.rfind(c.message, 0), 0u) << c.what << ": " << notes[0].message;
    }
}

TEST(NotKept, TheProjectTakesTheBottomPointsWord) {
    // Combines the gap case and the end-bearing case, then checks the values the reader keeps.
    const std::string text =
        withLine(withLine(exampleText("first-pile.qx6d"), 13, "25 1 0.8 60 32 20"), 14,
                 "0 40000 0 0 0 0 0 0 0 1 1");
    Expected<Project> read = readDataText(text, "pile.qx6d", DataFormat::Current);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->layers.size(), 2u);
    // The gap is closed from above: layer 1 still ends at 20, so layer 2 starts there.
    EXPECT_EQ(read->layers[0].bottom, 20.0);
    EXPECT_EQ(read->layers[1].bottom, 80.0);
    // The bottom point's 0 is kept and the top point's 40000 is dropped.
    EXPECT_EQ(read->layers[1].maxEndBearing, 0.0);
}

} // namespace
} // namespace quvex::project
