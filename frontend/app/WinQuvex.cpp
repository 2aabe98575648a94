// WINQUVEX2014: the desktop program.  An optional argument names the data
// file to open.
#include <QStringList>

#include "DesktopApplication.hpp"
#include "Dialogs.hpp"
#include "Main.hpp"
#include "QtMessages.hpp"

int main(int argc, char** argv) {
    quvex::TDesktopApplication app(argc, argv);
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
