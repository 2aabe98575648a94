// The engine's refusals of a data file told in engineering words, with the
// field's name and units; lines it does not know stay as they are.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineReasons.hpp"

namespace quvex {
namespace {

TEST(EngineReasons, RecordFieldsAreNamedWithTheirUnits) {
    struct Case {
        const char* engine;
        int units;
        const char* words;
    };
    const std::vector<Case> cases{
        {"line 5, item 7: record 5: StickupLength 2 is longer than TotalLength 1", 1,
         "The stickup length, 2 ft, is longer than the total length, 1 ft."},
        {"record 5: StickupLength 2.5 is longer than TotalLength 1.5", 2,
         "The stickup length, 2.5 m, is longer than the total length, 1.5 m."},
        {"line 5, record 5: OuterDiameter of a circular pile must be greater than 0, found 0", 1,
         "The outer diameter of a circular pile must be greater than 0, found 0."},
        {"record 3: PrintInterval must be 1 or more, found 0", 1,
         "The print interval must be 1 or more, found 0."},
        // Lines without a known field stay as the engine wrote them.
        {"COMPUTATION DOES NOT PROCEED BECAUSE OF AN ERROR IN THE FILE", 1,
         "COMPUTATION DOES NOT PROCEED BECAUSE OF AN ERROR IN THE FILE"},
        {"record 9: Gravel 2 is longer than TotalLength 1", 1,
         "record 9: Gravel 2 is longer than TotalLength 1"},
    };
    for (const Case& c : cases) EXPECT_EQ(EngineReasonInWords(c.engine, c.units), c.words) << c.engine;
}

TEST(EngineReasons, EveryLineOfAParagraphIsToldApart) {
    EXPECT_EQ(
        EngineReasonInWords("COMPUTATION DOES NOT PROCEED\npile.qx6d\nline 5, item 7: record 5: "
                            "StickupLength 2 is longer than TotalLength 1",
                            1),
        "COMPUTATION DOES NOT PROCEED\npile.qx6d\nThe stickup length, 2 ft, is longer than "
        "the total length, 1 ft.");
}

} // namespace
} // namespace quvex
