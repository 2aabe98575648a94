// The numeric entry boxes driven as a user drives them: typing, Tab, Enter.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "DataCmb.hpp"
#include "DataEdit.hpp"
#include "MessageService.hpp"
#include "WidgetTests.hpp"

namespace quvex {

// A form with a labelled entry box, a combo and a plain box to move to.
struct TEntryForm {
    QWidget form;
    QLabel* label = new QLabel(&form);
    TDataEdit* edit = new TDataEdit(&form);
    TDataCombo* combo = new TDataCombo(&form);
    QLineEdit* other = new QLineEdit(&form);
    TEntryForm() {
        auto* layout = new QVBoxLayout(&form);
        for (QWidget* w : std::initializer_list<QWidget*>{label, edit, combo, other})
            layout->addWidget(w);
        edit->SetEditLabel(label);
        form.show();
        QApplication::setActiveWindow(&form);
        (void)QTest::qWaitForWindowActive(&form);
        edit->setFocus(Qt::OtherFocusReason);
    }
    // Types into the box (its whole text replaced) and tabs away.
    void TypeAndLeave(QWidget* box, const QString& text) {
        box->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
        other->setFocus(Qt::TabFocusReason);
    }
};

class EntryBoxesTest : public QObject {
    Q_OBJECT
private slots:
    void leavingEvaluatesAndChecks_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<bool>("integerOnly");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("message");
        QTest::newRow("3/4") << "3/4" << 0.0 << 1.0 << false << "0.75" << "";
        QTest::newRow("1.5 integers") << "1.5" << 0.0 << 10.0 << true << "1.5"
                                      << "Entry must be an integer.";
        QTest::newRow("abc integers") << "abc" << 0.0 << 10.0 << true << "abc"
                                      << "Entry must be a valid integer.";
        QTest::newRow("-1 below 0") << "-1" << 0.0 << 10.0 << false << "-1"
                                    << "Entry must be at least 0, found -1.";
        QTest::newRow("99 above 50") << "99" << 0.0 << 50.0 << false << "99"
                                     << "Entry must be at most 50, found 99.";
        QTest::newRow("1e400") << "1e400" << -1e300 << 1e300 << false << "1e400"
                               << "Entry must be a number no larger than 1E308 in size, found 1e400.";
    }
    void leavingEvaluatesAndChecks() {
        QFETCH(QString, typed);
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(bool, integerOnly);
        QFETCH(QString, shown);
        QFETCH(QString, message);
        TScopedMessageRecorder messages;
        TEntryForm f;
        f.edit->SetMaxVal(max);
        f.edit->SetMinVal(min);
        f.edit->SetIntegerOnly(integerOnly);
        f.TypeAndLeave(f.edit, typed);
        QCOMPARE(f.edit->text(), shown);
        if (message.isEmpty()) {
            QVERIFY(messages.Entries.empty());
            QCOMPARE(QApplication::focusWidget(), f.other);
        } else {
            QCOMPARE(messages.Texts(), std::vector<std::string>{message.toStdString()});
            QCOMPARE(messages.Entries[0].Kind, TMessageKind::Error);
            QCOMPARE(QApplication::focusWidget(), f.edit); // the focus came back
        }
    }

    void enterChecksAndSelects() {
        TScopedMessageRecorder messages;
        TEntryForm f;
        f.edit->setFocus(Qt::OtherFocusReason);
        f.edit->selectAll();
        QTest::keyClicks(f.edit, "12");
        f.edit->selectAll();
        // An operator typed over the selected value extends it.
        QTest::keyClicks(f.edit, "*3");
        QCOMPARE(f.edit->text(), QStringLiteral("12*3"));
        QTest::keyClick(f.edit, Qt::Key_Return);
        QCOMPARE(f.edit->text(), QStringLiteral("36"));
        QCOMPARE(f.edit->selectedText(), QStringLiteral("36"));
        QCOMPARE(QApplication::focusWidget(), f.edit); // Enter does not move on
        // A digit over the selection replaces it.
        QTest::keyClicks(f.edit, "5");
        QCOMPARE(f.edit->text(), QStringLiteral("5"));
        QVERIFY(messages.Entries.empty());
    }

    void rangeSettersAndLoading() {
        TScopedMessageRecorder messages;
        TEntryForm f;
        f.edit->SetNumber(7);
        f.edit->SetMaxVal(5);
        QCOMPARE(f.edit->text(), QStringLiteral("5"));
        {
            TLoadingGuard loading(*f.edit);
            f.edit->SetNumber(25); // a stored form is read as it is
        }
        QCOMPARE(f.edit->text(), QStringLiteral("25"));
        f.edit->SetHex(true);
        f.edit->SetMaxVal(100);
        f.edit->SetNumber(31);
        QCOMPARE(f.edit->text(), QStringLiteral("$001F"));
    }

    void labelShowsCaptionAndUnits() {
        TEntryForm f;
        f.edit->SetCaption("Depth");
        QCOMPARE(f.label->text(), QStringLiteral("Depth"));
        f.edit->SetUnitsString("L2");
        QCOMPARE(f.label->text(), QStringLiteral("Depth (ft)"));
        QCOMPARE(f.label->buddy(), f.edit);
        f.edit->SetNumber(10);
        f.edit->ConvertUnits(2);
        QCOMPARE(f.label->text(), QStringLiteral("Depth (m)"));
        QVERIFY(qAbs(f.edit->text().toDouble() - 3.048) < 1e-9);
        f.edit->setEnabled(false);
        QVERIFY(!f.label->isEnabled());
    }

    void comboChoiceStandsForItsValue() {
        TScopedMessageRecorder messages;
        TEntryForm f;
        f.combo->SetMaxVal(10);
        f.combo->addItems({"Sand", "Clay"});
        f.combo->SetValues({"1", "2"});
        f.combo->setFocus(Qt::OtherFocusReason);
        f.combo->setCurrentIndex(0);
        QTest::keyClick(f.combo, Qt::Key_Down); // the user picks "Clay"
        QCOMPARE(f.combo->currentText(), QStringLiteral("Clay"));
        QCOMPARE(static_cast<double>(f.combo->Number()), 2.0);
        QCOMPARE(f.combo->currentText(), QStringLiteral("2"));
    }

    void comboKeepsOnlyNumberKeys() {
        TScopedMessageRecorder messages;
        TEntryForm f;
        f.combo->SetMaxVal(1e9);
        f.combo->setFocus(Qt::OtherFocusReason);
        f.combo->lineEdit()->clear();
        QTest::keyClicks(f.combo->lineEdit(), "1xe5q.");
        QCOMPARE(f.combo->currentText(), QStringLiteral("1E5."));
        QTest::keyClick(f.combo->lineEdit(), Qt::Key_Backspace);
        f.other->setFocus(Qt::TabFocusReason);
        QVERIFY(messages.Entries.empty());
        QCOMPARE(f.combo->currentText(), QStringLiteral("1E5")); // kept as typed
        QCOMPARE(static_cast<double>(f.combo->Number()), 100000.0);
    }
};

} // namespace quvex

QUVEX_WIDGET_TEST(EntryBoxesTest)
#include "EntryBoxes_test.moc"
