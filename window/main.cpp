// SPDX-License-Identifier: MIT
// The demonstration program: the one window, which ends the program when closed. It takes
// --calendar=arithmetic (the default) or --calendar=observed; any other argument ends it with a
// short message on stderr and exit status 2.
#include <QApplication>
#include <QIcon>
#include <cstdio>

#include "Form1.h"
#include "commandLine.h"
#include "modHostUi.h"

int main(int argc, char* argv[]) {
    // --help is answered before the toolkit starts, so that it needs no display. Arguments that
    // the first reading does not take, the toolkit's own options (-platform ...) among them,
    // are read again once the toolkit has taken those out.
    {
        QStringList arguments;
        for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
        const commandLine::Choice early = commandLine::parse(arguments);
        if (early.error.isEmpty() && early.help) {
            std::fputs(qPrintable(early.usage), stdout);
            return 0;
        }
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("persiandate"));
    const commandLine::Choice choice = commandLine::parse(QApplication::arguments());
    if (!choice.error.isEmpty()) {
        std::fprintf(stderr, "persiandate: %s\nTry 'persiandate --help'.\n",
                     qPrintable(choice.error));
        return 2;
    }
    if (choice.help) {
        std::fputs(qPrintable(choice.usage), stdout);
        return 0;
    }

    // Qt adds the display name to every window title that does not end with it, which the
    // observed calendar's title does not: there it is left unset, so that the title bar reads
    // "Persian Date (observed calendar)" and the message boxes "Persian Date" as before.
    if (choice.rule == modPersianDate::PersianCalendarRule::Arithmetic)
        QApplication::setApplicationDisplayName(QString::fromUtf8(modHostUi::ApplicationTitle));
    QApplication::setDesktopFileName(QStringLiteral("persiandate"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/persiandate/persiandate.png")));

    Form1 form(choice.rule);
    // The window is kept out of the task bar as a tool window, which Qt does not count as the
    // last window: closing it ends the program explicitly.
    QObject::connect(&form, &QDialog::finished, &app, &QApplication::quit);
    form.show();
    return app.exec();
}
