// SPDX-License-Identifier: MIT
#include "commandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>

#include <algorithm>

namespace commandLine {

// Runs the checks in order and returns at the first of the parser's errors or a stray argument,
// with help still false and rule still Arithmetic. It neither prints nor exits, so main can call
// it both before and after the QApplication exists.
Choice parse(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("The Persian date conversion module's demonstration window."));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help and exits."));
    const QCommandLineOption calendar(
        QStringLiteral("calendar"),
        QStringLiteral("The Persian calendar of every date the window shows and reads: "
                       "arithmetic (the 2820-year cycle, the default) or observed (Iran's "
                       "official calendar, from the March equinox)."),
        QStringLiteral("rule"), QStringLiteral("arithmetic"));
    parser.addOption(help);
    parser.addOption(calendar);

    Choice choice;
    // Filled before parsing so that the early error returns carry the usage text too.
    choice.usage = parser.helpText();
    // Before the application object exists the parser cannot know the program's name.
    if (QCoreApplication::instance() == nullptr && !arguments.isEmpty())
        choice.usage.replace(QLatin1String("<executable_name>"), arguments.front());
    if (!parser.parse(arguments)) {
        choice.error = parser.errorText();
        return choice;
    }
    if (!parser.positionalArguments().isEmpty()) {
        choice.error =
            QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().front());
        return choice;
    }
    // Set before the calendar is checked: "--help --calendar=x" returns both help and an error,
    // and main reports the error first.
    choice.help = parser.isSet(help);
    // Gives the last value, or the option's default "arithmetic" when there is none, so the
    // default must be among rule_words or a run without arguments would fail.
    const QString rule = parser.value(calendar);
    const QByteArray word = rule.toUtf8();
    // The match is exact and case-sensitive: "observed" can match, while "Observed" or an empty
    // value does not match that word.
    const auto named = std::find_if(
        persian::rule_words.begin(), persian::rule_words.end(),
        [&](const auto& w) { return QByteArrayView(word) == QByteArrayView(w.first); });
    if (named != persian::rule_words.end()) {
        choice.rule = named->second;
    } else {
        choice.error =
            QStringLiteral("Unknown calendar '%1': use arithmetic or observed.").arg(rule);
    }
    return choice;
}

}  // namespace commandLine
