// SPDX-License-Identifier: MIT
// The window driven as a person would: real key presses, clicks and focus changes on the
// offscreen platform, with today fixed at 2008-08-14 (Persian 1387/5/24, a Thursday) unless a
// test moves it; the window under both calendar rules.
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTimeZone>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>
#include <optional>

#include <persiandate/modHost.h>
#include <persiandate/modPersianDate.h>
#include <persiandate/testing.h>
#include "Form1.h"
#include "testSupport.h"

// Drives a real Form1 through synthetic events and compares what its controls then show with
// expected text. Qt Test runs the private slots; where a slot has a twin ending in _data, that
// twin fills a table and the slot runs once per row. The tests share the day set in modHost, the
// system clipboard and the window held in form, so init builds a new window before each test or
// row and cleanup destroys it. The day has to be set before a window is built, because the
// constructor already shows it. Tests of a calendar rule replace init's window through openWindow.
// The metatype declaration below lets the rule serve as a column type in those tables.
Q_DECLARE_METATYPE(modPersianDate::PersianCalendarRule)

namespace {

// Days are counted from 1899-12-30 as day 0, so the weekday follows from the remainder by 7, with
// 0 for Saturday: 39674 = 7 * 5667 + 5, a Thursday.
constexpr modHost::DateValue Day2008_08_14 = 39674;

// The weekday names are spelled as code units, so the comparison does not depend on the encoding
// of this source file.
const QString Thursday = QString::fromUtf16(u"\u067E\u0646\u062C\u0634\u0646\u0628\u0647");
const QString Friday = QString::fromUtf16(u"\u062C\u0645\u0639\u0647");
const QString Saturday = QString::fromUtf16(u"\u0634\u0646\u0628\u0647");
const QString Wednesday = QString::fromUtf16(u"\u0686\u0647\u0627\u0631\u0634\u0646\u0628\u0647");

using modPersianDate::PersianCalendarRule;
// Days on which the choice of rule matters or could matter. 45371 and 45736 are 365 days apart:
// the observed calendar begins 1403 on the first and has 1403/12/30 on the second, while the
// arithmetic calendar already has 1404/1/1 there.
constexpr modHost::DateValue Day1925_03_21 = 9212, Day2024_03_20 = 45371, Day2025_03_20 = 45736;

// The published 33-year pattern of the official calendar's leap years, which it follows
// exactly from 1178 to 1633.
bool isLeapIn33YearPattern(int year) {
    // Gives 8 leap years in any 33 consecutive years, since 25 and 33 share no factor and the
    // remainder takes each value once. For 1403, 25 * 1403 + 11 = 35086 leaves 7, a leap year; for
    // 1404 the remainder is 32, a common year.
    return (25 * year + 11) % 33 < 8;
}

// The text of each character as a key of the keyboard that types it: a digit of any script
// is reported with its own character code as the key, as the X11 keyboards report them.
void typeKeys(QWidget* widget, const QString& text) {
    // Goes by UTF-16 unit, one press and release each. Letters are upper-cased for the key code
    // because Qt names letter keys by their capitals, while the event's text keeps the character
    // as typed.
    for (const QChar c : text) {
        const auto key = static_cast<Qt::Key>(c.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Click, widget, key, QString(c), Qt::NoModifier);
    }
}

// Moves each ASCII digit by its value into the block that starts at U+06F0, so 5 becomes U+06F5.
// Slashes and other characters pass through, which keeps the shape of a date.
QString persianDigits(const QString& text) {
    QString t = text;
    // The loop variable is a reference, so the characters are replaced in the copy t and the
    // caller's string stays as it was.
    for (QChar& c : t)
        if (c >= u'0' && c <= u'9') c = QChar(static_cast<char16_t>(0x06F0 + (c.unicode() - u'0')));
    return t;
}

// The same shift into the other block of digits, starting at U+0660: 5 becomes U+0665. The two
// blocks look much alike but are separate characters, so the box has to know both.
QString arabicIndicDigits(const QString& text) {
    QString t = text;
    for (QChar& c : t)
        if (c >= u'0' && c <= u'9') c = QChar(static_cast<char16_t>(0x0660 + (c.unicode() - u'0')));
    return t;
}

}  // namespace

// Qt Test runs each private slot as a test, apart from init, cleanup, cleanupTestCase and the
// _data slots, which it calls at their own times. Helpers therefore stay in the plain private
// section: moved among the slots, one without parameters would run as a test of its own.
class Form1Test : public QObject {
    Q_OBJECT

  private:
    // Owns the window under test. It is filled by init, may be replaced by openWindow, and is
    // emptied by cleanup, so pointers to its controls must not be kept across any of these.
    std::unique_ptr<Form1> form;

    // A fresh window under rule, with today fixed.
    void openWindow(PersianCalendarRule rule, modHost::DateValue today) {
        // The old window goes first, so that it neither holds the focus nor reacts to the new day.
        // The day is set before the constructor runs because Label1 and Text1 take their first
        // text from it.
        form.reset();
        modHost::SetTodayForTesting(today);
        form = std::make_unique<Form1>(rule);
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }

    // Puts the focus in Text1 from Command7 by keyboard, as a person tabbing backwards would.
    void enterText1ByKeyboard() {
        // Command7 comes right after Text1 in the tab order, so one step back from it lands in the
        // box. If the box already has the focus, this line makes it leave first, so a call is
        // always a fresh entry that selects the whole text.
        form->Command7->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(form->Command7, Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(form->Text1->hasFocus());
    }

    // Tab goes to the next control in the order, Command7. Losing the focus is what makes the box
    // rewrite a valid date, so the text can be checked as soon as this returns.
    void leaveText1ByTab() {
        QTest::keyClick(form->Text1, Qt::Key_Tab);
        QVERIFY(form->Command7->hasFocus());
    }

    // Entering by keyboard selects the old text, so the first accepted character replaces it and
    // no clearing is needed. If the box refuses all of the characters, the old text stays.
    void typeIntoText1(const QString& text) {
        enterText1ByKeyboard();
        QTest::keyClicks(form->Text1, text);
    }

    // A right click in the date box, as the window system delivers it; the menu it opens, or
    // nothing.
    QMenu* openText1ContextMenu() {
        // The click goes to the window and not to the widget, because Qt derives the context menu
        // event from a right click that arrives at window level. The point must therefore be in
        // the window's coordinates.
        const QPoint at = form->Text1->mapTo(form.get(), QPoint(20, 12));
        QTest::mouseClick(form->windowHandle(), Qt::RightButton, {}, at);
        // The menu opens while events are processed, so the wait keeps the event loop running
        // until a popup is there, and gives up after the default timeout.
        if (!QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }))
            return nullptr;
        // The cast gives null for a popup that is not a QMenu, so callers have one value to check
        // for both kinds of failure.
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }

  private slots:
    // Runs once after the last test and takes back the fixed day, which lives in modHost and not
    // in this object.
    void cleanupTestCase() { modHost::SetTodayForTesting(std::nullopt); }

    // Runs before each test and before each row of a table. The day is set again each time because
    // tests move it, and the wait for an active window is needed since focus and key tests rely on
    // focusWidget and hasFocus.
    void init() {
        modHost::SetTodayForTesting(Day2008_08_14);
        form = std::make_unique<Form1>();
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
    // Runs after a failed test too, so a window left in an odd state does not reach the next test.
    void cleanup() { form.reset(); }

    // ---- The window and start-up -------------------------------------------------------------

    void startUpTexts() {
        // Label1 and Text1 both start from the fixed day, List1 holds a single hint line, and
        // Text2 stays empty until a conversion is asked for.
        QCOMPARE(form->Label1->text(), QStringLiteral("1387/5/24 - ") + Thursday);
        QCOMPARE(items(form->List1), QStringList{QStringLiteral("Click one of buttons above !")});
        QCOMPARE(form->Text1->text(), QStringLiteral("1387/5/24"));
        QCOMPARE(form->Text2->text(), QString());
    }

    // Label1 follows the local date: at midnight and at each minute's check it shows the day
    // that today is then, its date and weekday from the same day. Today is moved through the
    // host's test hook; the timers are fired as the event loop fires them, without waiting.
    void label1FollowsTheLocalDate() {
        // The timers are looked up by object name, so renaming them in the window makes the null
        // check below fail.
        auto* midnight = form->findChild<QTimer*>(QStringLiteral("midnightTimer"));
        auto* minute = form->findChild<QTimer*>(QStringLiteral("minuteTimer"));
        QVERIFY(midnight != nullptr && minute != nullptr);
        // The midnight timer is single-shot because the time to the next midnight differs from day
        // to day, so it has to be set anew each time. The minute timer repeats at a fixed interval
        // and catches changes no midnight announces, such as a clock set back.
        QVERIFY(midnight->isActive() && midnight->isSingleShot());
        QCOMPARE(midnight->timerType(), Qt::PreciseTimer);
        QVERIFY(minute->isActive() && !minute->isSingleShot());
        QCOMPARE(minute->interval(), 60 * 1000);

        const struct {
            QTimer* timer;
            modHost::DateValue today;
            QString label;
        } steps[] = {
            {midnight, Day2008_08_14 + 1, QStringLiteral("1387/5/25 - ") + Friday},
            {midnight, Day2008_08_14 + 2, QStringLiteral("1387/5/26 - ") + Saturday},
            {minute, 39893, QStringLiteral("1388/1/1 - ") + Saturday},    // 2009-03-21
            {minute, 39892, QStringLiteral("1387/12/30 - ") + Friday},    // clock set back
            {midnight, 39892, QStringLiteral("1387/12/30 - ") + Friday},  // fired early
        };
        // The steps run in order on one window, so each label is also checked as a change from the
        // one before. 39892 is 218 days after 1387/5/24 and falls on 1387/12/30, the last day of a
        // leap year; 39893 begins 1388.
        for (const auto& step : steps) {
            modHost::SetTodayForTesting(step.today);
            // Emits the timer's signal by name through the meta-object. Timer and window live in
            // this thread, so the connected code has run by the time the call returns and the
            // label can be compared at once.
            QVERIFY(QMetaObject::invokeMethod(step.timer, "timeout"));
            QCOMPARE(form->Label1->text(), step.label);
            // Armed again for the next midnight, at most a day of 25 hours away.
            QVERIFY(midnight->isActive());
            // The upper bound is 25 hours and not 24, because a day on which the clock is set back
            // by an hour is that long. Zero is excluded, as it would mean a timer due again at
            // once.
            QVERIFY(midnight->remainingTime() > 0 && midnight->remainingTime() <= 25 * 3600 * 1000);
            QVERIFY(minute->isActive());
        }
        // Nothing but the timers rewrites the label: moving today alone leaves it.
        modHost::SetTodayForTesting(Day2008_08_14);
        // Lets anything pending run, so that the comparison shows the label kept its text and was
        // not merely waiting to be redrawn.
        QCoreApplication::processEvents();
        QCOMPARE(form->Label1->text(), QStringLiteral("1387/12/30 - ") + Friday);
        // The next check brings it back.
        QVERIFY(QMetaObject::invokeMethod(minute, "timeout"));
        QCOMPARE(form->Label1->text(), QStringLiteral("1387/5/24 - ") + Thursday);
    }

    // The next midnight, in zones where it is a plain midnight and where a change of the
    // clock skips it (the day then begins at 01:00) or lengthens the day to 25 hours.
    void msecsToNextMidnight_data() {
        // A row's value must have exactly the column's type, or Qt Test stops the run. Hence
        // Minute and Hour are qint64 and the single millisecond is written qint64{1}.
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<qint64>("expected");
        const QTimeZone utc = QTimeZone::utc();
        const QTimeZone tehran("Asia/Tehran");
        const QTimeZone saoPaulo("America/Sao_Paulo");
        constexpr qint64 Minute = 60 * 1000, Hour = 60 * Minute;
        QTest::newRow("noon, UTC") << QDateTime({2008, 8, 14}, {12, 0}, utc) << 12 * Hour;
        QTest::newRow("a millisecond before")
            << QDateTime({2008, 8, 14}, {23, 59, 59, 999}, utc) << qint64{1};
        // At midnight itself the answer is the midnight after, a full day of 24 hours. A result of
        // 0 would make a timer fire again straight away.
        QTest::newRow("at midnight") << QDateTime({2008, 8, 14}, {0, 0}, utc) << 24 * Hour;
        QTest::newRow("leap day") << QDateTime({2008, 2, 28}, {18, 30}, utc)
                                  << 5 * Hour + 30 * Minute;
        QTest::newRow("fixed offset +03:30")
            << QDateTime({2008, 8, 14}, {20, 0}, Qt::OffsetFromUTC, 12600) << 4 * Hour;
        // The clock goes from 24:00 to 01:00 here, so the new day starts one real hour after
        // 23:00, although its first local time reads 01:00. Counting to 01:00 by the clock face
        // would give two hours.
        QTest::newRow("Tehran, midnight skipped")
            << QDateTime({2022, 3, 21}, {23, 0}, tehran) << 1 * Hour;
        QTest::newRow("Tehran, noon before the skip")
            << QDateTime({2022, 3, 21}, {12, 0}, tehran) << 12 * Hour;
        // At the end of this day the clock goes back to 23:00, so that hour passes twice: from
        // 22:00 there are one hour to 23:00 and two more to the new day, 3 in all.
        QTest::newRow("Tehran, day of 25 hours")
            << QDateTime({2022, 9, 21}, {22, 0}, tehran) << 3 * Hour;
        QTest::newRow("Sao Paulo, midnight skipped")
            << QDateTime({2018, 11, 3}, {23, 30}, saoPaulo) << 30 * Minute;
        // The same lengthening in another zone: 23:00 to 24:00 is lived twice, so 22:00 is 3 hours
        // before the next day and not 2.
        QTest::newRow("Sao Paulo, midnight twice")
            << QDateTime({2018, 2, 17}, {22, 0}, saoPaulo) << 3 * Hour;
    }

    void msecsToNextMidnight() {
        QFETCH(QDateTime, now);
        QFETCH(qint64, expected);
        // Guards the table itself: a zone missing from the system's time zone data gives an
        // invalid QDateTime, which is reported here with its row instead of as a wrong number of
        // milliseconds.
        QVERIFY2(now.isValid(), qPrintable(now.toString(Qt::ISODateWithMs)));
        QCOMPARE(detail::msecsToNextMidnight(now), expected);
    }

    // Each row's name is the object name of a control and serves as the lookup key in the test, so
    // the names must match the window's. An empty caption means that the text is not compared.
    void controlLayout_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QRect>("geometry");  // pixels, from twips / 15
        QTest::newRow("Picture1") << QString() << QRect(0, 0, 523, 73);
        // Label2 and Label3 are children of Picture1, and geometry is relative to the parent, so
        // these positions count from the corner of Picture1. It sits at 0, 0, so they equal window
        // positions.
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
        // The caption is the label's start-up text for the day that init fixes, so this row
        // changes with that day, as does the one for Text1.
        QTest::newRow("Label1") << "1387/5/24 - " + Thursday << QRect(12, 414, 499, 19);
    }

    void controlLayout() {
        QFETCH(QString, caption);
        QFETCH(QRect, geometry);
        // The current row's name doubles as the object name to look up, which saves a column that
        // would repeat it.
        const QString name = QString::fromLatin1(QTest::currentDataTag());
        auto* control = form->findChild<QWidget*>(name);
        QVERIFY2(control != nullptr, qPrintable(name));
        QCOMPARE(control->geometry(), geometry);
        if (caption.isEmpty()) return;
        // At most one of the three casts succeeds, so each control is compared through its own
        // text property. Without a match nothing would be compared, so a caption given for another
        // kind of control would need a line here.
        if (auto* button = qobject_cast<QPushButton*>(control)) QCOMPARE(button->text(), caption);
        if (auto* label = qobject_cast<QLabel*>(control)) QCOMPARE(label->text(), caption);
        if (auto* edit = qobject_cast<QLineEdit*>(control)) QCOMPARE(edit->text(), caption);
    }

    void fixedDialog() {
        QCOMPARE(form->size(), QSize(523, 445));
        // Equal minimum and maximum sizes are what stops the user from resizing the window.
        QCOMPARE(form->minimumSize(), form->maximumSize());
        const Qt::WindowFlags flags = form->windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        // The window types share bits: Qt::Tool contains those of Qt::Window, Qt::Dialog and
        // Qt::Popup. The type must therefore be masked out and compared whole, as testing for
        // single flags would mix it up with the others.
        QVERIFY((flags & Qt::WindowType_Mask) == Qt::Tool);  // kept out of the task bar
        QVERIFY(!form->windowIcon().isNull());
        // A QDialog rejects itself on Escape by default, so this checks that the window overrides
        // that.
        QTest::keyClick(form->Command1, Qt::Key_Escape);  // Escape does not close it
        QVERIFY(form->isVisible());
        // Closing it finishes the dialog, which ends the program.
        QSignalSpy finished(form.get(), &QDialog::finished);
        // The spy has to exist before the close to see the signal. The count of exactly 1 also
        // catches a close that finishes the dialog twice.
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
        // Text2 is compared with its own button colour and not a fixed value, so the check holds
        // under any system palette: a read-only box drawn in the colour of the surface around it.
        QCOMPARE(form->Text2->palette().color(QPalette::Base),
                 form->Text2->palette().color(QPalette::Button));
        // The limit of ten characters decides several results further down: what a long paste is
        // cut to, and when a rewritten date would not fit and is left out.
        QCOMPARE(form->Text1->maxLength(), 10);
        QCOMPARE(form->Text1->alignment(), Qt::AlignCenter);
        // The box itself runs right to left, which is why the direction of its context menu gets a
        // test of its own.
        QCOMPARE(form->Text1->layoutDirection(), Qt::RightToLeft);
        QCOMPARE(form->Line1->palette().color(QPalette::Window),
                 form->palette().color(QPalette::Dark));
        QCOMPARE(form->font().pointSize(), 9);
    }

    // Every caption fits its control in the window's font, wrapped where the control wraps.
    void textsFitTheirControls() {
        // Walks over the labels the window really has instead of a list of names, so a label added
        // later is covered without a change here.
        for (QLabel* label : form->findChildren<QLabel*>()) {
            // Lines of Arabic script are tall in their font's metrics: a line that is wide
            // enough fits when its ink does.
            const QFontMetrics metrics = label->fontMetrics();
            const QRect area = label->contentsRect();
            // Given the word-wrap flag, boundingRect breaks the text at the area's width and
            // returns the room it takes. The result can exceed the area, both in height and, for a
            // word that cannot be broken, in width.
            const QRect needed = metrics.boundingRect(
                area, static_cast<int>(Qt::TextWordWrap | label->alignment().toInt()),
                label->text());
            const bool oneLine = metrics.horizontalAdvance(label->text()) <= area.width();
            // A label fits if its wrapped text stays inside in both directions. A text that needs
            // just one line may also pass by the height of its drawn glyphs, when the font's line
            // height alone is too tall for the control.
            const bool fits =
                needed.width() <= area.width() &&
                (needed.height() <= area.height() ||
                 (oneLine && metrics.tightBoundingRect(label->text()).height() <= area.height()));
            QVERIFY2(fits, qPrintable(label->objectName() + QStringLiteral(" needs ") +
                                      QString::number(needed.width()) + u'x' +
                                      QString::number(needed.height())));
        }
        for (QPushButton* button : form->findChildren<QPushButton*>()) {
            // Takes 3 pixels off the left and right and 1 off the top and bottom for the frame. A
            // command button of 163 by 37 leaves 157 by 35 for its wrapped caption.
            const QRect inside = button->rect().adjusted(3, 1, -3, -1);  // within the frame
            const QRect needed = button->fontMetrics().boundingRect(
                inside, Qt::TextWordWrap | Qt::AlignCenter, button->text());
            QVERIFY2(inside.contains(needed), qPrintable(button->objectName()));
        }
    }

    void tabOrder() {
        // The expected order starts and ends with Command1, so the last step also checks that Tab
        // wraps round. A control put between two others in the window has to be added here at the
        // same place.
        const QList<QWidget*> expected{form->Command1, form->Command2, form->Command3,
                                       form->Command4, form->Command5, form->Command6,
                                       form->List1,    form->Text1,    form->Command7,
                                       form->Text2,    form->Command1};
        form->Command1->setFocus(Qt::TabFocusReason);
        for (qsizetype i = 1; i < expected.size(); ++i) {
            // The key goes to whichever widget has the focus at that moment, so a wrong step is
            // caught by the comparison right after it, before the next Tab.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), expected[i]);
        }
    }

    // ---- Commands ----------------------------------------------------------------------------

    void messageCommands_data() {
        // The texts are patterns because the time that Command2 reports varies. The anchors make
        // each pattern cover the whole message, and the plus sign is escaped to stand for itself.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("pattern");
        QTest::newRow("Command1") << "Command1"
                                  << "^1387/5/24$";
        QTest::newRow("Command2") << "Command2"
                                  << "^Operation took \\d+ ms\\.$";
        // The command does not start from today: 1387/5/24 plus ten days would be 1387/6/3. Ten
        // days before 1387/5/3 is 1387/4/24, since month 4 has 31 days and 24 + 10 - 31 = 3.
        QTest::newRow("Command3") << "Command3"
                                  << "^The date \\+ 10 days = 1387/5/3$";
    }

    void messageCommands() {
        QFETCH(QString, button);
        QFETCH(QString, pattern);
        auto* command = form->findChild<QPushButton*>(button);
        // The click is handed over as a function, so that the helper surrounds it and can answer
        // the box it opens. The result is empty if no box appeared, which has to be checked before
        // its fields are read.
        const auto seen =
            pressOkOnMessageBox([command] { QTest::mouseClick(command, Qt::LeftButton); });
        QVERIFY2(seen.has_value(), "no message box opened");
        QVERIFY2(QRegularExpression(pattern).match(seen->text).hasMatch(), qPrintable(seen->text));
        QCOMPARE(seen->title, QStringLiteral("Persian Date"));
        QCOMPARE(seen->icon, QMessageBox::Information);
        QVERIFY(seen->modal);
        QCOMPARE(seen->buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        // With OK pressed no modal window may remain, as it would block the clicks of whatever
        // follows.
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    // The list runs from 1387 to 1487, one line per year, so the index is the year less 1387: 16
    // is 1403 and 17 is 1404. Those two tell the rules apart, as the observed calendar has them
    // the other way round. A second press that appended instead of replacing would give 202 lines.
    void leapYearList() {                          // the arithmetic calendar
        for (int press = 0; press < 2; ++press) {  // a second press gives the same list
            QTest::mouseClick(form->Command4, Qt::LeftButton);
            const QStringList list = items(form->List1);
            QCOMPARE(list.size(), 101);
            QCOMPARE(list[0], QStringLiteral("1387\tLeap ###"));
            QCOMPARE(list[1], QStringLiteral("1388\tNormal"));
            QCOMPARE(list[17], QStringLiteral("1404\tLeap ###"));
            QCOMPARE(list[16], QStringLiteral("1403\tNormal"));
            QCOMPARE(list[100], QStringLiteral("1487\tNormal"));
            // The filter looks for the tab and the mark together, so it counts the marked lines
            // alone: 25 leap years among the 101.
            QCOMPARE(list.filter(QStringLiteral("\tLeap ###")).size(), 25);
        }
    }

    // The lists of month and weekday names, to the character; a second press gives the same.
    void nameLists_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("expected");
        // The names are compared by code point, and they use the Arabic yeh U+064A, not the
        // Persian U+06CC that looks the same in most positions. The days add up to 366, with 30 in
        // month 12, because 1387 is a leap year.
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
        // This list has no heading line, unlike the months, and begins the week with Saturday. The
        // kaf is the Arabic U+0643, and the name of day 4 contains a zero-width non-joiner,
        // U+200C, which is invisible but counts in the comparison.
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
        // Two presses on one window show that the list is replaced and not extended.
        for (int press = 0; press < 2; ++press) {
            QTest::mouseClick(command, Qt::LeftButton);
            QCOMPARE(items(form->List1), expected);
        }
    }

    // Every list command shows its list from the first item with nothing selected, however
    // the list before it was scrolled or selected by the user.
    void listsShowFromTheFirstItem_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("button");
        // Two lists before and three after make six rows. The first list must be long enough to
        // scroll, which the test checks, so the short list of weekdays appears only as the second
        // one.
        for (const char* before : {"Command4", "Command5"}) {
            for (const char* button : {"Command4", "Command5", "Command6"}) {
                QTest::addRow("%s then %s", before, button) << before << button;
            }
        }
    }

    void listsShowFromTheFirstItem() {
        QFETCH(QString, before);
        QFETCH(QString, button);
        QTest::mouseClick(form->findChild<QPushButton*>(before), Qt::LeftButton);
        // The user scrolls the list to its end and selects its last item.
        QTest::mouseClick(form->List1->viewport(), Qt::LeftButton, {}, QPoint(20, 8));
        QTest::keyClick(form->List1, Qt::Key_End);
        // Makes sure that the list really is scrolled and has a selection; otherwise the checks
        // after the second command would pass without proving anything.
        QVERIFY(form->List1->verticalScrollBar()->value() > 0);
        QCOMPARE(form->List1->selectedItems().size(), 1);
        QTest::mouseClick(form->findChild<QPushButton*>(button), Qt::LeftButton);
        QCoreApplication::processEvents();  // the list lays its items out
        QCOMPARE(form->List1->verticalScrollBar()->value(), 0);
        QCOMPARE(form->List1->indexAt(QPoint(5, 3)).row(), 0);  // the first item on top
        QVERIFY(form->List1->selectedItems().isEmpty());
        // Current item and selection are separate in Qt: clearing the selection alone would leave
        // a current row, from which the arrow keys would go on.
        QCOMPARE(form->List1->currentRow(), -1);
        QTest::qWait(50);  // and it stays so once every pending layout has run
        QCOMPARE(form->List1->indexAt(QPoint(5, 3)).row(), 0);
    }

    void convertToGregorian_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("gregorian");  // under the C locale
        // Covers two kinds of refusal. Text that is no date in the calendar gives the message,
        // while a real Persian date past the host's range gives 12/30/1899, the host's day 0.
        QTest::newRow("written form") << "1387/5/24"
                                      << "8/14/2008";
        QTest::newRow("day-first, two-digit year") << "24/5/87"
                                                   << "8/14/2008";
        QTest::newRow("leap day") << "1387/12/30"
                                  << "3/20/2009";
        // The first of the two ends of the range. A year of three digits is taken as written and
        // not completed to a nearby century as 87 is.
        QTest::newRow("earliest") << "100/1/1"
                                  << "3/22/0721";  // four-digit years
        // 9378/10/12 is the last day the host can hold, 12/31/9999. The next row is one day later
        // and already falls back to day 0.
        QTest::newRow("latest") << "9378/10/12"
                                << "12/31/9999";
        QTest::newRow("beyond the host") << "9378/10/13"
                                         << "12/30/1899";
        // Ten characters, exactly what the box holds, so the year arrives uncut and the result
        // comes from the range and not from the length.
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
        // Clearing first matters for the empty row: with nothing typed, the date selected on entry
        // would otherwise stay and be converted.
        QTest::keyClick(form->Text1, Qt::Key_Backspace);  // the selected text goes
        QTest::keyClicks(form->Text1, typed);
        // The click also takes the focus from the box, so a valid date is rewritten before it is
        // converted. The result must therefore be the same for the typed and the written form.
        QTest::mouseClick(form->Command7, Qt::LeftButton);
        QCOMPARE(form->Text2->text(), gregorian);
    }

    // ---- The date box ------------------------------------------------------------------------

    void keyFilterOverCharacterCodes() {
        // Sends codes 0 to 300 one at a time to a box holding 12 and expects one of three
        // outcomes: Backspace leaves 1, a slash or digit is appended, and the rest change nothing.
        for (int code = 0; code <= 300; ++code) {
            if (code == 9) continue;  // Tab moves the focus: see leavingRewritesValidDate
            enterText1ByKeyboard();
            form->Text1->setText(QStringLiteral("12"));
            // The cursor goes to the end without a selection, because a character typed over the
            // selection made on entry would replace 12 instead of following it.
            form->Text1->end(false);
            // The key code is chosen to agree with the text, as a keyboard would report it. Codes
            // without a key of their own are sent as unknown, so the box has to judge them by
            // their text.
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
        // Persian and Arabic-Indic digits enter as ASCII digits; their neighbours, letters of
        // other scripts and a surrogate pair are refused.
        const struct {
            // The neighbours sit directly beside the two digit blocks: U+06EF and U+06FA around
            // one, U+066A after the other. U+FF11 is a digit to Unicode but is refused, so the
            // filter cannot be widened to a general digit test without breaking this row.
            const char16_t* typed;
            const char* expected;
        } others[] = {{u"\u06F0", "120"}, {u"\u06F1", "121"}, {u"\u06F9", "129"},
                      {u"\u0660", "120"}, {u"\u0665", "125"}, {u"\u0669", "129"},
                      {u"\u06EF", "12"},  {u"\u06FA", "12"},  {u"\u066A", "12"},
                      {u"\u0627", "12"},  {u"\uFF11", "12"},  {u"\U0001F600", "12"}};
        for (const auto& other : others) {
            // Setting the text puts the cursor at its end with nothing selected, so an accepted
            // digit lands as the third character.
            form->Text1->setText(QStringLiteral("12"));
            const QString text = QString::fromUtf16(other.typed);
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
            QApplication::sendEvent(form->Text1, &press);
            QVERIFY2(form->Text1->text() == QLatin1String(other.expected),
                     qPrintable(QStringLiteral("U+%1 gave \"%2\", expected \"%3\"")
                                    .arg(text[0].unicode(), 4, 16, QChar(u'0'))
                                    .arg(form->Text1->text(), other.expected)));
        }
    }

    // Persian and Arabic keyboards type the digits of their scripts: the box takes them as
    // ASCII digits, as it takes the ASCII digit keys, and rewrites the date on leaving.
    void digitKeysOfOtherScripts_data() {
        // The middle column is the text before the box is left and the last one the text after, so
        // a wrong digit and a wrong rewrite fail at different comparisons.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("inTheBox");
        QTest::addColumn<QString>("afterLeaving");
        QTest::newRow("Persian, day-first") << persianDigits("24/5/87") << "24/5/87"
                                            << "1387/5/24";
        QTest::newRow("Persian, year-first") << persianDigits("1390/12/29") << "1390/12/29"
                                             << "1390/12/29";
        QTest::newRow("Arabic-Indic") << arabicIndicDigits("5/5/5") << "5/5/5"
                                      << "1405/5/5";
        // Digits of three scripts in one date: 2 and 8 are Persian, 4 and 7 Arabic-Indic and 5
        // ASCII. Each is converted by itself, which gives 24/5/87.
        QTest::newRow("three scripts mixed")
            << QString::fromUtf16(u"\u06F2\u0664/5/\u06F8\u0667") << "24/5/87"
            << "1387/5/24";
        // Eleven characters are typed and the box takes ten, so the final 0 is lost and 1387/05/24
        // remains. Leaving then drops the leading zero of the month.
        QTest::newRow("at most ten") << persianDigits("1387/05/240") << "1387/05/24"
                                     << "1387/5/24";
        // The letter between the two digits is refused and leaves no gap. The 12 that remains is
        // no date, so leaving does not change it.
        QTest::newRow("Persian letters between")
            << QString::fromUtf16(u"\u06F1\u0627\u06F2") << "12"
            << "12";
    }

    void digitKeysOfOtherScripts() {
        QFETCH(QString, typed);
        QFETCH(QString, inTheBox);
        QFETCH(QString, afterLeaving);
        enterText1ByKeyboard();  // the whole text selected: the first key replaces it
        typeKeys(form->Text1, typed);
        QCOMPARE(form->Text1->text(), inTheBox);
        leaveText1ByTab();
        QCOMPARE(form->Text1->text(), afterLeaving);
    }

    // A Persian digit key edits like the ASCII digit: over a selection, with undo, and past
    // the box's ten characters.
    void persianDigitKeyEditsLikeAsciiDigit() {
        enterText1ByKeyboard();
        form->Text1->setText(QStringLiteral("1387/5/24"));
        // Positions count from 0: 1387 takes 0 to 3 and the slash 4, so the month is the one
        // character at 5. After the replacement the cursor stands behind it, at 6.
        form->Text1->setSelection(5, 1);  // the month
        typeKeys(form->Text1, persianDigits("6"));
        QCOMPARE(form->Text1->text(), QStringLiteral("1387/6/24"));
        QCOMPARE(form->Text1->cursorPosition(), 6);
        // setText clears the undo history, so the replacement is the one edit to take back. A
        // single undo must restore the old month, hence removing it and inserting the new digit
        // have to form one step.
        form->Text1->undo();
        QCOMPARE(form->Text1->text(), QStringLiteral("1387/5/24"));
        form->Text1->setText(QString());
        // Twelve presses for ten places: the last two must do nothing, neither push out earlier
        // digits nor enter as Persian ones.
        for (int i = 0; i < 12; ++i) {
            QTest::sendKeyEvent(QTest::Press, form->Text1, static_cast<Qt::Key>(0x06F7),
                                QString(QChar(0x06F7)), Qt::NoModifier);
        }
        QCOMPARE(form->Text1->text(), QStringLiteral("7777777777"));
    }

    void typingKeepsOnlyDateCharacters() {
        // Of these characters 2, 4, slash, 5, slash, 8 and 7 pass; the letters, space, hyphen and
        // dot drop out, which leaves 24/5/87.
        typeIntoText1(QStringLiteral("2a4 /-5.x/8q7"));
        QCOMPARE(form->Text1->text(), QStringLiteral("24/5/87"));
        leaveText1ByTab();
        QCOMPARE(form->Text1->text(), QStringLiteral("1387/5/24"));
        // A line edit normally deletes its selection when a character comes in, so the filter has
        // to refuse the letter before the edit happens. The date must remain both present and
        // selected.
        typeIntoText1(QStringLiteral("abc"));  // refused letters do not replace the selection
        QCOMPARE(form->Text1->text(), QStringLiteral("1387/5/24"));
        QCOMPARE(form->Text1->selectedText(), QStringLiteral("1387/5/24"));
    }

    void controlCodesDoNotPasteOrCopy() {
        // The clipboard holds a text different from the box's, so that a paste shows in the box
        // and a copy or cut shows in the clipboard.
        QApplication::clipboard()->setText(QStringLiteral("99/9/9"));
        enterText1ByKeyboard();
        form->Text1->setText(QStringLiteral("1387/5/24"));
        for (const char code : {'\x16', '\x03', '\x18', '\x01', '\x1A', '\x0D', '\x1B'}) {
            // Control codes count letters from 1, so 0x16 is the 22nd and gives V, and 0x03 gives
            // C. Return and Escape have keys of their own and come without the Control modifier.
            const Qt::Key key = code == '\x0D'   ? Qt::Key_Return
                                : code == '\x1B' ? Qt::Key_Escape
                                                 : static_cast<Qt::Key>(Qt::Key_A + code - 1);
            const Qt::KeyboardModifiers modifiers =
                code == '\x0D' || code == '\x1B' ? Qt::NoModifier : Qt::ControlModifier;
            // With everything selected, a cut or paste that got through would change the text, and
            // a copy would reach the clipboard.
            form->Text1->selectAll();
            QKeyEvent press(QEvent::KeyPress, key, modifiers, QString(QChar(code)));
            QApplication::sendEvent(form->Text1, &press);
            QCOMPARE(form->Text1->text(), QStringLiteral("1387/5/24"));
        }
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("99/9/9"));  // nothing cut
        // Escape was among the keys, so the window must still be open.
        QVERIFY(form->isVisible());
    }

    void keysWithoutCharactersStillEdit() {
        // Deleting the first character gives 387/5/24. Two steps left from the end with Shift
        // select 24, and deleting that leaves 387/5/. One more step left puts the cursor before
        // the last slash, where 1 makes it 387/51/.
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
        // List1 comes just before Text1 in the tab order, so this is entry from the other side.
        // The selection must not depend on the direction.
        QTest::keyClick(form->List1, Qt::Key_Tab);
        QVERIFY(form->Text1->hasFocus());
        QCOMPARE(form->Text1->selectedText(), QStringLiteral("1387/5/24"));

        // A click into the box keeps the whole text selected after the click.
        form->Command1->setFocus(Qt::OtherFocusReason);
        // A mouse press in a line edit places the cursor and drops any selection, so selecting on
        // focus alone would be undone by the same click. The whole text has to be selected once
        // the click is over.
        QTest::mouseClick(form->Text1, Qt::LeftButton, {}, QPoint(10, 12));
        QVERIFY(form->Text1->hasFocus());
        QCOMPARE(form->Text1->selectedText(), QStringLiteral("1387/5/24"));

        // Typing replaces the selected date.
        QTest::keyClicks(form->Text1, QStringLiteral("5"));
        QCOMPARE(form->Text1->text(), QStringLiteral("5"));

        // A click inside the box that already has the focus places the cursor as usual.
        form->Text1->setText(QStringLiteral("1387/5/24"));
        // The selection is made by hand here, so that its loss shows that the click placed the
        // cursor and that selecting everything is tied to gaining the focus.
        form->Text1->selectAll();
        QTest::mouseClick(form->Text1, Qt::LeftButton, {}, QPoint(10, 12));
        QVERIFY(!form->Text1->hasSelectedText());
    }

    void leavingRewritesValidDate_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("afterLeaving");
        // A date may begin with the year or the day. Here the two-digit year 87 leads, yet 5 and
        // 24 still become month and day, as in the form written back.
        QTest::newRow("year-first two digits") << "87/5/24"
                                               << "1387/5/24";
        QTest::newRow("day-first two digits") << "24/5/87"
                                              << "1387/5/24";
        QTest::newRow("day-first full year") << "24/5/1387"
                                             << "1387/5/24";
        QTest::newRow("leading zeros") << "1387/05/01"
                                       << "1387/5/1";
        // With today in 1387 the year 5 becomes 1405, 18 years ahead, and not 1305, 82 years back.
        QTest::newRow("next century") << "5/5/5"
                                      << "1405/5/5";
        // From here on the typed text is no valid date, and the box keeps it as typed, so the user
        // can correct it instead of losing it.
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
        // Empties the box, so the last row really leaves it empty.
        QTest::keyClick(form->Text1, Qt::Key_Backspace);
        QTest::keyClicks(form->Text1, typed);
        leaveText1ByTab();
        QCOMPARE(form->Text1->text(), afterLeaving);
    }

    void leavingByMouseRewritesToo() {
        typeIntoText1(QStringLiteral("24/5/87"));
        // One click does both steps in order: the press moves the focus, which rewrites the date,
        // and the release starts the conversion.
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

        // Spaces around a date do not make it invalid, although the space key is refused when
        // typing.
        QApplication::clipboard()->setText(QStringLiteral(" 87/5/24 "));
        enterText1ByKeyboard();
        form->Text1->paste();
        leaveText1ByTab();
        QCOMPARE(form->Text1->text(), QStringLiteral("1387/5/24"));

        // At most ten characters, however long the pasted text.
        QApplication::clipboard()->setText(QStringLiteral("1387/5/24/1387/5/24"));
        enterText1ByKeyboard();
        form->Text1->paste();
        // Cut after ten characters the text ends in a slash. What precedes it would be a valid
        // date, but the trailing slash makes the whole invalid.
        QCOMPARE(form->Text1->text(), QStringLiteral("1387/5/24/"));
        QTest::mouseClick(form->Command7, Qt::LeftButton);
        QCOMPARE(form->Text2->text(), QStringLiteral("Invalid Inp."));
    }

    // Leaving the box writes the written form back only when it fits the box's ten
    // characters; a longer one would be cut to other text, so the pasted text stays, and the
    // convert button reads it as the same date.
    void leavingNeverShortens_data() {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("afterLeaving");
        QTest::addColumn<QString>("gregorian");
        // The numbers are read with exponents, so 1e9/1/1 stands for year 1000000000 and would be
        // written in 14 characters. Likewise 1e5/10/10 needs 12 and 1E4/10/10 needs 11, while
        // 1e4/1/10 becomes 10000/1/10, exactly ten, and is rewritten.
        QTest::newRow("fourteen characters") << "1e9/1/1"
                                             << "1e9/1/1"
                                             << "12/30/1899";  // beyond the host's dates
        QTest::newRow("twelve characters") << "1e5/10/10"
                                           << "1e5/10/10"
                                           << "12/30/1899";
        QTest::newRow("eleven characters") << "1E4/10/10"
                                           << "1E4/10/10"
                                           << "12/30/1899";
        QTest::newRow("exactly ten") << "1e4/1/10"
                                     << "10000/1/10"
                                     << "12/30/1899";
        QTest::newRow("leading zero") << "01387/5/24"
                                      << "1387/5/24"
                                      << "8/14/2008";
        // 1.4e3 is 1400, so a year may also have a fraction as long as its value is whole.
        QTest::newRow("fraction and exponent") << "1.4e3/5/24"
                                               << "1400/5/24"
                                               << "8/15/2021";
    }

    void leavingNeverShortens() {
        QFETCH(QString, pasted);
        QFETCH(QString, afterLeaving);
        QFETCH(QString, gregorian);
        QApplication::clipboard()->setText(pasted);
        enterText1ByKeyboard();
        QTest::keyClick(form->Text1, Qt::Key_Insert, Qt::ShiftModifier);  // paste
        QCOMPARE(form->Text1->text(), pasted);
        leaveText1ByTab();
        QCOMPARE(form->Text1->text(), afterLeaving);
        QTest::mouseClick(form->Command7, Qt::LeftButton);
        QCOMPARE(form->Text2->text(), gregorian);
        // Puts the pasted text back while Command7 has the focus, so no leaving rewrites it and
        // the button reads this very text. Both forms must give the same date.
        form->Text1->setText(pasted);
        QTest::mouseClick(form->Command7, Qt::LeftButton);
        QCOMPARE(form->Text2->text(), gregorian);
    }

    // Shift+Insert pastes, replacing the selected text; Ctrl+V is discarded as a control
    // character (see controlCodesDoNotPasteOrCopy).
    void shiftInsertPastes() {
        QApplication::clipboard()->setText(QString::fromUtf16(u"\u06F2\u06F4/\u06F5/87"));
        enterText1ByKeyboard();
        QTest::keyClick(form->Text1, Qt::Key_Insert, Qt::ShiftModifier);
        // Pasted digits keep their script in the box, since the conversion to ASCII belongs to the
        // keys. Leaving then reads them all the same and writes the date in ASCII digits.
        QCOMPARE(form->Text1->text(), QString::fromUtf16(u"\u06F2\u06F4/\u06F5/87"));
        leaveText1ByTab();
        QCOMPARE(form->Text1->text(), QStringLiteral("1387/5/24"));
    }

    // The date box's context menu, opened by a right click, reads left to right; its Paste
    // pastes, and neither opening it nor choosing from it counts as leaving the box.
    void contextMenuReadsLeftToRight() {
        QApplication::clipboard()->setText(QStringLiteral("24/5/1387"));
        enterText1ByKeyboard();
        QTest::keyClick(form->Text1, Qt::Key_Backspace);
        QTest::keyClicks(form->Text1, QStringLiteral("5/5/5"));
        // The first round pastes at the cursor: 5/5/5 and the nine characters of 24/5/1387 are cut
        // to ten, 5/5/524/5/. The second selects this text before the menu opens, so the paste
        // replaces it.
        for (const bool selected : {false, true}) {
            if (selected) form->Text1->selectAll();
            QMenu* menu = openText1ContextMenu();
            QVERIFY(menu != nullptr);
            QCOMPARE(menu->layoutDirection(), Qt::LeftToRight);
            // 5/5/5 is a valid date and would have become 1405/5/5 if opening the menu counted as
            // leaving the box.
            QCOMPARE(form->Text1->text(), selected ? QStringLiteral("5/5/524/5/")
                                                   : QStringLiteral("5/5/5"));  // not rewritten
            QAction* paste = nullptr;
            // The text of an action can hold an ampersand for its mnemonic and a shortcut after
            // the name, so the first is removed and only the beginning is compared.
            for (QAction* action : menu->actions())
                if (action->text().remove(u'&').startsWith(QStringLiteral("Paste"))) paste = action;
            QVERIFY(paste != nullptr);
            QVERIFY(paste->isEnabled());
            // Items begin at the left edge, as in a left-to-right menu.
            const QRect item = menu->actionGeometry(paste);
            QVERIFY2(item.left() < menu->width() / 4, qPrintable(QString::number(item.left())));
            QTest::mouseClick(menu, Qt::LeftButton, {}, item.center());
            // The menu closes through the event loop, so the test waits for it before it checks
            // that the focus is back in the box.
            QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
            QVERIFY(form->Text1->hasFocus());
        }
        QCOMPARE(form->Text1->text(), QStringLiteral("24/5/1387"));
        leaveText1ByTab();
        QCOMPARE(form->Text1->text(), QStringLiteral("1387/5/24"));
    }

    // ---- The calendar rule -------------------------------------------------------------------

    // Label1, the title and today's message under each rule, on days where the two calendars
    // differ and where they agree.
    void calendarRuleToday_data() {
        QTest::addColumn<PersianCalendarRule>("rule");
        QTest::addColumn<modHost::DateValue>("today");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("weekday");
        // The enum values are held in variables of the column's own type, which keeps the rows
        // short and lets them stream into the table without a cast.
        const auto arithmetic = PersianCalendarRule::Arithmetic;
        const auto observed = PersianCalendarRule::Observed;
        QTest::newRow("2025-03-20, arithmetic")
            << arithmetic << Day2025_03_20 << "1404/1/1" << Thursday;
        QTest::newRow("2025-03-20, observed")
            << observed << Day2025_03_20 << "1403/12/30" << Thursday;
        // One day after the row before it: the observed year 1403 has its thirtieth day in month
        // 12, so 1404 begins on the 21st, a day later than in the arithmetic calendar.
        QTest::newRow("2025-03-21, observed")
            << observed << Day2025_03_20 + 1 << "1404/1/1" << Friday;
        QTest::newRow("2024-03-20, observed")
            << observed << Day2024_03_20 << "1403/1/1" << Wednesday;
        QTest::newRow("1925-03-21, observed")
            << observed << Day1925_03_21 << "1304/1/1" << Saturday;
        QTest::newRow("2008-08-14, observed")
            << observed << Day2008_08_14 << "1387/5/24" << Thursday;
    }

    void calendarRuleToday() {
        QFETCH(PersianCalendarRule, rule);
        QFETCH(modHost::DateValue, today);
        QFETCH(QString, date);
        QFETCH(QString, weekday);
        // Replaces the window from init, which was built under the default rule and for another
        // day.
        openWindow(rule, today);
        // The observed rule shows in the window's title alone; the message box keeps the same
        // title under both rules, as checked further down.
        QCOMPARE(form->windowTitle(), rule == PersianCalendarRule::Observed
                                          ? QStringLiteral("Persian Date (observed calendar)")
                                          : QStringLiteral("Persian Date"));
        QCOMPARE(form->Label1->text(), date + QStringLiteral(" - ") + weekday);
        const auto seen =
            pressOkOnMessageBox([this] { QTest::mouseClick(form->Command1, Qt::LeftButton); });
        QVERIFY(seen.has_value());
        QCOMPARE(seen->text, date);
        QCOMPARE(seen->title, QStringLiteral("Persian Date"));
        // Label1 follows the day under the same rule.
        modHost::SetTodayForTesting(today + 1);
        QVERIFY(QMetaObject::invokeMethod(form->findChild<QTimer*>(QStringLiteral("midnightTimer")),
                                          "timeout"));
        // The space after the date makes the check compare the whole date: without it 1404/1/1
        // would also match the start of 1404/1/10.
        QVERIFY2(!form->Label1->text().startsWith(date + u' '), qPrintable(form->Label1->text()));
    }

    // The leap-year list under the observed rule follows the 33-year pattern (1403 leap, 1404
    // not, where the arithmetic calendar has it the other way round); the month list of 1387
    // and the +10 days command agree with the arithmetic calendar, as both calendars do there.
    void observedCalendarCommands() {
        // The list is read into strings of its own before openWindow destroys this window, so it
        // can be compared with the other window's list later.
        openWindow(PersianCalendarRule::Arithmetic, Day2025_03_20);
        QTest::mouseClick(form->Command5, Qt::LeftButton);
        const QStringList arithmeticMonths = items(form->List1);
        openWindow(PersianCalendarRule::Observed, Day2025_03_20);

        QTest::mouseClick(form->Command4, Qt::LeftButton);
        const QStringList leap = items(form->List1);
        QCOMPARE(leap.size(), 101);
        // The expected lines come from the formula above and not from the library, so the two are
        // worked out independently. The list starts at 1387 although today is in 2025.
        for (int year = 1387; year <= 1487; ++year) {
            const QString expected =
                QString::number(year) + (isLeapIn33YearPattern(year) ? QStringLiteral("\tLeap ###")
                                                                     : QStringLiteral("\tNormal"));
            QCOMPARE(leap[year - 1387], expected);
        }
        // Two years written out by hand, so that a slip in the formula cannot go unnoticed
        // together with the same slip in the calendar.
        QCOMPARE(leap[16], QStringLiteral("1403\tLeap ###"));
        QCOMPARE(leap[17], QStringLiteral("1404\tNormal"));

        QTest::mouseClick(form->Command5, Qt::LeftButton);
        QCOMPARE(items(form->List1), arithmeticMonths);
        QCOMPARE(items(form->List1).last(),
                 QStringLiteral("12\t") + QString::fromUtf16(u"\u0627\u0633\u0641\u0646\u062F") +
                     QStringLiteral("\t30 Days"));

        const auto seen =
            pressOkOnMessageBox([this] { QTest::mouseClick(form->Command3, Qt::LeftButton); });
        QVERIFY(seen.has_value());
        // The same result as with today in 2008, since the command adds to a date of its own and
        // 1387 runs alike under both rules.
        QCOMPARE(seen->text, QStringLiteral("The date + 10 days = 1387/5/3"));
    }

    // The date box under each rule, today being 2025-03-20 (observed 1403/12/30, arithmetic
    // 1404/1/1): rewriting on leaving, validation, two-digit years and conversion.
    void calendarRuleDateBox_data() {
        QTest::addColumn<PersianCalendarRule>("rule");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("afterLeaving");
        QTest::addColumn<QString>("gregorian");
        const auto arithmetic = PersianCalendarRule::Arithmetic;
        const auto observed = PersianCalendarRule::Observed;
        // Each rule has a leap day that the other refuses: 1403/12/30 exists in the observed
        // calendar and 1404/12/30 in the arithmetic one. The same typed text is therefore
        // rewritten under one rule and left alone under the other.
        QTest::newRow("observed 1403/12/30") << observed << "30/12/1403"
                                             << "1403/12/30"
                                             << "3/20/2025";
        QTest::newRow("arithmetic 1403/12/30") << arithmetic << "30/12/1403"
                                               << "30/12/1403"
                                               << "Invalid Inp.";
        QTest::newRow("observed 1404/12/30") << observed << "30/12/1404"
                                             << "30/12/1404"
                                             << "Invalid Inp.";
        QTest::newRow("arithmetic 1404/12/30") << arithmetic << "30/12/1404"
                                               << "1404/12/30"
                                               << "3/20/2026";
        QTest::newRow("observed 1404/1/1") << observed << "1/1/1404"
                                           << "1404/1/1"
                                           << "3/21/2025";
        QTest::newRow("arithmetic 1404/1/1") << arithmetic << "1/1/1404"
                                             << "1404/1/1"
                                             << "3/20/2025";
        // 74 is 71 above 03 (observed 1403) but 70 above 04 (arithmetic 1404).
        QTest::newRow("observed two-digit year") << observed << "1/1/74"
                                                 << "1374/1/1"
                                                 << "3/21/1995";
        QTest::newRow("arithmetic two-digit year") << arithmetic << "1/1/74"
                                                   << "1474/1/1"
                                                   << "3/20/2095";
        // Built from the library's own limit, so the row moves with it. A year past the limit is
        // invalid under the observed rule, unlike the arithmetic 9378/10/13, which is valid but
        // beyond the host.
        const QString beyond = QString::number(modPersianDate::ObservedLastYear + 1) + "/1/1";
        QTest::newRow("observed, beyond its years")
            << observed << beyond << beyond << "Invalid Inp.";
        QTest::newRow("observed, 1387/5/24") << observed << "24/5/87"
                                             << "1387/5/24"
                                             << "8/14/2008";
    }

    void calendarRuleDateBox() {
        QFETCH(PersianCalendarRule, rule);
        QFETCH(QString, typed);
        QFETCH(QString, afterLeaving);
        QFETCH(QString, gregorian);
        // The day matters as much as the rule here, because it decides the current year from which
        // a two-digit year is completed.
        openWindow(rule, Day2025_03_20);
        enterText1ByKeyboard();
        QTest::keyClick(form->Text1, Qt::Key_Backspace);
        QTest::keyClicks(form->Text1, typed);
        leaveText1ByTab();
        QCOMPARE(form->Text1->text(), afterLeaving);
        QTest::mouseClick(form->Command7, Qt::LeftButton);
        QCOMPARE(form->Text2->text(), gregorian);
    }
};

// Supplies main with the application object that widgets need. The class is declared in a source
// file and not a header, so the code moc generates for it has to be included after it.
QTEST_MAIN(Form1Test)
#include "Form1Test.moc"
