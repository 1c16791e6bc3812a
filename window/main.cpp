// SPDX-License-Identifier: MIT
// The demonstration program: the one window, which ends the program when closed.
#include <QApplication>
#include <QIcon>

#include "Form1.h"
#include "modHostUi.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("persiandate"));
    QApplication::setApplicationDisplayName(QString::fromUtf8(modHostUi::ApplicationTitle));
    QApplication::setDesktopFileName(QStringLiteral("persiandate"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/persiandate/persiandate.png")));
    Form1 form;
    // The window is kept out of the task bar as a tool window, which Qt does not count as the
    // last window: closing it ends the program explicitly.
    QObject::connect(&form, &QDialog::finished, &app, &QApplication::quit);
    form.show();
    return app.exec();
}
