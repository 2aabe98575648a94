// A gallery of the input widgets for trying them by hand: an entry box, a
// combo and the soil layer table of a default project.
//
//   quvex-widgets-demo [--screenshot FILE.png]
//
// With --screenshot the program grabs the screen around its two windows once
// they are shown, writes the picture and exits: 0 when the picture holds the
// windows, 1 when it is blank or smaller than them.
#include <QApplication>
#include <QCommandLineParser>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>

#include "DataCmb.hpp"
#include "DataEdit.hpp"
#include "DataUnit.hpp"
#include "QtMessages.hpp"
#include "ScreenGrab.hpp"
#include "TableForm.hpp"

namespace {

using namespace quvex;

int Screenshot(const QString& path, const QList<QWidget*>& windows) {
    QRect area;
    QSize largest;
    for (QWidget* w : windows) {
        area |= w->frameGeometry();
        largest = largest.expandedTo(w->size());
    }
    return GrabScreenArea(area, largest, path) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("QUVEX widgets"));
    InstallDesktopServices();
    TTableForm::Install();

    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption shot(QStringLiteral("screenshot"),
                            QStringLiteral("Write a picture of the windows and exit."),
                            QStringLiteral("file"));
    parser.addOption(shot);
    parser.process(app);

    // A default project with three layers to look at.
    TProject project;
    TGridTable& layers = project.D();
    layers.SetRowCount(3);
    const long double bottoms[] = {15, 40, 75};
    for (int r = 0; r < 3; ++r) {
        project.SetSoilType(r, r == 1 ? 2 : 1);
        layers.Cell(1, r).SetFloat(bottoms[r]);
    }

    QWidget window;
    window.setWindowTitle(QStringLiteral("Entry boxes"));
    auto* form = new QFormLayout;
    auto* depthLabel = new QLabel;
    auto* depth = new TDataEdit;
    depth->SetEditLabel(depthLabel);
    depth->SetCaption("Pile Length");
    depth->SetUnitsString("L2");
    depth->SetMinVal(0);
    depth->SetMaxVal(500);
    depth->SetNumber(120);
    form->addRow(depthLabel, depth);
    auto* methodLabel = new QLabel;
    auto* method = new TDataCombo;
    method->SetEditLabel(methodLabel);
    method->SetCaption("Governing Method");
    method->SetMinVal(1);
    method->SetMaxVal(9);
    method->addItems({"FHWA", "USACE", "Revised Lambda", "API RP-2A"});
    method->SetValues({"1", "2", "3", "4"});
    method->setCurrentIndex(3);
    form->addRow(methodLabel, method);
    auto* units = new QPushButton(QStringLiteral("Switch to S.I. units"));
    QObject::connect(units, &QPushButton::clicked, [&] {
        int target = project.Data().UnitSystem == 1 ? 2 : 1;
        project.SwitchUnits(target);
        depth->ConvertUnits(target);
        units->setText(target == 1 ? QStringLiteral("Switch to S.I. units")
                                   : QStringLiteral("Switch to English units"));
    });
    auto* open = new QPushButton(QStringLiteral("Soil layers..."));
    QObject::connect(open, &QPushButton::clicked, [&] { layers.ShowWindow(); });
    auto* box = new QVBoxLayout(&window);
    box->addLayout(form);
    box->addWidget(units);
    box->addWidget(open);
    window.move(20, 20);
    window.show();
    layers.ShowWindow();

    QList<QWidget*> windows{&window};
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* table = qobject_cast<TTableForm*>(w)) {
            table->move(20, window.frameGeometry().bottom() + 30);
            windows << table;
        }

    if (parser.isSet(shot)) {
        const QString path = parser.value(shot);
        int status = 1;
        QTimer::singleShot(800, [&] {
            status = Screenshot(path, windows);
            QApplication::quit();
        });
        app.exec();
        layers.CloseWindow();
        return status;
    }
    int status = app.exec();
    layers.CloseWindow();
    return status;
}
