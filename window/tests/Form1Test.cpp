// SPDX-License-Identifier: MIT
// The window driven as a person would: real key presses, clicks and focus changes on the
// offscreen platform, with today fixed at 2008-08-14 (Persian 1387/5/24, a Thursday).
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>
#include <optional>

#include "Form1.h"
#include "modHost.h"
#include "testSupport.h"

namespace {

constexpr modHost::DateValue Day2008_08_14 = 39674;

const QString Thursday = QString::fromUtf16(u"\u067E\u0646\u062C\u0634\u0646\u0628\u0647");

}  // namespace

class Form1Test : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<Form1> form;

    // Puts the focus in Text1 from Command7 by keyboard, as a person tabbing backwards would.
    void enterText1ByKeyboard() {
        form->Command7->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(form->Command7, Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(form->Text1->hasFocus());
    }

    void leaveText1ByTab() {
        QTest::keyClick(form->Text1, Qt::Key_Tab);
        QVERIFY(form->Command7->hasFocus());
    }

    void typeIntoText1(const QString& text) {
        enterText1ByKeyboard();
        QTest::keyClicks(form->Text1, text);
    }

  private slots:
    void initTestCase() { modHost::SetTodayForTesting(Day2008_08_14); }
    void cleanupTestCase() { modHost::SetTodayForTesting(std::nullopt); }

    void init() {
        form = std::make_unique<Form1>();
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
    void cleanup() { form.reset(); }

    // ---- The window and start-up -------------------------------------------------------------

    void startUpTexts() {
        QCOMPARE(form->Label1->text(), QStringLiteral("1387/5/24 - ") + Thursday);
        QCOMPARE(items(form->List1), QStringList{QStringLiteral("Click one of buttons above !")});
        QCOMPARE(form->Text1->text(), QStringLiteral("1387/5/24"));
        QCOMPARE(form->Text2->text(), QString());
    }

    void controlLayout_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QRect>("geometry");  // pixels, from twips / 15
        QTest::newRow("Picture1") << QString() << QRect(0, 0, 523, 73);
        QTest::newRow("Label2") << "Persian date conversion module" << QRect(18, 12, 487, 19);
        QTest::newRow("Label3") << QString() << QRect(24, 30, 481, 31);
        QTest::newRow("Command1") << "Return date in Persian" << QRect(12, 90, 163, 37);
        QTest::newRow("Command2") << "Benchmark  100,000 Conversions" << QRect(180, 90, 163, 37);
        QTest::newRow("Command3") << "Integer addition to Persian date" << QRect(348, 90, 163, 37);
        QTest::newRow("Command4") << "Find Persian leap years" << QRect(12, 132, 163, 37);
        QTest::newRow("Command5") << "Show Persian month names" << QRect(180, 132, 163, 37);
        QTest::newRow("Command6") << "Show Persian weekday names" << QRect(348, 132, 163, 37);
        QTest::newRow("List1") << QString() << QRect(12, 174, 499, 121);
        QTest::newRow("Label6") << "Intelligent Persian date TextBox" << QRect(12, 300, 499, 19);
        QTest::newRow("Label5")
            << "Enter Persian date in any order and change focus - 2 digit year supported ;)"
            << QRect(12, 324, 499, 19);
        QTest::newRow("Text1") << "1387/5/24" << QRect(12, 348, 97, 25);
        QTest::newRow("Command7") << "Convert to gregorian ->" << QRect(114, 348, 151, 25);
        QTest::newRow("Text2") << QString() << QRect(270, 348, 97, 25);
        QTest::newRow("Line1") << QString() << QRect(12, 384, 498, 1);
        QTest::newRow("Label4") << QString() << QRect(12, 390, 499, 19);
        QTest::newRow("Label1") << "1387/5/24 - " + Thursday << QRect(12, 414, 499, 19);
    }

    void controlLayout() {
        QFETCH(QString, caption);
        QFETCH(QRect, geometry);
        const QString name = QString::fromLatin1(QTest::currentDataTag());
        auto* control = form->findChild<QWidget*>(name);
        QVERIFY2(control != nullptr, qPrintable(name));
        QCOMPARE(control->geometry(), geometry);
        if (caption.isEmpty()) return;
        if (auto* button = qobject_cast<QPushButton*>(control)) QCOMPARE(button->text(), caption);
        if (auto* label = qobject_cast<QLabel*>(control)) QCOMPARE(label->text(), caption);
        if (auto* edit = qobject_cast<QLineEdit*>(control)) QCOMPARE(edit->text(), caption);
    }

    void fixedDialog() {
        QCOMPARE(form->size(), QSize(523, 445));
        QCOMPARE(form->minimumSize(), form->maximumSize());
        const Qt::WindowFlags flags = form->windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY((flags & Qt::WindowType_Mask) == Qt::Tool);  // kept out of the task bar
        QVERIFY(!form->windowIcon().isNull());
        QTest::keyClick(form->Command1, Qt::Key_Escape);  // Escape does not close it
        QVERIFY(form->isVisible());
        // Closing it finishes the dialog, which ends the program.
        QSignalSpy finished(form.get(), &QDialog::finished);
        form->close();
        QCOMPARE(finished.count(), 1);
    }

    void controlLooks() {
        QVERIFY(form->Label2->font().bold());
        QCOMPARE(form->Label2->parentWidget(), form->Picture1);
        QCOMPARE(form->Label3->parentWidget(), form->Picture1);
        QCOMPARE(form->Label6->palette().color(QPalette::WindowText), QColor(192, 64, 0));
        QCOMPARE(form->Label1->palette().color(QPalette::Window), QColor(224, 224, 224));
        QCOMPARE(form->Label1->frameShape(), QFrame::Box);
        QCOMPARE(form->Label1->alignment(), Qt::AlignCenter);
        QVERIFY(form->Label4->alignment().testFlag(Qt::AlignRight));
        QCOMPARE(form->Picture1->palette().color(QPalette::Window), QColor(Qt::white));
        QVERIFY(form->Picture1->autoFillBackground());
        QVERIFY(form->Text2->isReadOnly());
        QCOMPARE(form->Text2->palette().color(QPalette::Base),
                 form->Text2->palette().color(QPalette::Button));
        QCOMPARE(form->Text1->maxLength(), 10);
        QCOMPARE(form->Text1->alignment(), Qt::AlignCenter);
        QCOMPARE(form->Text1->layoutDirection(), Qt::RightToLeft);
        QCOMPARE(form->Line1->palette().color(QPalette::Window),
                 form->palette().color(QPalette::Dark));
        QCOMPARE(form->font().pointSize(), 9);
    }

    // Every caption fits its control in the window's font, wrapped where the control wraps.
    void textsFitTheirControls() {
        for (QLabel* label : form->findChildren<QLabel*>()) {
            // Lines of Arabic script are tall in their font's metrics: a line that is wide
            // enough fits when its ink does.
            const QFontMetrics metrics = label->fontMetrics();
            const QRect area = label->contentsRect();
            const QRect needed = metrics.boundingRect(
                area, static_cast<int>(Qt::TextWordWrap | label->alignment().toInt()),
                label->text());
            const bool oneLine = metrics.horizontalAdvance(label->text()) <= area.width();
            const bool fits =
                needed.width() <= area.width() &&
                (needed.height() <= area.height() ||
                 (oneLine && metrics.tightBoundingRect(label->text()).height() <= area.height()));
            QVERIFY2(fits, qPrintable(label->objectName() + QStringLiteral(" needs ") +
                                      QString::number(needed.width()) + u'x' +
                                      QString::number(needed.height())));
        }
        for (QPushButton* button : form->findChildren<QPushButton*>()) {
            const QRect inside = button->rect().adjusted(3, 1, -3, -1);  // within the frame
            const QRect needed = button->fontMetrics().boundingRect(
                inside, Qt::TextWordWrap | Qt::AlignCenter, button->text());
            QVERIFY2(inside.contains(needed), qPrintable(button->objectName()));
        }
    }

    void tabOrder() {
        const QList<QWidget*> expected{form->Command1, form->Command2, form->Command3,
                                       form->Command4, form->Command5, form->Command6,
                                       form->List1,    form->Text1,    form->Command7,
                                       form->Text2,    form->Command1};
        form->Command1->setFocus(Qt::TabFocusReason);
        for (qsizetype i = 1; i < expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), expected[i]);
        }
    }

    // ---- Commands ----------------------------------------------------------------------------

    void messageCommands_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("pattern");
        QTest::newRow("Command1") << "Command1"
                                  << "^1387/5/24$";
        QTest::newRow("Command2") << "Command2"
                                  << "^Operation took \\d+ ms\\.$";
        QTest::newRow("Command3") << "Command3"
                                  << "^The date \\+ 10 days = 1387/5/3$";
    }

    void messageCommands() {
        QFETCH(QString, button);
        QFETCH(QString, pattern);
        auto* command = form->findChild<QPushButton*>(button);
        const auto seen =
            pressOkOnMessageBox([command] { QTest::mouseClick(command, Qt::LeftButton); });
        QVERIFY2(seen.has_value(), "no message box opened");
        QVERIFY2(QRegularExpression(pattern).match(seen->text).hasMatch(), qPrintable(seen->text));
        QCOMPARE(seen->title, QStringLiteral("Persian Date"));
        QCOMPARE(seen->icon, QMessageBox::Information);
        QVERIFY(seen->modal);
        QCOMPARE(seen->buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    void leapYearList() {
        for (int press = 0; press < 2; ++press) {  // a second press gives the same list
            QTest::mouseClick(form->Command4, Qt::LeftButton);
            const QStringList list = items(form->List1);
            QCOMPARE(list.size(), 101);
            QCOMPARE(list[0], QStringLiteral("1387\tLeap ###"));
            QCOMPARE(list[1], QStringLiteral("1388\tNormal"));
            QCOMPARE(list[17], QStringLiteral("1404\tLeap ###"));
            QCOMPARE(list[16], QStringLiteral("1403\tNormal"));
            QCOMPARE(list[100], QStringLiteral("1487\tNormal"));
            QCOMPARE(list.filter(QStringLiteral("\tLeap ###")).size(), 25);
        }
    }

    // The lists of month and weekday names, to the character; a second press gives the same.
    void nameLists_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("months")
            << "Command5"
            << QStringList{
                   QStringLiteral("Month names and days for 1387"),
                   QString::fromUtf16(u"1\t\u0641\u0631\u0648\u0631\u062F\u064A\u0646\t31 Days"),
                   QString::fromUtf16(
                       u"2\t\u0627\u0631\u062F\u064A\u0628\u0647\u0634\u062A\t31 Days"),
                   QString::fromUtf16(u"3\t\u062E\u0631\u062F\u0627\u062F\t31 Days"),
                   QString::fromUtf16(u"4\t\u062A\u064A\u0631\t31 Days"),
                   QString::fromUtf16(u"5\t\u0645\u0631\u062F\u0627\u062F\t31 Days"),
                   QString::fromUtf16(u"6\t\u0634\u0647\u0631\u064A\u0648\u0631\t31 Days"),
                   QString::fromUtf16(u"7\t\u0645\u0647\u0631\t30 Days"),
                   QString::fromUtf16(u"8\t\u0622\u0628\u0627\u0646\t30 Days"),
                   QString::fromUtf16(u"9\t\u0622\u0630\u0631\t30 Days"),
                   QString::fromUtf16(u"10\t\u062F\u064A\t30 Days"),
                   QString::fromUtf16(u"11\t\u0628\u0647\u0645\u0646\t30 Days"),
                   QString::fromUtf16(u"12\t\u0627\u0633\u0641\u0646\u062F\t30 Days"),
               };
        QTest::newRow("weekdays")
            << "Command6"
            << QStringList{
                   QString::fromUtf16(u"1\t\u0634\u0646\u0628\u0647"),
                   QString::fromUtf16(u"2\t\u064A\u0643\u0634\u0646\u0628\u0647"),
                   QString::fromUtf16(u"3\t\u062F\u0648\u0634\u0646\u0628\u0647"),
                   QString::fromUtf16(u"4\t\u0633\u0647\u200C\u0634\u0646\u0628\u0647"),
                   QString::fromUtf16(u"5\t\u0686\u0647\u0627\u0631\u0634\u0646\u0628\u0647"),
                   QString::fromUtf16(u"6\t\u067E\u0646\u062C\u0634\u0646\u0628\u0647"),
                   QString::fromUtf16(u"7\t\u062C\u0645\u0639\u0647"),
               };
    }

    void nameLists() {
        QFETCH(QString, button);
        QFETCH(QStringList, expected);
        auto* command = form->findChild<QPushButton*>(button);
        for (int press = 0; press < 2; ++press) {
            QTest::mouseClick(command, Qt::LeftButton);
            QCOMPARE(items(form->List1), expected);
        }
    }

    void convertToGregorian_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("gregorian");  // under the C locale
        QTest::newRow("written form") << "1387/5/24"
                                      << "8/14/2008";
        QTest::newRow("day-first, two-digit year") << "24/5/87"
                                                   << "8/14/2008";
        QTest::newRow("leap day") << "1387/12/30"
                                  << "3/20/2009";
        QTest::newRow("earliest") << "100/1/1"
                                  << "3/22/0721";  // four-digit years
        QTest::newRow("latest") << "9378/10/12"
                                << "12/31/9999";
        QTest::newRow("beyond the host") << "9378/10/13"
                                         << "12/30/1899";
        QTest::newRow("six-digit year") << "999999/1/1"
                                        << "12/30/1899";
        QTest::newRow("month 13") << "1387/13/1"
                                  << "Invalid Inp.";
        QTest::newRow("common year") << "1403/12/30"
                                     << "Invalid Inp.";
        QTest::newRow("empty") << ""
                               << "Invalid Inp.";
    }

    void convertToGregorian() {
        QFETCH(QString, typed);
        QFETCH(QString, gregorian);
        enterText1ByKeyboard();
        QTest::keyClick(form->Text1, Qt::Key_Backspace);  // the selected text goes
        QTest::keyClicks(form->Text1, typed);
        QTest::mouseClick(form->Command7, Qt::LeftButton);
        QCOMPARE(form->Text2->text(), gregorian);
    }

    // ---- The date box ------------------------------------------------------------------------

    void keyFilterOverCharacterCodes() {
        for (int code = 0; code <= 300; ++code) {
            if (code == 9) continue;  // Tab moves the focus: see leavingRewritesValidDate
            enterText1ByKeyboard();
            form->Text1->setText(QStringLiteral("12"));
            form->Text1->end(false);
            const Qt::Key key = code == 8 ? Qt::Key_Backspace
                                : (code >= 0x20 && code < 0x7F)
                                    ? static_cast<Qt::Key>(QChar(code).toUpper().unicode())
                                    : Qt::Key_unknown;
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(QChar(code)));
            QApplication::sendEvent(form->Text1, &press);
            const QString expected = code == 8 ? "1"
                                     : (code == 47 || (code >= 48 && code <= 57))
                                         ? "12" + QString(QChar(code))
                                         : "12";
            QVERIFY2(form->Text1->text() == expected,
                     qPrintable(
                         QStringLiteral("code %1 gave \"%2\"").arg(code).arg(form->Text1->text())));
        }
        // Persian and Arabic-Indic digits, letters of other scripts, and a surrogate pair.
        for (const QString& text :
             {QString::fromUtf16(u"\u06F1"), QString::fromUtf16(u"\u0661"),
              QString::fromUtf16(u"\u0627"), QString::fromUtf16(u"\U0001F600")}) {
            form->Text1->setText(QStringLiteral("12"));
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
            QApplication::sendEvent(form->Text1, &press);
            QCOMPARE(form->Text1->text(), QStringLiteral("12"));
        }
    }

    void typingKeepsOnlyDateCharacters() {
        typeIntoText1(QStringLiteral("2a4 /-5.x/8q7"));
        QCOMPARE(form->Text1->text(), QStringLiteral("24/5/87"));
        leaveText1ByTab();
        QCOMPARE(form->Text1->text(), QStringLiteral("1387/5/24"));
        typeIntoText1(QStringLiteral("abc"));  // refused letters do not replace the selection
        QCOMPARE(form->Text1->text(), QStringLiteral("1387/5/24"));
        QCOMPARE(form->Text1->selectedText(), QStringLiteral("1387/5/24"));
    }

    void controlCodesDoNotPasteOrCopy() {
        QApplication::clipboard()->setText(QStringLiteral("99/9/9"));
        enterText1ByKeyboard();
        form->Text1->setText(QStringLiteral("1387/5/24"));
        for (const char code : {'\x16', '\x03', '\x18', '\x01', '\x1A', '\x0D', '\x1B'}) {
            const Qt::Key key = code == '\x0D'   ? Qt::Key_Return
                                : code == '\x1B' ? Qt::Key_Escape
                                                 : static_cast<Qt::Key>(Qt::Key_A + code - 1);
            const Qt::KeyboardModifiers modifiers =
                code == '\x0D' || code == '\x1B' ? Qt::NoModifier : Qt::ControlModifier;
            form->Text1->selectAll();
            QKeyEvent press(QEvent::KeyPress, key, modifiers, QString(QChar(code)));
            QApplication::sendEvent(form->Text1, &press);
            QCOMPARE(form->Text1->text(), QStringLiteral("1387/5/24"));
        }
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("99/9/9"));  // nothing cut
        QVERIFY(form->isVisible());
    }

    void keysWithoutCharactersStillEdit() {
        enterText1ByKeyboard();
        form->Text1->setText(QStringLiteral("1387/5/24"));
        QTest::keyClick(form->Text1, Qt::Key_Home);
        QTest::keyClick(form->Text1, Qt::Key_Delete);
        QCOMPARE(form->Text1->text(), QStringLiteral("387/5/24"));
        QTest::keyClick(form->Text1, Qt::Key_End);
        QTest::keyClick(form->Text1, Qt::Key_Left, Qt::ShiftModifier);
        QTest::keyClick(form->Text1, Qt::Key_Left, Qt::ShiftModifier);
        QCOMPARE(form->Text1->selectedText(), QStringLiteral("24"));
        QTest::keyClick(form->Text1, Qt::Key_Delete);
        QTest::keyClick(form->Text1, Qt::Key_Left);
        QTest::keyClicks(form->Text1, QStringLiteral("1"));
        QCOMPARE(form->Text1->text(), QStringLiteral("387/51/"));
    }

    void enteringSelectsAllText() {
        form->Text1->setText(QStringLiteral("1387/5/24"));
        enterText1ByKeyboard();
        QCOMPARE(form->Text1->selectedText(), QStringLiteral("1387/5/24"));

        // Tab from the list, forwards.
        form->List1->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(form->List1, Qt::Key_Tab);
        QVERIFY(form->Text1->hasFocus());
        QCOMPARE(form->Text1->selectedText(), QStringLiteral("1387/5/24"));

        // A click into the box keeps the whole text selected after the click.
        form->Command1->setFocus(Qt::OtherFocusReason);
        QTest::mouseClick(form->Text1, Qt::LeftButton, {}, QPoint(10, 12));
        QVERIFY(form->Text1->hasFocus());
        QCOMPARE(form->Text1->selectedText(), QStringLiteral("1387/5/24"));

        // Typing replaces the selected date.
        QTest::keyClicks(form->Text1, QStringLiteral("5"));
        QCOMPARE(form->Text1->text(), QStringLiteral("5"));

        // A click inside the box that already has the focus places the cursor as usual.
        form->Text1->setText(QStringLiteral("1387/5/24"));
        form->Text1->selectAll();
        QTest::mouseClick(form->Text1, Qt::LeftButton, {}, QPoint(10, 12));
        QVERIFY(!form->Text1->hasSelectedText());
    }

    void leavingRewritesValidDate_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("afterLeaving");
        QTest::newRow("year-first two digits") << "87/5/24"
                                               << "1387/5/24";
        QTest::newRow("day-first two digits") << "24/5/87"
                                              << "1387/5/24";
        QTest::newRow("day-first full year") << "24/5/1387"
                                             << "1387/5/24";
        QTest::newRow("leading zeros") << "1387/05/01"
                                       << "1387/5/1";
        QTest::newRow("next century") << "5/5/5"
                                      << "1405/5/5";
        QTest::newRow("month 13 stays") << "1387/13/1"
                                        << "1387/13/1";
        QTest::newRow("common year stays") << "1403/12/30"
                                           << "1403/12/30";
        QTest::newRow("two parts stay") << "1387/5"
                                        << "1387/5";
        QTest::newRow("empty stays") << ""
                                     << "";
    }

    void leavingRewritesValidDate() {
        QFETCH(QString, typed);
        QFETCH(QString, afterLeaving);
        enterText1ByKeyboard();
        QTest::keyClick(form->Text1, Qt::Key_Backspace);
        QTest::keyClicks(form->Text1, typed);
        leaveText1ByTab();
        QCOMPARE(form->Text1->text(), afterLeaving);
    }

    void leavingByMouseRewritesToo() {
        typeIntoText1(QStringLiteral("24/5/87"));
        QTest::mouseClick(form->Command7, Qt::LeftButton);
        QCOMPARE(form->Text1->text(), QStringLiteral("1387/5/24"));
        QCOMPARE(form->Text2->text(), QStringLiteral("8/14/2008"));
    }

    void pastedTextBypassesTheFilterButIsValidated() {
        // Pasting from the context menu inserts the clipboard without key presses.
        QApplication::clipboard()->setText(QStringLiteral("1387/5/24x"));
        enterText1ByKeyboard();
        form->Text1->paste();
        QCOMPARE(form->Text1->text(), QStringLiteral("1387/5/24x"));
        leaveText1ByTab();
        QCOMPARE(form->Text1->text(), QStringLiteral("1387/5/24x"));
        QTest::mouseClick(form->Command7, Qt::LeftButton);
        QCOMPARE(form->Text2->text(), QStringLiteral("Invalid Inp."));

        QApplication::clipboard()->setText(QStringLiteral(" 87/5/24 "));
        enterText1ByKeyboard();
        form->Text1->paste();
        leaveText1ByTab();
        QCOMPARE(form->Text1->text(), QStringLiteral("1387/5/24"));

        // At most ten characters, however long the pasted text.
        QApplication::clipboard()->setText(QStringLiteral("1387/5/24/1387/5/24"));
        enterText1ByKeyboard();
        form->Text1->paste();
        QCOMPARE(form->Text1->text(), QStringLiteral("1387/5/24/"));
        QTest::mouseClick(form->Command7, Qt::LeftButton);
        QCOMPARE(form->Text2->text(), QStringLiteral("Invalid Inp."));
    }
};

QTEST_MAIN(Form1Test)
#include "Form1Test.moc"
