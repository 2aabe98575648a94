#include "QtMessages.hpp"

#include <QApplication>
#include <QFont>
#include <QMessageBox>
#include <QString>

namespace quvex {
namespace {

QString Caption(const std::string& caption) {
    // Every box of the program says whose it is the same way.
    return caption.empty() ? QStringLiteral("QUVEX") : QString::fromStdString(caption);
}

// Messages carry "\r" or "\r\n" line breaks in places; the box wants "\n".
QString Text(const std::string& text) {
    QString s = QString::fromStdString(text);
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QChar('\r'), QChar('\n'));
    return s;
}

QWidget* Parent() {
    return QApplication::activeWindow();
}

} // namespace

void TQtMessages::Show(TMessageKind kind, const std::string& text, const std::string& caption) {
    QMessageBox::Icon icon = QMessageBox::Information;
    if (kind == TMessageKind::Warning) icon = QMessageBox::Warning;
    if (kind == TMessageKind::Error) icon = QMessageBox::Critical;
    QMessageBox box(icon, Caption(caption), Text(text), QMessageBox::Ok, Parent());
    box.setTextFormat(Qt::PlainText); // texts from files are shown as they are
    box.exec();
}

TAnswer TQtMessages::Ask(const std::string& text, const std::string& caption, bool withCancel) {
    QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
    if (withCancel) buttons |= QMessageBox::Cancel;
    QMessageBox box(QMessageBox::Question, Caption(caption), Text(text), buttons, Parent());
    box.setTextFormat(Qt::PlainText);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return TAnswer::Yes;
    case QMessageBox::No:
        return TAnswer::No;
    default:
        return withCancel ? TAnswer::Cancel : TAnswer::No;
    }
}

void InstallDesktopServices() {
    static TQtMessages messages;
    SetMessageService(&messages);
    InstallFontSubstitutes();
}

void InstallFontSubstitutes() {
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
}

} // namespace quvex
