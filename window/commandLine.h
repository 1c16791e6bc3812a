// SPDX-License-Identifier: MIT
// The program's command line: --calendar=arithmetic (the default) or --calendar=observed, and
// --help.
#pragma once

#include <QString>
#include <QStringList>

#include <persiandate/modPersianDate.h>

namespace commandLine {

struct Choice {
    modPersianDate::PersianCalendarRule rule = modPersianDate::PersianCalendarRule::Arithmetic;
    bool help = false;  // --help: print usage and exit
    QString error;      // why the arguments are not understood; empty when they are
    QString usage;      // the text --help prints
};

// Reads arguments as QCoreApplication::arguments() gives them (the program's name first, the
// toolkit's own options already taken out). Anything but the options above, a value of
// --calendar other than the two names, or an argument that is no option is an error. The last
// --calendar given counts.
Choice parse(const QStringList& arguments);

}  // namespace commandLine
