#include "About.hpp"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

#include "RunAnalysis.hpp"

namespace quvex {

QDate TAboutBox::ReleaseDate() {
    const QStringList parts = QStringLiteral("12/23/14").split(QChar('/'));
    return QDate(parts[2].toInt() + 2000, parts[0].toInt(), parts[1].toInt());
}

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("About QUVEX 2014"));
    auto* layout = new QVBoxLayout(this);
    auto* name = new QLabel(QStringLiteral("QUVEX 2014"), this);
    QFont big = name->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    name->setFont(big);
    layout->addWidget(name);
    layout->addWidget(new QLabel(QStringLiteral("Version ") + kVersionText, this));
    auto* description = new QLabel(
        tr("A program for analyzing the axial capacity and short-term settlement of driven "
           "piles under axial loading."),
        this);
    description->setWordWrap(true);
    layout->addWidget(description);
    // The engine library is built with the program; say where it was found.
    QString engine = QCoreApplication::applicationDirPath() + "/" + kEngineLibraryName;
    if (!QFileInfo::exists(engine))
        engine = QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../lib/quvex/" +
                                 kEngineLibraryName);
    auto* library = new QLabel(
        QFileInfo::exists(engine)
            ? tr("Engine library %1, version %2").arg(QDir::toNativeSeparators(engine),
                                                       QStringLiteral(QUVEX_VERSION))
            : tr("Engine library %1 not found").arg(kEngineLibraryName),
        this);
    library->setTextFormat(Qt::PlainText);
    library->setWordWrap(true);
    library->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(library);
    const QLocale locale;
    layout->addWidget(new QLabel(
        tr("Today's Date:") + "  " + locale.toString(QDate::currentDate(), QLocale::ShortFormat),
        this));
    layout->addWidget(new QLabel(
        tr("Current Release Date:") + "  " + locale.toString(ReleaseDate(), QLocale::ShortFormat),
        this));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    setMinimumWidth(380);
}

} // namespace quvex
