// SPDX-License-Identifier: MIT
// The demonstration window: six buttons that show the calendar module at work, a list for their
// results, and the "intelligent" Persian date box with its convert button.
#pragma once

#include <QDateTime>
#include <QDialog>
#include <cstdint>

#include <persiandate/modPersianDate.h>

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;
class QWidget;

class Form1 : public QDialog {
    Q_OBJECT

  public:
    // Every calendar call of the window follows rule; the title names the observed calendar
    // when it is chosen.
    explicit Form1(
        modPersianDate::PersianCalendarRule rule = modPersianDate::PersianCalendarRule::Arithmetic,
        QWidget* parent = nullptr);

    // The controls, each carrying its name as its objectName; owned by the dialog.
    QWidget* Picture1;
    QLabel* Label2;
    QLabel* Label3;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command4;
    QPushButton* Command5;
    QPushButton* Command6;
    QListWidget* List1;
    QLabel* Label6;
    QLabel* Label5;
    QLineEdit* Text1;
    QPushButton* Command7;
    QLineEdit* Text2;
    QFrame* Line1;
    QLabel* Label4;
    QLabel* Label1;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void Form1_Load();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Command7_Click();
    void Text1_KeyPress(int16_t& keyAscii);
    void Text1_GotFocus();
    void Text1_LostFocus();

    bool text1KeyEvent(QKeyEvent* event);  // true when the key is discarded
    void text1ContextMenu(const QPoint& globalPos);
    void showListFromTop();
    void buildControls();
    void setTabOrder();
    void showToday();  // today's date and weekday in Label1, from one read of today

    // Label1 follows the local date: midnightTimer_ fires once at the next local midnight and
    // is armed again each time; minuteTimer_ checks once a minute, which catches a clock set
    // forward and a resume from suspend, and arms the midnight timer afresh.
    QTimer* midnightTimer_;
    QTimer* minuteTimer_;

    const modPersianDate::PersianCalendarRule rule_;
    bool centred_ = false;
    bool selectAllOnMouseRelease_ = false;
};

namespace detail {
// Milliseconds from now to the next midnight in now's time zone, or to the first moment of the
// next day where a time-zone change skips midnight; at least 1 ms and at most 25 hours.
qint64 msecsToNextMidnight(const QDateTime& now);
}  // namespace detail
