// The desktop program's application object: an action that runs out of
// memory, or fails with any other exception, ends with a message and the
// program goes on; the next action works.
#include <QPushButton>
#include <QTest>

#include <new>
#include <stdexcept>

#include "DesktopApplication.hpp"
#include "MessageService.hpp"

namespace quvex {

class DesktopApplicationTest : public QObject {
    Q_OBJECT

private slots:
    void aFailedActionEndsWithAMessageAndTheProgramGoesOn() {
        TScopedMessageRecorder messages;
        QPushButton button(QStringLiteral("Import"));
        int calls = 0;
        QObject::connect(&button, &QPushButton::clicked, [&] {
            ++calls;
            if (calls == 1) throw std::bad_alloc();
            if (calls == 2) throw std::runtime_error(std::string(1000, 'x'));
        });
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));

        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(messages.Texts(), std::vector<std::string>{kOutOfMemoryText});
        QCOMPARE(messages.Entries[0].Kind, TMessageKind::Error);

        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(messages.Entries.size(), std::size_t{2});
        QVERIFY(messages.Texts()[1].rfind("The last action failed and was not completed: xxx", 0) == 0);
        QVERIFY(messages.Texts()[1].size() < 300);

        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(calls, 3);
        QCOMPARE(messages.Entries.size(), std::size_t{2});
    }
};

} // namespace quvex

int main(int argc, char** argv) {
    quvex::TDesktopApplication app(argc, argv);
    quvex::DesktopApplicationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "DesktopApplication_test.moc"
