// The rules of the pile and method dialogs that need no widget, as tables of
// hand-worked cases.
#include <QTest>

#include <cmath>
#include <limits>

#include "PileRules.hpp"

namespace quvex {

// Each private slot that ends in _data fills a table, and QtTest runs the slot of the same name
// once per row. QFETCH reads a column by name and needs the same type that addColumn gave it.
class PileRulesTest : public QObject {
    Q_OBJECT

private slots:
    void sectionArea_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("circular");
        QTest::addColumn<double>("od");
        QTest::addColumn<double>("id");
        QTest::addColumn<double>("tipArea");
        QTest::addColumn<int>("units");
        QTest::addColumn<double>("area");
        // The allowed absolute gap between the computed and expected area. A zero tolerance means
        // the value must pass through exactly, as with a given tip area.
        QTest::addColumn<double>("tolerance");
        // (576 - 529) x 3.1416 / 4
        QTest::newRow("steel pipe 24 x 0.5 in") << 1 << true << 24.0 << 23.0 << 0.0 << 1
                                                << 36.9138 << 1e-9;
        // (609.6² - 584.2²) x 3.1416 / 4 / 10^6 = 30322.52 x 0.7854 / 10^6
        QTest::newRow("steel pipe in mm") << 1 << true << 609.6 << 584.2 << 0.0 << 2 << 0.0238153
                                          << 5e-8;
        // With no inner diameter the whole circle counts: 12² x 0.7854 = 144 x 0.7854 = 113.0976.
        QTest::newRow("timber: the whole circle") << 2 << true << 12.0 << 0.0 << 0.0 << 1
                                                  << 113.0976 << 1e-9;
        // Both the inner diameter of 6 and the tip area of 99 are ignored, so the area matches the
        // timber row.
        QTest::newRow("round concrete ignores an inner diameter")
            << 3 << true << 12.0 << 6.0 << 99.0 << 1 << 113.0976 << 1e-9;
        // A non-circular section takes the tip area as entered, with no formula applied.
        QTest::newRow("square concrete: the tip area") << 3 << false << 12.0 << 0.0 << 144.0 << 1
                                                       << 144.0 << 0.0;
        // In units 2 the tip area is not divided by 10^6 as the circular millimetre areas are:
        // 0.01 goes in and comes out.
        QTest::newRow("H-pile: the tip area, also in S.I.")
            << 6 << false << 300.0 << 0.0 << 0.01 << 2 << 0.01 << 0.0;
        // 300² x 3.1416 / 4 / 10^6
        QTest::newRow("step-taper in mm") << 4 << true << 300.0 << 0.0 << 0.0 << 2 << 0.070686
                                          << 1e-12;
    }
    void sectionArea() {
        QFETCH(int, type);
        QFETCH(bool, circular);
        QFETCH(double, od);
        QFETCH(double, id);
        QFETCH(double, tipArea);
        QFETCH(int, units);
        QFETCH(double, area);
        QFETCH(double, tolerance);
        const double got = SectionArea(type, circular, od, id, tipArea, units);
        // On failure the computed area is printed to 12 significant digits, which shows how far it
        // is from the hand-worked value.
        QVERIFY2(std::abs(got - area) <= tolerance, qPrintable(QString::number(got, 'g', 12)));
    }

    void whatEachPileTypeOffers_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("circular");       // with the round concrete shape chosen
        QTest::addColumn<bool>("squareCircular"); // with the square shape chosen
        QTest::addColumn<bool>("taper");          // with FHWA selected
        // A steel pipe offers a circular section in both shapes, but no taper even with FHWA.
        QTest::newRow("steel pipe") << 1 << true << true << false;
        QTest::newRow("timber") << 2 << true << true << true;
        QTest::newRow("precast concrete") << 3 << true << false << false;
        QTest::newRow("Raymond step-taper") << 4 << true << true << true;
        QTest::newRow("Raymond uniform taper") << 5 << true << true << true;
        // The H-pile is the only type whose section is never circular and that offers no taper.
        QTest::newRow("H-pile") << 6 << false << false << false;
        QTest::newRow("tapered monotube") << 7 << true << true << true;
    }
    void whatEachPileTypeOffers() {
        QFETCH(int, type);
        QFETCH(bool, circular);
        QFETCH(bool, squareCircular);
        QFETCH(bool, taper);
        QCOMPARE(CircularSectionOf(type, true), circular);
        QCOMPARE(CircularSectionOf(type, false), squareCircular);
        QCOMPARE(TaperOffered(type, true), taper);
        // Every type is checked with FHWA off, and none of them offers a taper then.
        QVERIFY(!TaperOffered(type, false)); // never without FHWA
        const TCircularOffer open = CircularOffer(type, false);
        const TCircularOffer closed = CircularOffer(type, true);
        const bool pipe = type == ptSteelPipe;
        QCOMPARE(open.InnerDiameter, pipe);
        QCOMPARE(open.EndSection, pipe);
        QCOMPARE(open.PlugGroup, pipe);
        // Only the steel pipe offers an inner diameter, whether or not the section is closed.
        QCOMPARE(closed.InnerDiameter, pipe);
        // A closed section offers neither the end section nor the plug group for any type.
        QVERIFY(!closed.EndSection);
        QVERIFY(!closed.PlugGroup);
    }

    void siltKeptOnlyWithUsaceAlone_data() {
        QTest::addColumn<QList<int>>("methods");
        QTest::addColumn<bool>("kept");
        // The silt is kept only when USACE (2) is the single method selected. Adding any other
        // method, or selecting none, drops it.
        QTest::newRow("USACE alone") << QList<int>{2} << true;
        QTest::newRow("USACE and FHWA") << QList<int>{1, 2} << false;
        QTest::newRow("USACE and UWA") << QList<int>{2, 9} << false;
        QTest::newRow("API alone") << QList<int>{4} << false;
        QTest::newRow("none") << QList<int>{} << false;
    }
    void siltKeptOnlyWithUsaceAlone() {
        QFETCH(QList<int>, methods);
        QFETCH(bool, kept);
        // The array is indexed by method number, so slot 0 stays unused and the size is
        // kMethodCount + 1 to fit the highest number. Value-initialisation starts every slot
        // false.
        std::array<bool, kMethodCount + 1> selected{};
        for (int m : methods)
            selected[static_cast<std::size_t>(m)] = true;
        QCOMPARE(SiltKept(selected), kept);
    }

    // Sand over silt over clay: the silt becomes sand with its unit weights,
    // friction angles, blow counts, Ko and the user's unit values; the rest
    // of the profile is untouched.
    void siltBecomesSand() {
        TProject project;
        // Column 1 of D holds the layer bottoms, set to 10, 20 and 30. The middle one is later
        // read back through LayerBottom as 20.
        project.D().SetRowCount(3);
        const int types[3] = {stSand, stSilt, stClay};
        for (int layer = 0; layer < 3; ++layer) {
            project.SetSoilType(layer, types[layer]);
            project.D().Cell(1, layer).SetFloat(10.0L * (layer + 1));
        }
        TGridTable& silt = project.LayerData(1);
        // Two rows of the four columns that carry over. Column 2 holds a blow count, so it is
        // stored and compared as an integer.
        const double kept[2][4] = {{55, 28, 12, 0.8}, {58, 30, 15, 0.9}};
        for (int row = 0; row < 2; ++row) {
            for (int c = 0; c < 4; ++c)
                if (c == 2)
                    silt.Cell(c, row).SetInteger(static_cast<int>(kept[row][c]));
                else
                    silt.Cell(c, row).SetFloat(kept[row][c]);
            silt.Cell(4, row).SetFloat(400); // undrained strength: sand has none
            silt.Cell(6, row).SetFloat(900); // the user's unit values stay
            silt.Cell(7, row).SetFloat(30000);
        }
        // Values in the sand and clay layers are set so the test can show the conversion leaves
        // them alone.
        project.LayerData(0).Cell(4, 1).SetFloat(20);  // sand Nq
        project.LayerData(2).Cell(1, 0).SetFloat(800); // clay Su

        // SiltToSand returns the number of layers it converted: one here, and zero on the second
        // call.
        QCOMPARE(SiltToSand(project), 1);
        QCOMPARE(project.SoilType(0), int(stSand));
        QCOMPARE(project.SoilType(1), int(stSand));
        QCOMPARE(project.SoilType(2), int(stClay));
        const TGridTable& sand = project.LayerData(1);
        for (int row = 0; row < 2; ++row) {
            QCOMPARE(double(sand.Cell(0, row).AsFloat()), kept[row][0]);
            QCOMPARE(double(sand.Cell(1, row).AsFloat()), kept[row][1]);
            QCOMPARE(double(sand.Cell(2, row).AsInteger()), kept[row][2]);
            QCOMPARE(double(sand.Cell(3, row).AsFloat()), kept[row][3]);
            // Columns 4 and 5 come back as zero after the conversion. The 400 undrained strength
            // written above does not survive.
            QCOMPARE(double(sand.Cell(4, row).AsFloat()), 0.0);
            QCOMPARE(double(sand.Cell(5, row).AsFloat()), 0.0);
            QCOMPARE(double(sand.Cell(6, row).AsFloat()), 900.0);
            QCOMPARE(double(sand.Cell(7, row).AsFloat()), 30000.0);
        }
        QCOMPARE(double(project.LayerBottom(1)), 20.0);
        QCOMPARE(double(project.LayerData(0).Cell(4, 1).AsFloat()), 20.0);
        QCOMPARE(double(project.LayerData(2).Cell(1, 0).AsFloat()), 800.0);
        QCOMPARE(SiltToSand(project), 0); // nothing left to turn
    }

    void printIntervalRounding_data() {
        QTest::addColumn<double>("entered");
        QTest::addColumn<int>("stored");
        QTest::newRow("2.6") << 2.6 << 3;
        QTest::newRow("2.4") << 2.4 << 2;
        // A half rounds up, so 2.5 becomes 3 rather than rounding to even.
        QTest::newRow("a half goes up") << 2.5 << 3;
        QTest::newRow("0 stays (written as 1)") << 0.0 << 0;
        QTest::newRow("negative") << -3.0 << 0;
        // Values beyond the int range clamp to its maximum instead of overflowing.
        QTest::newRow("beyond an integer") << 1e12 << std::numeric_limits<int>::max();
        // NaN gives 1, while zero and negative entries give 0.
        QTest::newRow("not a number") << std::nan("") << 1;
    }
    void printIntervalRounding() {
        QFETCH(double, entered);
        QFETCH(int, stored);
        QCOMPARE(RoundedPrintInterval(entered), stored);
    }

    void incrementShown_data() {
        QTest::addColumn<double>("increment");
        QTest::addColumn<double>("shown");
        QTest::newRow("0") << 0.0 << 1.0;
        // Anything below a millionth, zero included, is shown as 1. A millionth itself is shown
        // unchanged.
        QTest::newRow("below a millionth") << 5e-7 << 1.0;
        QTest::newRow("a millionth") << 1e-6 << 1e-6;
        QTest::newRow("half a foot") << 0.5 << 0.5;
    }
    void incrementShown() {
        QFETCH(double, increment);
        QFETCH(double, shown);
        // QCOMPARE on doubles compares fuzzily, so 1e-6 need not match bit for bit.
        QCOMPARE(ShownIncrement(increment), shown);
    }
};

} // namespace quvex

// Builds a main that runs the slots without a GUI application. The moc include that follows
// supplies the Q_OBJECT code for a class declared in this .cpp file.
QTEST_GUILESS_MAIN(quvex::PileRulesTest)
#include "PileRules_test.moc"
