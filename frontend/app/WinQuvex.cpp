// WINQUVEX2014: the desktop program.  An optional argument names the data
// file to open.
#include <QApplication>
#include <QMessageBox>
#include <QStringList>

#include "Dialogs.hpp"
#include "Main.hpp"
#include "QtMessages.hpp"

namespace {

// Every user action starts in an event: one that runs out of memory (a huge
// file imported, a huge paste) or fails unexpectedly is ended with a message,
// and the program, with the user's unsaved project, goes on.
class TDesktopApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::bad_alloc&) {
            Refuse(tr("There was not enough memory for the last action; it was not completed. "
                      "The project is as it was before it and can be saved."));
        } catch (const std::exception& e) {
            Refuse(tr("The last action failed and was not completed: %1").arg(QString::fromUtf8(e.what()).left(200)));
        }
        return false;
    }

private:
    static void Refuse(const QString& text) {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("QUVEX"), text, QMessageBox::Ok);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }
};

} // namespace

int main(int argc, char** argv) {
    TDesktopApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QUVEX"));
    QApplication::setOrganizationName(QStringLiteral("Orvane"));
    // No display name: the window system would add it to every caption
    // ("QUVEX 2014.6.9 - pile.qx6d — Quvex 2014", message boxes "QUVEX — ...").
    QApplication::setApplicationVersion(QStringLiteral(QUVEX_VERSION));
    quvex::InstallDesktopServices();
    quvex::RegisterDataDialogs();

    quvex::TMainForm main;
    main.show();
    const QStringList arguments = QApplication::arguments();
    // With a file: its elevation view; without: how to begin.
    if (arguments.size() > 1) {
        main.HandleCommandLine(arguments.at(1));
        main.ShowSideView();
    } else {
        main.ShowStartPanel();
    }
    return app.exec();
}
