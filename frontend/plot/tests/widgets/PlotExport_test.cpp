// `quvex plot` on an example project run through the engine: the ten result
// graphs written as pictures (kept in the screenshots folder for review),
// the other formats, and the refusals.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kBin = QStringLiteral(QUVEX_BIN);

struct TRun {
    int status = -1;
    QString err;
};

TRun Quvex(const QStringList& args) {
    QProcess p;
    p.start(kBin, args);
    if (!p.waitForFinished(60000)) return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromLocal8Bit(p.readAllStandardError())};
}

int CountColour(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return n;
}

} // namespace

class PlotExportTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QString plotFile_;

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        for (const char* ext : {".qx6d", ".cpt"})
            QVERIFY(QFile::copy(QStringLiteral(QUVEX_EXAMPLES "/offshore-pipe-cpt") + ext,
                                dir_.filePath(QStringLiteral("pile") + ext)));
        const TRun run = Quvex({"run", "--time", "2014-03-05T09:07:03", dir_.filePath("pile.qx6d")});
        QCOMPARE(run.status, 0);
        plotFile_ = dir_.filePath("pile.qx6p");
        QVERIFY(QFileInfo(plotFile_).size() > 0);
    }

    void tenGraphsAsPictures_data() {
        QTest::addColumn<QString>("graph");
        QTest::addColumn<bool>("severalCurves");
        for (const char* g : {"unit-skin-friction", "skin-friction", "tip-resistance", "total-capacity",
                              "load-distribution", "combined", "tz-curves", "extra-tz-curves"})
            QTest::newRow(g) << g << true;
        for (const char* g : {"load-settlement", "qw-curve"}) QTest::newRow(g) << g << false;
    }
    void tenGraphsAsPictures() {
        QFETCH(QString, graph);
        QFETCH(bool, severalCurves);
        QDir().mkpath(QStringLiteral(QUVEX_SCREENSHOTS));
        const QString out = QStringLiteral(QUVEX_SCREENSHOTS "/plot-") + graph + ".png";
        QFile::remove(out);
        const TRun run = Quvex({"plot", plotFile_, "--graph", graph, "--out", out});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        const QImage image = QImage(out).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(image.size(), QSize(900, 600)); // 6 x 4 inches at 150 pixels per inch
        const int white = CountColour(image, qRgb(255, 255, 255));
        QVERIFY(white > image.width() * image.height() / 2); // a white page...
        QVERIFY(white < image.width() * image.height() - 5000); // ...with a picture on it
        // Curves in the palette's first colours: black, then blue.
        QVERIFY(CountColour(image, qRgb(0, 0, 0)) > 500);
        if (severalCurves) QVERIFY2(CountColour(image, qRgb(0, 0, 255)) > 100, "no second curve");
    }

    void otherFormatsAndSizes() {
        for (const char* name : {"g.svg", "g.pdf", "g.bmp"}) {
            const QString out = dir_.filePath(name);
            const TRun run = Quvex({"plot", plotFile_, "-g", "total-capacity", "-o", out, "--width", "8",
                                    "--height", "5", "--dpi", "100"});
            QVERIFY2(run.status == 0, qPrintable(run.err));
            QVERIFY2(QFileInfo(out).size() > 1000, name);
        }
        QCOMPARE(QImage(dir_.filePath("g.bmp")).size(), QSize(800, 500));
        QFile pdf(dir_.filePath("g.pdf"));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.read(5) == "%PDF-");
        const QString csv = dir_.filePath("g.csv");
        QCOMPARE(Quvex({"plot", plotFile_, "-g", "combined", "-o", csv}).status, 0);
        QFile table(csv);
        QVERIFY(table.open(QIODevice::ReadOnly));
        QCOMPARE(table.readLine().trimmed(), QByteArray("Skin Friction,,Tip Resistance,,Total Capacity,"));
        QCOMPARE(table.readLine().trimmed(),
                 QByteArray("Axial Capacity (kN),Depth (m),Axial Capacity (kN),Depth (m),Axial Capacity (kN),Depth (m)"));
    }

    // A picture replaces the file in one step: a read-only picture is refused
    // and kept byte for byte, a name of 240 bytes is written.
    void readOnlyPicturesAndLongNames() {
        const QString frozen = dir_.filePath("frozen.png");
        {
            QFile f(frozen);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("old picture");
        }
        QVERIFY(QFile::setPermissions(frozen, QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                                  QFileDevice::ReadOther));
        const TRun refused = Quvex({"plot", plotFile_, "-g", "combined", "-o", frozen});
        QCOMPARE(refused.status, 1);
        QVERIFY2(refused.err.contains("read-only"), qPrintable(refused.err));
        QFile kept(frozen);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("old picture"));

        const QString longName = dir_.filePath(QString(236, QLatin1Char('g')) + ".png");
        const TRun written = Quvex({"plot", plotFile_, "-g", "combined", "-o", longName});
        QVERIFY2(written.status == 0, qPrintable(written.err));
        QCOMPARE(QImage(longName).size(), QSize(900, 600));
    }

    void refusals_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("graph");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("message");
        QTest::newRow("truncated plot file") << "cut.qx6p" << "total-capacity" << "t.png" << "cut.qx6p";
        QTest::newRow("missing plot file") << "none.qx6p" << "total-capacity" << "t.png" << "none.qx6p";
        QTest::newRow("unknown graph") << "pile.qx6p" << "capacity" << "t.png" << "unknown graph";
        QTest::newRow("unknown format") << "pile.qx6p" << "combined" << "t.gif" << "t.gif";
        QTest::newRow("folder missing") << "pile.qx6p" << "combined" << "no/such/t.png" << "t.png";
        // A name with an escape sequence is named escaped, never sent to the terminal.
        QTest::newRow("escape in the name")
            << "\x1b[2Jnone.qx6p" << "total-capacity" << "t.png" << "\\x1B[2Jnone.qx6p";
    }
    void refusals() {
        QFETCH(QString, file);
        QFETCH(QString, graph);
        QFETCH(QString, out);
        QFETCH(QString, message);
        QFile whole(plotFile_);
        QVERIFY(whole.open(QIODevice::ReadOnly));
        QFile cut(dir_.filePath("cut.qx6p"));
        QVERIFY(cut.open(QIODevice::WriteOnly));
        cut.write(whole.read(whole.size() / 3));
        cut.close();
        const QString target = dir_.filePath(out);
        const TRun run = Quvex({"plot", dir_.filePath(file), "--graph", graph, "--out", target});
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        QVERIFY2(!run.err.contains(QChar(0x1b)), "an escape character reached the terminal");
        QVERIFY(!QFileInfo::exists(target));
    }
};

QTEST_GUILESS_MAIN(PlotExportTest)
#include "PlotExport_test.moc"
