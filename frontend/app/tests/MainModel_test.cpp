#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "MainModel.hpp"
#include "PileSideModel.hpp"

namespace quvex {
namespace {

TEST(MainTitle, ShortNameSpeltAsOnDisk) {
    struct {
        const char* file;
        const char* title;
    } cases[] = {
        {"/work/pile.qx6d", "QUVEX 2014.6.9 - pile.qx6d"},
        {"/work/wharf-b12.qx6d", "QUVEX 2014.6.9 - wharf-b12.qx6d"},
        {"NewQUVEX.qx6d", "QUVEX 2014.6.9 - NewQUVEX.qx6d"},
        {"/a/b/site.QX6", "QUVEX 2014.6.9 - site"}, // the dialogs' own extension is dropped
        {"/a/old.qxd", "QUVEX 2014.6.9 - old.qxd"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MainTitle(c.file), c.title) << c.file;
}

TEST(RecentFiles, MostRecentFirstAtMostTen) {
    TRecentFiles r;
    for (int i = 1; i <= 10; ++i)
        r.Add("/p/" + std::to_string(i) + ".qx6d");
    EXPECT_EQ(r.Items().front(), "/p/10.qx6d");
    r.Add("/p/10.qx6d"); // already first: nothing changes
    EXPECT_EQ(r.Count(), 10);
    r.Add("/p/5.qx6d"); // found further down: moves to the top
    EXPECT_EQ(r.Items()[0], "/p/5.qx6d");
    EXPECT_EQ(r.Items()[1], "/p/10.qx6d");
    EXPECT_EQ(r.Count(), 10);
    EXPECT_EQ(std::count(r.Items().begin(), r.Items().end(), "/p/5.qx6d"), 1);
    r.Add("/p/11.qx6d"); // an eleventh file drops the oldest
    EXPECT_EQ(r.Count(), 10);
    EXPECT_EQ(r.Items()[0], "/p/11.qx6d");
    EXPECT_EQ(std::find(r.Items().begin(), r.Items().end(), "/p/1.qx6d"), r.Items().end());
    r.Add("/P/11.qx6d"); // comparison is exact
    EXPECT_EQ(r.Items()[1], "/p/11.qx6d");
}

TEST(RecentFiles, CaptionsRelativeInsideTheCurrentFolder) {
    EXPECT_EQ(RecentCaption(1, "/work/site/pile.qx6d", "/work"), "1 site/pile.qx6d");
    EXPECT_EQ(RecentCaption(2, "/other/pile.qx6d", "/work"), "2 /other/pile.qx6d");
    EXPECT_EQ(RecentCaption(3, "/work2/pile.qx6d", "/work"), "3 /work2/pile.qx6d");
    // In the menu: numbered access keys, and an "&" of a path shown as itself.
    EXPECT_EQ(RecentMenuText(1, "/work/site/pile.qx6d", "/work"), "&1 site/pile.qx6d");
    EXPECT_EQ(RecentMenuText(9, "/work/a.qx6d", "/work"), "&9 a.qx6d");
    EXPECT_EQ(RecentMenuText(10, "/work/R&D/b.qx6d", "/work"), "1&0 R&&D/b.qx6d");
}

TEST(CommandLine, ExtensionAddedOnlyWithoutADot) {
    EXPECT_EQ(CommandLineFile("/work/pile"), "/work/pile.qx6d");
    EXPECT_EQ(CommandLineFile("/work/pile.qxd"), "/work/pile.qxd");
    // A dot in a folder name is not the file's extension.
    EXPECT_EQ(CommandLineFile("/work/v1.2/pile"), "/work/v1.2/pile.qx6d");
    EXPECT_TRUE(IsCurrentFormat("a.qx6d"));
    EXPECT_FALSE(IsCurrentFormat("a.QXD"));
}

TEST(Graphs, EnablingFollowsResultsExtraDepthsAndTension) {
    TProgramData p;
    auto on = GraphsEnabled(true, true, p);
    EXPECT_TRUE(on[grTotal]);
    EXPECT_TRUE(on[grTip]);
    EXPECT_FALSE(on[grExtraTz]); // no extra depths asked for
    p.ExtraTzCurves = 1;
    p.LoadDirection = 1;
    on = GraphsEnabled(true, true, p);
    EXPECT_TRUE(on[grExtraTz]);
    EXPECT_FALSE(on[grTip]);
    EXPECT_FALSE(on[grQw]);
    EXPECT_TRUE(on[grAxial]);
    for (bool loaded : {false, true})
        for (bool exists : {false, true})
            if (!(loaded && exists))
                for (bool item : GraphsEnabled(loaded, exists, p))
                    EXPECT_FALSE(item);
}

TEST(UpdateCheck, QueryText) {
    EXPECT_EQ(UpdateQuery(2026, 12, 3), "QUVEX;2014.6.9;12/23/14;12/03/26");
}

// ---- elevation view ------------------------------------------------------------

TEST(ElevationView, PileInOneLayer) {
    // A 24 in pile 40 ft long with 2 ft stickup in one layer 0-50 ft.
    TProgramData p;
    p.OuterDiameter = 24;
    p.TotalLength = 40;
    p.StickupLength = 2;
    auto outline = PileOutline(p);
    EXPECT_DOUBLE_EQ(outline[0].X, -1.0); // w = 2 ft
    EXPECT_DOUBLE_EQ(outline[1].X, 1.0);
    EXPECT_DOUBLE_EQ(outline[0].Y, -2.0);
    EXPECT_DOUBLE_EQ(outline[2].Y, 38.0);
    TWorldRect f = ReferenceFrame(outline, 50);
    EXPECT_DOUBLE_EQ(f.MinX, -1.05);
    EXPECT_DOUBLE_EQ(f.MaxX, 1.05);
    EXPECT_DOUBLE_EQ(f.MinY, -2.1);
    EXPECT_DOUBLE_EQ(f.MaxY, 52.5);
    // A 400 × 300 client: r = (4/3) / (2.1/54.6) = 34.666…, x bounds widened.
    auto v = ViewWindow(f, 400, 300);
    ASSERT_TRUE(v);
    EXPECT_NEAR(v->MaxX, 1.05 * (4.0 / 3.0) / (2.1 / 54.6), 1e-9);
    EXPECT_DOUBLE_EQ(v->MinY, -2.1);
    // The bottom edge is the frame's deepest depth.
    EXPECT_DOUBLE_EQ(ToWorld(*v, 400, 300, 0, 300).Y, 52.5);
    auto ground = ToScreen(*v, 400, 300, {0, 0});
    EXPECT_EQ(ground[0], 200);
    EXPECT_EQ(ground[1], 12); // 300 × 2.1 / 54.6 = 11.54
}

TEST(ElevationView, TaperNarrowsTheTip) {
    TProgramData p;
    p.UnitSystem = 2;
    p.OuterDiameter = 600; // mm: w = 0.6 m
    p.TotalLength = 20;
    p.TaperAngle = 0.5;
    auto outline = PileOutline(p);
    const double narrowing = 20 * std::tan(0.5 * 3.1416 / 180);
    EXPECT_NEAR(outline[2].X, 0.3 - narrowing, 1e-6);
    EXPECT_NEAR(outline[3].X, -0.3 + narrowing, 1e-6);
    p.TaperAngle = 0; // a rectangle
    outline = PileOutline(p);
    EXPECT_DOUBLE_EQ(outline[2].X, outline[1].X);
    // Without a diameter the perimeter gives the width: 4 ft / 4 = 1 ft... in mm here.
    p.OuterDiameter = 0;
    p.Perimeter = 2000;
    EXPECT_DOUBLE_EQ(PileOutline(p)[1].X, 0.25);
}

TEST(UpdateCheck, OpensOnlyAnHttpsPage) {
    const std::string query = "/checkupdates/check/check.php?QUVEX;2014.6.9;12/23/14;03/07/26";
    const std::pair<std::string, std::string> cases[] = {
        {"https://updates.example.org", "https://updates.example.org" + query},
        {"HTTPS://updates.example.org/", "https://updates.example.org" + query},
        {"http://updates.example.org", ""},
        {"file:///etc/passwd", ""},
        {"javascript:alert(1)", ""},
        {"https://", ""},
        {"https:///local", ""},
        {"https://a b.org", ""},
        {"https://a.org\n", ""},
        {"", ""},
    };
    for (const auto& [page, address] : cases) {
        const std::optional<std::string> got = UpdateAddress(page, 2026, 3, 7);
        EXPECT_EQ(got.value_or(""), address) << page;
    }
}

TEST(EditorCommand, OnlyTheSettingIsSplitAndThePathStaysOneWord) {
    const std::string odd = "/p/x\" -c \"!touch F\" \"y.qx6d";
    const struct {
        std::string setting;
        std::vector<std::string> words;
    } cases[] = {
        {"vim", {"vim", odd}},
        {"  kate   --new  ", {"kate", "--new", odd}},
        {"\"/opt/My Editor/ed\" -n", {"/opt/My Editor/ed", "-n", odd}},
        {"", {odd}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EditorCommand(c.setting, odd), c.words) << c.setting;
}

TEST(ElevationView, NoWindowForAnEmptyClientOrFrame) {
    TWorldRect f{-1, 1, -1, 10};
    EXPECT_FALSE(ViewWindow(f, 400, 0));
    EXPECT_FALSE(ViewWindow(TWorldRect{}, 400, 300));
}

} // namespace
} // namespace quvex
