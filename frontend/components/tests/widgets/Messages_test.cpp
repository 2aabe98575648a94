// The program's message boxes as the user sees them: texts that come from
// files (names, titles) are shown literally, never as markup.
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "QtMessages.hpp"

namespace quvex {

class MessagesTest : public QObject {
    Q_OBJECT

    // Shows `show` through the program's service and returns what the box
    // held: its text format and text.
    static std::pair<Qt::TextFormat, QString> Seen(const std::function<void()>& show) {
        std::pair<Qt::TextFormat, QString> seen{Qt::AutoText, QString()};
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) return;
            seen = {box->textFormat(), box->text()};
            box->reject();
        });
        show();
        return seen;
    }

private slots:
    void textsAreShownAsPlainText() {
        TQtMessages messages;
        const std::string name = "The file \"<b>big</b><img src=x>.qx6d\" does not exist.";
        for (auto show : {std::function<void()>([&] { messages.Information(name); }),
                          std::function<void()>([&] { messages.YesNoCancel(name); })}) {
            const auto [format, text] = Seen(show);
            QCOMPARE(format, Qt::PlainText);
            QCOMPARE(text, QString::fromStdString(name));
        }
    }
};

} // namespace quvex

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    quvex::MessagesTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "Messages_test.moc"
