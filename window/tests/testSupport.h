// SPDX-License-Identifier: MIT
// What the window's tests share: reading and dismissing message boxes, reading the list.
#pragma once

#include <QApplication>
#include <QListWidget>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <optional>

struct MessageBoxSeen {
    QString text;
    QString title;
    QMessageBox::Icon icon;
    bool modal;
    QMessageBox::StandardButtons buttons;
};

// Runs action, which is to open a modal message box; reads the box and presses its OK button.
// Nothing when no box opened.
inline std::optional<MessageBoxSeen> pressOkOnMessageBox(const std::function<void()>& action) {
    std::optional<MessageBoxSeen> seen;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) return;
        seen = MessageBoxSeen{box->text(), box->windowTitle(), box->icon(), box->isModal(),
                              box->standardButtons()};
        if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
            QTest::mouseClick(ok, Qt::LeftButton);
        } else {
            box->done(0);
        }
    });
    poll.start();
    action();
    poll.stop();
    return seen;
}

inline QStringList items(const QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
    return texts;
}
