// SPDX-License-Identifier: MIT
#include "Form1.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFont>
#include <QFrame>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTimeZone>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <string>

#include <persiandate/modPersianDate.h>
#include "modHostUi.h"
#include "modMain.h"

namespace {

using modHostUi::fromQString;
using modHostUi::toQString;

// Positions and sizes come in twips, 15 to a device-independent pixel (1440 per inch at 96 dpi).
struct Twips {
    int left, top, width, height;
    QRect pixels() const { return {left / 15, top / 15, width / 15, height / 15}; }
};

constexpr int ClientWidth = 7845, ClientHeight = 6675;  // twips

// A push button whose caption wraps onto a second line when it is wider than the button (the
// dialog's buttons are sized for two lines); text() stays the caption as given.
class WrappingButton : public QPushButton {
  public:
    using QPushButton::QPushButton;

  protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        painter.drawControl(QStyle::CE_PushButtonBevel, option);
        const QRect textArea = style()
                                   ->subElementRect(QStyle::SE_PushButtonContents, &option, this)
                                   .adjusted(2, 0, -2, 0);
        painter.drawItemText(textArea, Qt::AlignCenter | Qt::TextWordWrap, palette(), isEnabled(),
                             text(), QPalette::ButtonText);
        if (hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
            painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
        }
    }
};

template <typename Widget>
Widget* place(Widget* widget, const char* name, Twips where) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(where.pixels());
    return widget;
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& caption, Twips where) {
    auto* label = place(new QLabel(caption, parent), name, where);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

void setBackground(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void setTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

// Tahoma where it is installed; otherwise Noto Sans, with Noto Sans Arabic for Persian letters.
QFont windowFont() {
    QFont font;
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Noto Sans"),
                      QStringLiteral("Noto Sans Arabic")});
    font.setPointSize(9);
    return font;
}

QString number(int32_t value) {
    return toQString(modHost::IntegerToText(value));
}

}  // namespace

Form1::Form1(modPersianDate::PersianCalendarRule rule, QWidget* parent)
    : QDialog(parent), rule_(rule) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromUtf8(modHostUi::ApplicationTitle) +
                   (rule == modPersianDate::PersianCalendarRule::Observed
                        ? QStringLiteral(" (observed calendar)")
                        : QString()));
    setWindowIcon(QIcon(QStringLiteral(":/persiandate/persiandate.png")));
    // A fixed dialog with a close box only, kept out of the task bar.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(Twips{0, 0, ClientWidth, ClientHeight}.pixels().size());
    setFont(windowFont());

    buildControls();
    setTabOrder();

    connect(Command1, &QPushButton::clicked, this, &Form1::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form1::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Form1::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &Form1::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &Form1::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &Form1::Command6_Click);
    connect(Command7, &QPushButton::clicked, this, &Form1::Command7_Click);
    Text1->installEventFilter(this);

    midnightTimer_ = new QTimer(this);
    midnightTimer_->setObjectName(QStringLiteral("midnightTimer"));
    midnightTimer_->setSingleShot(true);
    midnightTimer_->setTimerType(Qt::PreciseTimer);  // a coarse timer may fire minutes early
    minuteTimer_ = new QTimer(this);
    minuteTimer_->setObjectName(QStringLiteral("minuteTimer"));
    minuteTimer_->setInterval(std::chrono::minutes(1));
    connect(midnightTimer_, &QTimer::timeout, this, &Form1::showToday);
    connect(minuteTimer_, &QTimer::timeout, this, &Form1::showToday);
    minuteTimer_->start();

    Form1_Load();
}

void Form1::buildControls() {
    Picture1 = place(new QWidget(this), "Picture1", {0, 0, ClientWidth, 1095});
    setBackground(Picture1, Qt::white);
    Label2 = makeLabel(Picture1, "Label2", QStringLiteral("Persian date conversion module"),
                       {270, 180, 7305, 285});
    QFont bold = Label2->font();
    bold.setBold(true);
    Label2->setFont(bold);
    Label3 = makeLabel(Picture1, "Label3",
                       QStringLiteral("Each button shows the module at work; the box below "
                                      "reads typed Persian dates."),
                       {360, 450, 7215, 465});

    const auto button = [this](const char* name, const char* caption, Twips where) {
        auto* b = place(new WrappingButton(QString::fromLatin1(caption), this), name, where);
        b->setAutoDefault(false);
        return b;
    };
    Command1 = button("Command1", "Return date in Persian", {180, 1350, 2445, 555});
    Command2 = button("Command2", "Benchmark  100,000 Conversions", {2700, 1350, 2445, 555});
    Command3 = button("Command3", "Integer addition to Persian date", {5220, 1350, 2445, 555});
    Command4 = button("Command4", "Find Persian leap years", {180, 1980, 2445, 555});
    Command5 = button("Command5", "Show Persian month names", {2700, 1980, 2445, 555});
    Command6 = button("Command6", "Show Persian weekday names", {5220, 1980, 2445, 555});

    List1 = place(new QListWidget(this), "List1", {180, 2610, 7485, 1815});
    List1->addItem(QStringLiteral("Click one of buttons above !"));

    Label6 = makeLabel(this, "Label6", QStringLiteral("Intelligent Persian date TextBox"),
                       {180, 4500, 7485, 285});
    setTextColour(Label6, QColor(192, 64, 0));
    Label5 = makeLabel(this, "Label5",
                       QStringLiteral("Enter Persian date in any order and change focus - 2 digit "
                                      "year supported ;)"),
                       {180, 4860, 7485, 285});

    Text1 =
        place(new QLineEdit(QStringLiteral("1387/5/24"), this), "Text1", {180, 5220, 1455, 375});
    Text1->setAlignment(Qt::AlignCenter);
    Text1->setLayoutDirection(Qt::RightToLeft);  // right-to-left reading order
    Text1->setMaxLength(10);
    Command7 = button("Command7", "Convert to gregorian ->", {1710, 5220, 2265, 375});
    Text2 = place(new QLineEdit(this), "Text2", {4050, 5220, 1455, 375});
    Text2->setAlignment(Qt::AlignCenter);
    Text2->setReadOnly(true);
    QPalette buttonFace = Text2->palette();
    buttonFace.setColor(QPalette::Base, buttonFace.color(QPalette::Button));
    Text2->setPalette(buttonFace);

    // A one-pixel line from (7650, 5760) to (180, 5760) in the button-shadow colour.
    Line1 = place(new QFrame(this), "Line1", {180, 5760, 7650 - 180, 15});
    setBackground(Line1, palette().color(QPalette::Dark));

    Label4 =
        makeLabel(this, "Label4",
                  QStringLiteral("Questions and reports: the PersianDate project's issue tracker"),
                  {180, 5850, 7485, 285});
    Label4->setAlignment(Qt::AlignRight | Qt::AlignTop);
    Label1 = makeLabel(this, "Label1", QStringLiteral("Label1"), {180, 6210, 7485, 285});
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFrameShape(QFrame::Box);
    Label1->setLineWidth(1);
    setBackground(Label1, QColor(224, 224, 224));
}

void Form1::setTabOrder() {
    QWidget* const order[] = {Command1, Command2, Command3, Command4, Command5,
                              Command6, List1,    Text1,    Command7, Text2};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
    for (QLabel* label : {Label1, Label2, Label3, Label4, Label5, Label6})
        label->setFocusPolicy(Qt::NoFocus);
}

void Form1::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (centred_) return;
    centred_ = true;
    if (const QScreen* screen = this->screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void Form1::keyPressEvent(QKeyEvent* event) {
    // A dialog of its own kind: Escape does not close it.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// ---- Start-up --------------------------------------------------------------------------------

void Form1::Form1_Load() {
    showToday();
}

// Run at start-up, at each local midnight and once a minute; it arms the midnight timer again
// each time from the clock as it is then, so that a clock set back or forward is followed
// within a minute and a timer that fires a little early fires again at midnight.
void Form1::showToday() {
    const modHost::DateValue today = modHost::Today();  // one read for the date and its weekday
    Label1->setText(toQString(modPersianDate::DateToPersianText(today, rule_)) +
                    QStringLiteral(" - ") +
                    toQString(modPersianDate::PersianWeekdayName(modHost::Weekday(today))));
    midnightTimer_->start(
        std::chrono::milliseconds(detail::msecsToNextMidnight(QDateTime::currentDateTime())));
}

qint64 detail::msecsToNextMidnight(const QDateTime& now) {
    constexpr qint64 Hour = 60 * 60 * 1000, Longest = 25 * Hour;  // ms; the longest day
    const QDate tomorrow = now.date().addDays(1);
    const QDateTime next = now.timeSpec() == Qt::TimeZone
                               ? tomorrow.startOfDay(now.timeZone())
                               : tomorrow.startOfDay(now.timeSpec(), now.offsetFromUtc());
    if (!now.isValid() || !next.isValid()) return Hour;
    return std::clamp(now.msecsTo(next), qint64{1}, Longest);
}

// ---- Commands --------------------------------------------------------------------------------

void Form1::Command1_Click() {
    modHostUi::MessageBox(this, modPersianDate::DateToPersianText(modHost::Today(), rule_));
}

void Form1::Command2_Click() {
    const uint32_t t0 = modHost::GetTickCount();
    for (int32_t i = 1; i <= 100000; ++i) {
        const std::u16string text = modPersianDate::DateToPersianText(modHost::Today(), rule_);
        static_cast<void>(text);
    }
    const uint32_t t1 = modHost::GetTickCount();
    // The 32-bit signed difference, computed without overflow: wrapping ticks still subtract.
    const auto elapsed = static_cast<int32_t>(t1 - t0);
    modHostUi::MessageBox(this, u"Operation took " + modHost::IntegerToText(elapsed) + u" ms.");
}

void Form1::Command3_Click() {
    const double jd = modPersianDate::PersianToJulianDay(1387, 4, 24, rule_) + 10;
    const modPersianDate::DateParts p = modPersianDate::JulianDayToPersian(jd, rule_);
    modHostUi::MessageBox(this, u"The date + 10 days = " + modHost::IntegerToText(p.Year) + u"/" +
                                    modHost::IntegerToText(p.Month) + u"/" +
                                    modHost::IntegerToText(p.Day));
}

void Form1::Command4_Click() {
    List1->clear();
    for (int32_t year = 1387; year <= 1487; ++year) {
        const bool leap = modPersianDate::IsPersianLeapYear(year, rule_);
        List1->addItem(number(year) + u'\t' +
                       (leap ? QStringLiteral("Leap ###") : QStringLiteral("Normal")));
    }
    showListFromTop();
}

void Form1::Command5_Click() {
    List1->clear();
    List1->addItem(QStringLiteral("Month names and days for 1387"));
    for (int32_t month = 1; month <= 12; ++month) {
        List1->addItem(number(month) + u'\t' + toQString(modPersianDate::PersianMonthName(month)) +
                       u'\t' + number(modPersianDate::PersianMonthDays(month, 1387, rule_)) +
                       QStringLiteral(" Days"));
    }
    showListFromTop();
}

void Form1::Command6_Click() {
    List1->clear();
    for (int32_t day = 1; day <= 7; ++day)
        List1->addItem(number(day) + u'\t' + toQString(modPersianDate::PersianWeekdayName(day)));
    showListFromTop();
}

// A new list is seen from its first item, with nothing selected, wherever the old one was
// scrolled to.
void Form1::showListFromTop() {
    List1->setCurrentRow(-1);
    List1->scrollToTop();
}

void Form1::Command7_Click() {
    if (!modPersianDate::IsValidPersianDateText(fromQString(Text1->text()), rule_)) {
        Text2->setText(QStringLiteral("Invalid Inp."));
        return;
    }
    const modHost::DateValue date =
        modPersianDate::PersianTextToDate(fromQString(Text1->text()), rule_);
    Text2->setText(toQString(modHostUi::DateToText(date)));
}

// ---- The date box ----------------------------------------------------------------------------

void Form1::Text1_KeyPress(int16_t& keyAscii) {
    modMain::MapDigitKey(keyAscii);
    modMain::FilterDateKey(keyAscii);
}

void Form1::Text1_GotFocus() {
    Text1->setSelection(0, static_cast<int>(Text1->text().size()));
}

void Form1::Text1_LostFocus() {
    const std::u16string s =
        modPersianDate::NormalizePersianDateText(fromQString(Text1->text()), rule_);
    // A written form longer than the box holds would be cut to another text: the text as it
    // is already stands for the same date, so it stays.
    if (!s.empty() && s.size() <= static_cast<std::size_t>(Text1->maxLength()))
        Text1->setText(toQString(s));
}

bool Form1::text1KeyEvent(QKeyEvent* event) {
    // Keys that produce no character (arrows, Home, End, Delete, selection) are the line
    // edit's own; every character a key produces goes through the filter.
    if (event->text().isEmpty() || event->key() == Qt::Key_Delete) return false;
    QString kept = event->text();
    for (QChar& c : kept) {
        auto code = static_cast<int16_t>(c.unicode());
        Text1_KeyPress(code);
        if (code == 0) return true;
        c = QChar(static_cast<char16_t>(code));
    }
    if (kept == event->text()) return false;
    // A digit of another script: the line edit gets the key of the ASCII digit instead.
    const Qt::Key key = kept.size() == 1
                            ? static_cast<Qt::Key>(Qt::Key_0 + (kept[0].unicode() - u'0'))
                            : static_cast<Qt::Key>(event->key());
    QKeyEvent ascii(event->type(), key, event->modifiers(), event->nativeScanCode(),
                    event->nativeVirtualKey(), event->nativeModifiers(), kept,
                    event->isAutoRepeat(), static_cast<quint16>(event->count()));
    QApplication::sendEvent(Text1, &ascii);
    return true;
}

void Form1::text1ContextMenu(const QPoint& globalPos) {
    // The box reads right to left; its menu of English commands reads left to right like the
    // rest of the window.
    QMenu* menu = Text1->createStandardContextMenu();
    menu->setLayoutDirection(Qt::LeftToRight);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPos);
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
    if (watched != Text1) return QDialog::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::KeyPress:
            return text1KeyEvent(static_cast<QKeyEvent*>(event));
        case QEvent::ContextMenu:
            text1ContextMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        case QEvent::FocusIn: {
            // Focus coming back from a menu or another window is no entry into the box.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) break;
            Text1_GotFocus();
            // A click's own press would put the cursor at the click: select again on release.
            selectAllOnMouseRelease_ = reason == Qt::MouseFocusReason;
            break;
        }
        case QEvent::MouseButtonRelease:
            if (selectAllOnMouseRelease_) {
                selectAllOnMouseRelease_ = false;
                if (!Text1->hasSelectedText()) {
                    // Let the line edit finish the click first.
                    Text1->event(event);
                    Text1_GotFocus();
                    return true;
                }
            }
            break;
        case QEvent::FocusOut: {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) break;
            selectAllOnMouseRelease_ = false;
            Text1_LostFocus();
            break;
        }
        default:
            break;
    }
    return QDialog::eventFilter(watched, event);
}
