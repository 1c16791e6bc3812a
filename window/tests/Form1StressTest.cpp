// SPDX-License-Identifier: MIT
// Thousands of random but reproducible events on the window: key presses of every kind into
// the date box (digit keys of the ASCII, Persian and Arabic-Indic scripts among them), pasted
// texts (long exponent forms among them), focus moves, scrolling the list, and clicks of every
// command (the 100,000-conversion benchmark once). After each step the date box holds at most
// ten characters; a character key edits the box as a plain line edit edits for the key's ASCII
// digit, "/", or not at all for any other character; a step that leaves the box finds it
// rewritten in the written form when that is a valid date's and fits in ten characters, and as
// it was otherwise; the list is always one of the lists the commands produce, and a list command
// shows it from the first item with nothing selected.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>
#include <random>
#include <string>

#include <persiandate/modHost.h>
#include <persiandate/modPersianDate.h>
#include <persiandate/testing.h>
#include "Form1.h"
#include "testSupport.h"

namespace {

constexpr unsigned Seed = 20080814;
constexpr int Steps = 4000;

class Random {
  public:
    explicit Random(unsigned seed) : engine_(seed) {}
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(engine_); }
    bool chance(int percent) { return below(100) < percent; }

    // Characters a date box could meet: date characters most often, then signs, letters,
    // digits of other scripts, control codes and any other code unit.
    QChar character() {
        static const QString common = QStringLiteral("0123456789//// .-+eE,x");
        switch (below(6)) {
            case 0:
            case 1:
            case 2:
                return common[below(static_cast<int>(common.size()))];
            case 3:  // Persian and Arabic-Indic digits
                return QChar(static_cast<char16_t>((chance(50) ? 0x06F0 : 0x0660) + below(10)));
            case 4:
                return QChar(static_cast<char16_t>(below(32)));  // control codes
            default:
                return QChar(static_cast<char16_t>(below(0x10000)));
        }
    }

    // A date whose year has an exponent, as a paste might bring it: 1e9/1/1, 2.5E3/10/10,
    // 10/12/1e3; its written form is often longer than ten characters. Sometimes in Persian
    // digits.
    QString exponentDate() {
        QString year = QString::number(1 + below(9));
        if (chance(30)) year += u'.' + QString::number(below(10));
        year += chance(50) ? u'e' : u'E';
        if (chance(10)) year += u'+';
        year += QString::number(below(10));
        const QString m = QString::number(1 + below(12)), d = QString::number(1 + below(31));
        QString t = chance(80) ? year + u'/' + m + u'/' + d : d + u'/' + m + u'/' + year;
        if (chance(20)) {
            for (QChar& c : t)
                if (c >= u'0' && c <= u'9')
                    c = QChar(static_cast<char16_t>(0x06F0 + c.digitValue()));
        }
        return t;
    }

    QString text() {
        QString t;
        const int length = chance(10) ? below(40) : below(12);
        for (int i = 0; i < length; ++i) t += character();
        return t;
    }

    // A date as people type it: year-first or day-first, two or four year digits, leading
    // zeros, now and then a day that the month lacks.
    QString dateLike() {
        const int year = 1300 + below(200);
        const int month = 1 + below(12);
        const int day = 1 + below(31);
        const QString y = chance(50) ? QString::number(year % 100) : QString::number(year);
        const QString m = (chance(20) ? QStringLiteral("0") : QString()) + QString::number(month);
        const QString d = QString::number(day);
        return chance(50) ? y + u'/' + m + u'/' + d : d + u'/' + m + u'/' + y;
    }

  private:
    std::mt19937 engine_;
};

bool isWrittenDate(const QString& text) {
    const std::u16string t = text.toStdU16String();
    return modPersianDate::IsValidPersianDateText(t) &&
           modPersianDate::NormalizePersianDateText(t) == t;
}

}  // namespace

class Form1StressTest : public QObject {
    Q_OBJECT

  private:
    Form1* form = nullptr;
    Random random{Seed};
    QList<QStringList> knownLists;
    bool benchmarkRun = false;
    int persianKeys = 0;

    void pressKeyInText1() {
        static const Qt::Key editingKeys[] = {Qt::Key_Left,   Qt::Key_Right,  Qt::Key_Home,
                                              Qt::Key_End,    Qt::Key_Delete, Qt::Key_Backspace,
                                              Qt::Key_Return, Qt::Key_Escape, Qt::Key_Insert};
        if (random.chance(30)) {  // a key without a character, perhaps selecting
            const Qt::Key key = editingKeys[random.below(std::size(editingKeys))];
            const Qt::KeyboardModifiers modifiers =
                random.chance(30) ? Qt::ShiftModifier : Qt::NoModifier;
            QTest::keyClick(form->Text1, key, modifiers);
        } else if (random.chance(10)) {  // a shortcut reported as its control character
            static const char letters[] = "VCXAZ";
            const char letter = letters[random.below(5)];
            QKeyEvent press(QEvent::KeyPress, Qt::Key_A + (letter - 'A'), Qt::ControlModifier,
                            QString(QChar(letter - 'A' + 1)));
            QApplication::sendEvent(form->Text1, &press);
        } else {
            typeCharacter(random.character());
        }
    }

    // A key that types c, reported as a keyboard reports it: digits of any script with their
    // character code as the key. The box must change as a plain line edit of ten characters
    // changes for the key of c's ASCII digit, or "/", and not at all for any other character.
    void typeCharacter(QChar c) {
        const char16_t u = c.unicode();
        const bool digit = (u >= u'0' && u <= u'9') || (u >= 0x0660 && u <= 0x0669) ||
                           (u >= 0x06F0 && u <= 0x06F9);
        const char16_t ascii = u >= 0x06F0   ? u - 0x06F0 + u'0'
                               : u >= 0x0660 ? u - 0x0660 + u'0'
                                             : u;
        const bool persian = digit && u >= 0x0660;
        persianKeys += persian;
        const QString before = form->Text1->text();
        QLineEdit plain;
        plain.setMaxLength(10);
        plain.setText(form->Text1->text());
        if (form->Text1->hasSelectedText()) {
            const int start = form->Text1->selectionStart();
            const int length = static_cast<int>(form->Text1->selectedText().size());
            if (form->Text1->cursorPosition() == start) {
                plain.setSelection(start + length, -length);
            } else {
                plain.setSelection(start, length);
            }
        } else {
            plain.setCursorPosition(form->Text1->cursorPosition());
        }
        if (digit || u == u'/') {
            const auto asciiKey =
                static_cast<Qt::Key>(digit ? Qt::Key_0 + (ascii - u'0') : Qt::Key_Slash);
            QKeyEvent asPlain(QEvent::KeyPress, asciiKey, Qt::NoModifier, QString(QChar(ascii)));
            QApplication::sendEvent(&plain, &asPlain);
        }
        const auto key = digit       ? static_cast<Qt::Key>(u)
                         : u == u'/' ? Qt::Key_Slash
                                     : Qt::Key_unknown;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(form->Text1, &press);
        QVERIFY2(form->Text1->text() == plain.text(),
                 qPrintable(QStringLiteral("U+%1 into \"%2\" gave \"%3\", a plain line edit \"%4\"")
                                .arg(static_cast<int>(u), 4, 16, QChar(u'0'))
                                .arg(before, form->Text1->text(), plain.text())));
    }

    void pasteIntoText1() {
        const int kind = random.below(10);
        QApplication::clipboard()->setText(kind < 4   ? random.dateLike()
                                           : kind < 7 ? random.exponentDate()
                                                      : random.text());
        if (random.chance(50)) {
            form->Text1->paste();  // what the context menu's Paste does
        } else {
            QTest::keyClick(form->Text1, Qt::Key_Insert, Qt::ShiftModifier);
        }
    }

    void moveFocus() {
        QWidget* focused = QApplication::focusWidget() ? QApplication::focusWidget() : form;
        switch (random.below(4)) {
            case 0:
                QTest::keyClick(focused, Qt::Key_Tab);
                break;
            case 1:
                QTest::keyClick(focused, Qt::Key_Backtab, Qt::ShiftModifier);
                break;
            case 2:
                QTest::mouseClick(form->Text1, Qt::LeftButton, {},
                                  QPoint(1 + random.below(90), 12));
                break;
            default:
                QTest::mouseClick(form->List1->viewport(), Qt::LeftButton, {},
                                  QPoint(1 + random.below(400), 1 + random.below(110)));
                if (random.chance(50)) {  // and scroll it, with the selection
                    static const Qt::Key scrollKeys[] = {Qt::Key_End, Qt::Key_PageDown,
                                                         Qt::Key_Down, Qt::Key_Home};
                    QTest::keyClick(form->List1, scrollKeys[random.below(4)]);
                }
                break;
        }
    }

    void clickCommand() {
        QPushButton* const commands[] = {form->Command1, form->Command2, form->Command3,
                                         form->Command4, form->Command5, form->Command6,
                                         form->Command7};
        QPushButton* command = commands[random.below(7)];
        if (command == form->Command2) {
            if (benchmarkRun) command = form->Command7;
            benchmarkRun = true;
        }
        const bool opensMessageBox =
            command == form->Command1 || command == form->Command2 || command == form->Command3;
        if (opensMessageBox) {
            const auto seen =
                pressOkOnMessageBox([command] { QTest::mouseClick(command, Qt::LeftButton); });
            QVERIFY2(seen.has_value(), qPrintable(command->objectName()));
            // The window is active again once the box has gone, as on a desktop.
            form->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(form));
        } else {
            QTest::mouseClick(command, Qt::LeftButton);
            if (command != form->Command7) {
                QCoreApplication::processEvents();
                QVERIFY2(form->List1->verticalScrollBar()->value() == 0,
                         qPrintable(command->objectName()));
                QVERIFY2(form->List1->selectedItems().isEmpty(), qPrintable(command->objectName()));
            }
        }
    }

  private slots:
    void initTestCase() {
        modHost::SetTodayForTesting(39674);  // 2008-08-14, Persian 1387/5/24
        Form1 reference;
        knownLists << items(reference.List1);
        for (QPushButton* command : {reference.Command4, reference.Command5, reference.Command6}) {
            command->click();
            knownLists << items(reference.List1);
        }
    }
    void cleanupTestCase() { modHost::SetTodayForTesting(std::nullopt); }

    void randomEvents() {
        Form1 window;
        form = &window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        int keys = 0, pastes = 0, leaves = 0, rewrites = 0, keptLong = 0;
        for (int step = 0; step < Steps; ++step) {
            const bool wasInText1 = form->Text1->hasFocus();
            const QString before = form->Text1->text();
            const int action = random.below(100);
            if (action < 45 && wasInText1) {
                pressKeyInText1();
                ++keys;
            } else if (action < 55 && wasInText1) {
                pasteIntoText1();
                ++pastes;
            } else if (action < 85) {
                moveFocus();
            } else {
                clickCommand();
            }
            if (QTest::currentTestFailed()) return;
            const QString after = form->Text1->text();
            const QString where =
                QStringLiteral("step %1: \"%2\" -> \"%3\"").arg(step).arg(before, after);
            QVERIFY2(after.size() <= 10, qPrintable(where));
            if (wasInText1 && !form->Text1->hasFocus()) {
                ++leaves;
                rewrites += after != before;
                const QString written = QString::fromStdU16String(
                    modPersianDate::NormalizePersianDateText(before.toStdU16String()));
                const bool fits = !written.isEmpty() && written.size() <= 10;
                keptLong += written.size() > 10;
                QVERIFY2(after == (fits ? written : before), qPrintable(where));
                QVERIFY2(!fits || isWrittenDate(after), qPrintable(where));
            }
            QVERIFY2(knownLists.contains(items(form->List1)), qPrintable(where));
        }
        qInfo(
            "%d steps: %d keys (%d Persian or Arabic-Indic digits) and %d pastes into the date "
            "box, %d times left, %d rewritten, %d kept for a written form over ten characters",
            Steps, keys, persianKeys, pastes, leaves, rewrites, keptLong);
        QVERIFY(benchmarkRun);
        form = nullptr;
    }
};

QTEST_MAIN(Form1StressTest)
#include "Form1StressTest.moc"
