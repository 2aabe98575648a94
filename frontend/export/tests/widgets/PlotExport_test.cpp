// `quvex plot` on an example project run through the engine: the ten result
// graphs written as pictures (kept in the screenshots folder for review),
// the other formats, and the refusals.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <optional>

#include "DataUnit.hpp"
#include "PlotPicture.hpp"
#include "PlotRules.hpp"
#include "ResultGraphs.hpp"
#include "ResultLoader.hpp"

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

// The text of a PDF in reading order, blanks and line breaks made single blanks.
QString PdfText(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

// On every graph, the legend of a saved picture (6 x 4 in at 150 ppi) stands
// in a corner of the plot that hides no curve point and crosses no line
// whenever one of the four corners does; otherwise in one that hides least.
void ExpectLegendsHideNothing(const QString& dataFile, const QString& plotFile) {
    using namespace quvex::plot;
    quvex::TProject project;
    QVERIFY(project.Open(dataFile.toStdString(), true).Ok);
    QVERIFY(quvex::LoadResults(project, plotFile.toStdString()).Ok);
    for (const quvex::TGraphInfo& g : quvex::ResultGraphs()) {
        quvex::TGraphPlot& plot = project.ResultPlot(g.Graph);
        if (plot.CurveCount() == 0) continue;
        plot.ResetActive();
        const TPaintState s = PictureState(plot, InitialExtents(plot), 900, 600, std::nullopt, 150);
        const TRect box = OutputLegendRect(s);
        const TRect& p = s.Layout.Plot;
        QVERIFY2(box.Left >= p.Left && box.Right <= p.Right && box.Top >= p.Top && box.Bottom <= p.Bottom, g.Name);
        const auto curves = PixelCurves(plot, TTransform{s.Layout.A, s.Ext[0], plot.XOnTop});
        const int w = box.Width(), h = box.Height(), in = s.Dx / 32, margin = s.Dx / 32;
        int fewest = LegendCover(box, curves, margin);
        for (const TRect& corner : {TRect{p.Left + in, p.Top + in, p.Left + in + w, p.Top + in + h},
                                    TRect{p.Right - in - w, p.Top + in, p.Right - in, p.Top + in + h},
                                    TRect{p.Left + in, p.Bottom - in - h, p.Left + in + w, p.Bottom - in},
                                    TRect{p.Right - in - w, p.Bottom - in - h, p.Right - in, p.Bottom - in}})
            QVERIFY2(LegendCover(corner, curves, margin) >= fewest, g.Name);
        // Where some corner is free, the legend hides no point and crosses no line.
        if (fewest == 0) QCOMPARE(LegendCover(box, curves, 0), 0);
    }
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

    // Every graph of every example as a PDF for a report: the title block
    // names the project and job, the captions say what is drawn.
    void reportPdfsOfTheExamples_data() {
        QTest::addColumn<QString>("example");
        for (const char* e : {"steel-pipe-sand-clay", "offshore-pipe-cpt", "timber-tapered-fhwa"}) QTest::newRow(e) << e;
    }
    void reportPdfsOfTheExamples() {
        QFETCH(QString, example);
        QTemporaryDir dir;
        for (const char* ext : {".qx6d", ".cpt"})
            QFile::copy(QStringLiteral(QUVEX_EXAMPLES "/") + example + ext, dir.filePath(example + ext));
        QCOMPARE(Quvex({"run", dir.filePath(example + ".qx6d")}).status, 0);
        QFile data(dir.filePath(example + ".qx6d"));
        QVERIFY(data.open(QIODevice::ReadOnly | QIODevice::Text));
        const QString title = QString::fromUtf8(data.readLine()).trimmed();
        data.readLine(); // the designer
        const QString job = QString::fromUtf8(data.readLine()).trimmed();
        const QString plotFile = dir.filePath(example + ".qx6p");
        ExpectLegendsHideNothing(dir.filePath(example + ".qx6d"), plotFile);
        for (const char* graph : {"unit-skin-friction", "skin-friction", "tip-resistance", "total-capacity",
                                  "load-distribution", "combined", "load-settlement", "tz-curves", "qw-curve"}) {
            const QString pdf = dir.filePath(QString::fromUtf8(graph) + ".pdf");
            const TRun run = Quvex({"plot", plotFile, "-g", graph, "-o", pdf});
            QVERIFY2(run.status == 0, qPrintable(run.err));
            const QString text = PdfText(pdf);
            QVERIFY2(text.contains(title), graph);
            QVERIFY2(text.contains(QStringLiteral("Job ") + job), graph);
            QVERIFY2(text.contains(QStringLiteral("QUVEX 2014.6.9")), graph);
            QVERIFY2(!text.contains(QStringLiteral("Curve #")), graph);
        }
        const QString load = PdfText(dir.filePath("load-distribution.pdf"));
        QVERIFY(load.contains(QStringLiteral("Axial Load (")));
        QVERIFY(load.contains(QStringLiteral("Q = ")));
        QVERIFY(!load.contains(QStringLiteral("Total Capacity")));
        QVERIFY(PdfText(dir.filePath("qw-curve.pdf")).contains(QStringLiteral("Tip Movement, w (")));
        // The t-z legend lists its curves by increasing depth, with units.
        QString tz = PdfText(dir.filePath("tz-curves.pdf"));
        tz = tz.left(tz.indexOf(title)); // the legend, not the title block
        const QRegularExpression depth(QStringLiteral("(-?[0-9.]+) (ft|m)\\b"));
        QList<double> depths;
        for (auto it = depth.globalMatch(tz); it.hasNext();) depths << it.next().captured(1).toDouble();
        QVERIFY2(depths.size() >= 2, qPrintable(tz));
        QVERIFY2(std::is_sorted(depths.begin(), depths.end()), qPrintable(tz));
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

    // Status 1 for a file that cannot be used, 2 for a word on the command
    // line that cannot be (the usage errors of the whole runner are tested in
    // cli/tests).
    void refusals_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("graph");
        QTest::addColumn<QString>("out");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("truncated plot file") << "cut.qx6p" << "total-capacity" << "t.png" << 1 << "cut.qx6p";
        QTest::newRow("missing plot file") << "none.qx6p" << "total-capacity" << "t.png" << 1 << "none.qx6p";
        // Without its project the curves would carry a new project's names.
        QTest::newRow("project not beside the plot file")
            << "alone.qx6p" << "total-capacity" << "t.png" << 1
            << "alone.qx6p: its project " + dir_.filePath("alone.qx6d") + " is not beside it";
        QTest::newRow("project unreadable")
            << "damaged.qx6p" << "total-capacity" << "t.png" << 1 << "damaged.qx6d, the project of";
        QTest::newRow("unknown graph") << "pile.qx6p" << "capacity" << "t.png" << 2
                                       << "quvex plot: --graph: unknown graph \"capacity\"; one of: unit-skin-friction";
        QTest::newRow("unknown format") << "pile.qx6p" << "combined" << "t.gif" << 2
                                        << "the output must end in .png, .bmp, .svg, .pdf or .csv";
        QTest::newRow("folder missing") << "pile.qx6p" << "combined" << "no/such/t.png" << 1 << "t.png";
        // A name with an escape sequence is named escaped, never sent to the terminal.
        QTest::newRow("escape in the name")
            << "\x1b[2Jnone.qx6p" << "total-capacity" << "t.png" << 1 << "\\x1B[2Jnone.qx6p";
    }
    void refusals() {
        QFETCH(QString, file);
        QFETCH(QString, graph);
        QFETCH(QString, out);
        QFETCH(int, status);
        QFETCH(QString, message);
        QFile whole(plotFile_);
        QVERIFY(whole.open(QIODevice::ReadOnly));
        QFile cut(dir_.filePath("cut.qx6p"));
        QVERIFY(cut.open(QIODevice::WriteOnly));
        cut.write(whole.read(whole.size() / 3));
        cut.close();
        const QString project = dir_.filePath("pile.qx6d");
        QFile::remove(dir_.filePath("cut.qx6d"));
        QVERIFY(QFile::copy(project, dir_.filePath("cut.qx6d")));
        for (const char* name : {"alone.qx6p", "damaged.qx6p"}) {
            QFile::remove(dir_.filePath(name));
            QVERIFY(QFile::copy(plotFile_, dir_.filePath(name)));
        }
        QFile damaged(dir_.filePath("damaged.qx6d"));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write("A pile\nA designer\n");
        damaged.close();
        const QString target = dir_.filePath(out);
        const TRun run = Quvex({"plot", dir_.filePath(file), "--graph", graph, "--out", target});
        QCOMPARE(run.status, status);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        QVERIFY2(!run.err.contains(QChar(0x1b)), "an escape character reached the terminal");
        QVERIFY(!QFileInfo::exists(target));
    }
};

QTEST_MAIN(PlotExportTest)
#include "PlotExport_test.moc"
