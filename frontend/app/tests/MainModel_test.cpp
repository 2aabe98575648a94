#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "MainModel.hpp"
#include "MiscMath.hpp"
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
            if (!(loaded && exists)) {
                for (bool item : GraphsEnabled(loaded, exists, p))
                    EXPECT_FALSE(item);
            }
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

namespace quvex {
namespace {

// ---- the elevation view's layout ------------------------------------------------

// Text 7 pixels a character, 14 high: enough to test the geometry without fonts.
TElevationInput ElevationInput(const TProgramData& p, std::vector<double> bottoms, int w, int h) {
    TElevationInput in;
    in.Client = {0, 0, w, h};
    in.TextHeight = 14;
    in.TextWidth = [](const std::string& s) { return 7 * static_cast<int>(s.size()); };
    in.Outline = PileOutline(p);
    double top = 0;
    for (double b : bottoms) {
        in.Layers.push_back({b, "depth= " + FormatGeneral(top, 15) + " - " + FormatGeneral(b, 15) + "; Clay"});
        top = b;
    }
    in.DepthCaption = "Depth (ft)";
    return in;
}

TElevationInput ElevationInput(const TProject& project, int w, int h) {
    std::vector<double> bottoms;
    for (int i = 0; i < project.LayerCount(); ++i) bottoms.push_back(static_cast<double>(project.LayerBottom(i)));
    return ElevationInput(project.Data(), bottoms, w, h);
}

// Everything drawn lies inside the client less its margin; labels stand right
// of the pile and never on one another.
void ExpectInside(const TElevation& e, const TElevationInput& in, const std::string& what) {
    const TPixelRect inner{in.Client.Left + in.Margin, in.Client.Top + in.Margin, in.Client.Right - in.Margin,
                           in.Client.Bottom - in.Margin};
    ASSERT_FALSE(e.Empty) << what;
    EXPECT_TRUE(e.Drawing.Inside(inner)) << what;
    int pileRight = 0;
    for (const auto& c : e.Pile) {
        EXPECT_TRUE(c[0] >= inner.Left && c[0] <= inner.Right && c[1] >= inner.Top && c[1] <= inner.Bottom) << what;
        pileRight = std::max(pileRight, c[0]);
    }
    for (const TPixelLine& l : e.Hatching) {
        EXPECT_TRUE(l.X1 >= e.Drawing.Left && l.X2 >= e.Drawing.Left && l.X1 <= e.Drawing.Right) << what;
        EXPECT_TRUE(l.Y1 >= inner.Top && l.Y2 <= inner.Bottom) << what;
    }
    ASSERT_FALSE(e.Labels.empty()) << what;
    int previousBottom = in.Client.Top;
    for (const TPlacedText& t : e.Labels) {
        EXPECT_TRUE(t.Rect.Inside(inner)) << what << ": " << t.Text;
        EXPECT_GT(t.Rect.Left, pileRight) << what << ": " << t.Text << " under the pile";
        EXPECT_GE(t.Rect.Top, previousBottom) << what << ": " << t.Text << " on the label above";
        previousBottom = t.Rect.Bottom;
    }
    for (const TPlacedText& t : e.ScaleLabels) EXPECT_TRUE(t.Rect.Inside(inner)) << what << ": " << t.Text;
    EXPECT_TRUE(e.ScaleCaption.Rect.Inside(inner)) << what;
    EXPECT_GE(e.ScaleLabels.size(), 3u) << what;
}

TEST(ElevationLayout, TwoLayersWorkedByHand) {
    TProgramData p;
    p.OuterDiameter = 24; // w = 2 ft
    p.TotalLength = 70;
    p.StickupLength = 3;
    const TElevationInput in = ElevationInput(p, {30, 80}, 420, 480);
    const TElevation e = LayOutElevation(in);
    ExpectInside(e, in, "two layers");
    // Drawing rows 8 + 14 + 7 = 29 to 480 - 8 - 7 = 465 for depths -3.15 to 84:
    // 436 / 87.15 = 5.0029 pixels a foot; the ground at 29 + 3.15 x 5.0029 = 44.8.
    EXPECT_EQ(e.Drawing.Top, 29);
    EXPECT_EQ(e.Drawing.Bottom, 465);
    EXPECT_EQ(e.GroundY, 45);
    // (30 + 3.15) x 5.0029 = 165.8 and (80 + 3.15) x 5.0029 = 416.0.
    EXPECT_EQ(e.LayerLines, (std::vector<int>{29 + 166, 29 + 416}));
    EXPECT_DOUBLE_EQ(e.DepthAt(465), 84);
    EXPECT_DOUBLE_EQ(e.DepthAt(1000), 84); // clamped to the drawing
    // The depth scale: 436 / 42 = 10 parts of 87.15 ft, 8.7 each -> a step of
    // 5 ft, labels from 0 to 80 (the head at -3 gets none).
    ASSERT_EQ(e.ScaleLabels.size(), 17u);
    EXPECT_EQ(e.ScaleLabels.front().Text, "0");
    EXPECT_EQ(e.ScaleLabels.back().Text, "80");
    EXPECT_EQ(e.ScaleCaption.Text, "Depth (ft)");
    // The pile is 2 ft = 10 pixels wide to scale, widened to 16: a straight shaft.
    EXPECT_EQ(e.Pile[1][0] - e.Pile[0][0], 16);
    EXPECT_EQ(e.Pile[2][0] - e.Pile[3][0], 16);
}

TEST(ElevationLayout, ManyThinLayersAndATaper) {
    TProgramData p;
    p.OuterDiameter = 14;
    p.TotalLength = 76;
    p.TaperAngle = 0.3;
    std::vector<double> forty;
    for (int i = 1; i <= 40; ++i) forty.push_back(2.0 * i);
    const TElevationInput in = ElevationInput(p, forty, 360, 420);
    const TElevation e = LayOutElevation(in);
    ExpectInside(e, in, "forty layers");
    EXPECT_EQ(e.LayerLines.size(), 40u);
    EXPECT_LT(e.Labels.size(), 40u); // labels that would overlap are left out
    // The taper is drawn as a taper: 14 in at the head, 14 - 2 x 76 x 12 x tan 0.3 deg
    // = 4.45 in at the tip; widened to 16 pixels at the head, the tip corners
    // at +-2.54 pixels round to +-3.
    EXPECT_EQ(e.Pile[1][0] - e.Pile[0][0], 16);
    EXPECT_EQ(e.Pile[2][0] - e.Pile[3][0], 6);
}

TEST(ElevationLayout, TheExamplesFitTheirWindow) {
    for (const char* name : {"steel-pipe-sand-clay.qx6d", "offshore-pipe-cpt.qx6d", "timber-tapered-fhwa.qx6d"}) {
        TProject project;
        ASSERT_TRUE(project.Open(std::string(QUVEX_EXAMPLES) + "/" + name, true).Ok) << name;
        for (auto [w, h] : {std::pair{420, 520}, std::pair{900, 600}, std::pair{260, 300}}) {
            const TElevationInput in = ElevationInput(project, w, h);
            ExpectInside(LayOutElevation(in), in, std::string(name) + " " + std::to_string(w) + "x" + std::to_string(h));
        }
    }
}

TEST(ElevationLayout, ANewProjectShowsTheHint) {
    TProject project; // one layer without depth
    const TElevationInput in = ElevationInput(project, 420, 520);
    const TElevation e = LayOutElevation(in);
    EXPECT_TRUE(e.Empty);
    EXPECT_EQ(e.Hint.Text, kElevationHint);
    EXPECT_TRUE(e.Hint.Rect.Inside(in.Client));
    EXPECT_GT(e.Hint.Rect.Top, 200); // about the middle
}

} // namespace
} // namespace quvex
