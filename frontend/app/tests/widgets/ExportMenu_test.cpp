// The calculation package from the File menu: offered once results are
// loaded, written through the same export as the runner's, and a target that
// cannot be written reported without leaving a file.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include "Main.hpp"
#include "MessageService.hpp"
#include "QtMessages.hpp"
#include "RunAnalysis.hpp"

namespace quvex {
namespace {

QString CopySteelPipe(const QTemporaryDir& dir) {
    const QString target = dir.filePath(QStringLiteral("pile.qx6d"));
    QFile::copy(QStringLiteral(QUVEX_EXAMPLES "/steel-pipe-sand-clay.qx6d"), target);
    return target;
}

bool Enabled(TMainForm& main, const char* action) {
    emit main.Menu(QStringLiteral("file"))->aboutToShow();
    return main.Action(QString::fromLatin1(action))->isEnabled();
}

QByteArray Head(const QString& path, int bytes) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.read(bytes) : QByteArray();
}

} // namespace

class ExportMenuTest : public QObject {
    Q_OBJECT

private slots:
    void thePackageIsOfferedOnceResultsAreLoadedAndWritesBothFiles() {
        QTemporaryDir dir;
        TScopedMessageRecorder messages;
        TMainForm main;
        main.OpenFile(CopySteelPipe(dir), true);
        QVERIFY(!Enabled(main, "file.exportpdf"));
        QVERIFY(!Enabled(main, "file.exportxlsx"));
        main.Action(QStringLiteral("tool.run"))->trigger();
        QCOMPARE(messages.Texts(), std::vector<std::string>{kMsgCompleted});
        QVERIFY(Enabled(main, "file.exportpdf"));
        QVERIFY(Enabled(main, "file.exportxlsx"));

        QString asked, filter;
        main.AskExportName = [&](const QString&, const QString& proposed, const QString& f) {
            asked = proposed;
            filter = f;
            return proposed;
        };
        main.Action(QStringLiteral("file.exportpdf"))->trigger();
        QCOMPARE(QFileInfo(asked).fileName(), QStringLiteral("pile.pdf"));
        QVERIFY(filter.contains(QStringLiteral("*.pdf")));
        QCOMPARE(Head(dir.filePath(QStringLiteral("pile.pdf")), 5), QByteArray("%PDF-"));
        main.Action(QStringLiteral("file.exportxlsx"))->trigger();
        QCOMPARE(QFileInfo(asked).fileName(), QStringLiteral("pile.xlsx"));
        QCOMPARE(Head(dir.filePath(QStringLiteral("pile.xlsx")), 2), QByteArray("PK"));
        QCOMPARE(main.statusBar()->currentMessage(), QStringLiteral("Written: ") + asked);
        QCOMPARE(messages.Texts().size(), std::size_t{1}); // nothing after the run's message
    }

    void anUnwritableTargetIsReportedAndACancelDoesNothing() {
        QTemporaryDir dir;
        TScopedMessageRecorder messages;
        TMainForm main;
        main.OpenFile(CopySteelPipe(dir), true);
        main.Action(QStringLiteral("tool.run"))->trigger();
        const QString missing = dir.filePath(QStringLiteral("no-such-folder/pile.pdf"));
        main.AskExportName = [&](const QString&, const QString&, const QString&) { return missing; };
        main.Action(QStringLiteral("file.exportpdf"))->trigger();
        QCOMPARE(messages.Texts().size(), std::size_t{2});
        const std::string text = messages.Texts().back();
        QVERIFY2(text.rfind("The file was not written: ", 0) == 0, text.c_str());
        QVERIFY2(text.find(missing.toStdString()) != std::string::npos, text.c_str());
        QVERIFY(!QFileInfo::exists(missing));

        main.AskExportName = [](const QString&, const QString&, const QString&) { return QString(); };
        main.Action(QStringLiteral("file.exportxlsx"))->trigger();
        QCOMPARE(messages.Texts().size(), std::size_t{2});
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("pile.xlsx"))));
    }
};

} // namespace quvex

QTEST_MAIN(quvex::ExportMenuTest)
#include "ExportMenu_test.moc"
