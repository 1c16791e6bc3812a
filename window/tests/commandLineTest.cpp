// SPDX-License-Identifier: MIT
// The program's command line: the calendar it chooses, what it refuses, and the program's exit
// status and message for what it refuses.
#include <QProcess>
#include <QtTest>

#include "commandLine.h"

using modPersianDate::PersianCalendarRule;
// Checks the command line at two levels: the parse rows call commandLine::parse inside the test
// process, while the program tests start the built executable through QProcess and judge it by
// exit status, stdout and stderr. Qt Test pairs a slot with the slot of the same name ending in
// _data and runs it once per row, and QFETCH reads the columns back by name and type. Rows share
// no state, as each run makes its own Choice or process. The metatype declaration is what lets
// PersianCalendarRule be a column type.
Q_DECLARE_METATYPE(PersianCalendarRule)

class CommandLineTest : public QObject {
    Q_OBJECT

  private slots:
    void parse_data() {
        QTest::addColumn<QStringList>("arguments");  // after the program's name
        QTest::addColumn<PersianCalendarRule>("rule");
        QTest::addColumn<bool>("help");
        QTest::addColumn<QString>("error");  // a word the message holds; empty for none
        const auto arithmetic = PersianCalendarRule::Arithmetic;
        const auto observed = PersianCalendarRule::Observed;
        QTest::newRow("none") << QStringList{} << arithmetic << false << QString();
        QTest::newRow("observed") << QStringList{"--calendar=observed"} << observed << false
                                  << QString();
        QTest::newRow("arithmetic")
            << QStringList{"--calendar=arithmetic"} << arithmetic << false << QString();
        QTest::newRow("value apart")
            << QStringList{"--calendar", "observed"} << observed << false << QString();
        QTest::newRow("the last counts")
            << QStringList{"--calendar=observed", "--calendar=arithmetic"} << arithmetic << false
            << QString();
        QTest::newRow("help") << QStringList{"--help"} << arithmetic << true << QString();
        QTest::newRow("unknown value")
            << QStringList{"--calendar=official"} << arithmetic << false << "official";
        QTest::newRow("names are exact")
            << QStringList{"--calendar=Observed"} << arithmetic << false << "Observed";
        QTest::newRow("empty value")
            << QStringList{"--calendar="} << arithmetic << false << "calendar";
        QTest::newRow("no value") << QStringList{"--calendar"} << arithmetic << false << "calendar";
        QTest::newRow("unknown option")
            << QStringList{"--rule=observed"} << arithmetic << false << "rule";
        // With one dash the text must be refused as an unknown option, not read as
        // --calendar=observed.
        QTest::newRow("single dash")
            << QStringList{"-calendar=observed"} << arithmetic << false << "Unknown option";
        QTest::newRow("an argument")
            << QStringList{"observed"} << arithmetic << false << "observed";
    }

    void parse() {
        QFETCH(QStringList, arguments);
        QFETCH(PersianCalendarRule, rule);
        QFETCH(bool, help);
        QFETCH(QString, error);
        // The program's name goes first because parse takes the whole argument list, while the
        // rows hold only what follows the name.
        const commandLine::Choice choice =
            commandLine::parse(QStringList{QStringLiteral("persiandate")} + arguments);
        // An empty error column marks a row that must be accepted. In a refused row the rule and
        // help columns are only fillers and are not compared: "--calendar=official" passes once
        // the message contains "official".
        if (error.isEmpty()) {
            QVERIFY2(choice.error.isEmpty(), qPrintable(choice.error));
            QCOMPARE(choice.rule, rule);
            QCOMPARE(choice.help, help);
        } else {
            // The match is case-sensitive, so the row for "Observed" needs the value echoed as it
            // was typed.
            QVERIFY2(choice.error.contains(error), qPrintable(choice.error));
        }
        // The usage text must be filled in for accepted and refused rows alike.
        QVERIFY(choice.usage.contains(QStringLiteral("--calendar <rule>")));
    }

    // The program itself: what it refuses ends it with status 2 and one short message on
    // stderr, before any window opens.
    void programRefuses_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("unknown value") << QStringList{"--calendar=official"};
        QTest::newRow("unknown option") << QStringList{"--rule"};
        QTest::newRow("an argument") << QStringList{"observed"};
    }

    void programRefuses() {
        QFETCH(QStringList, arguments);
        QProcess program;
        program.start(QStringLiteral(PERSIANDATE_PROGRAM), arguments);
        // This also fails if the program could not be started. A program that opened its window
        // instead of refusing would keep running and end up here after 30 seconds.
        QVERIFY2(program.waitForFinished(30000), "the program did not end");
        // Comes before the exit code, which means nothing after a crash.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 2);
        const QString message = QString::fromLocal8Bit(program.readAllStandardError());
        QVERIFY2(message.contains(QStringLiteral("persiandate: ")), qPrintable(message));
        QVERIFY2(message.count(u'\n') <= 3, qPrintable(message));
        QVERIFY(program.readAllStandardOutput().isEmpty());
    }

    void programHelp() {
        QProcess program;
        program.start(QStringLiteral(PERSIANDATE_PROGRAM), {QStringLiteral("--help")});
        QVERIFY2(program.waitForFinished(30000), "the program did not end");
        QCOMPARE(program.exitCode(), 0);
        const QString help = QString::fromLocal8Bit(program.readAllStandardOutput());
        QVERIFY2(help.contains(QStringLiteral("--calendar <rule>")), qPrintable(help));
        QVERIFY2(help.contains(QStringLiteral("observed")), qPrintable(help));
    }

    // --help needs no display: a toolkit that cannot start (here no such platform plugin, as
    // over ssh without X) does not keep the help from being printed.
    void programHelpWithoutDisplay_data() {
        QTest::addColumn<QString>("option");
        QTest::newRow("--help") << QStringLiteral("--help");
        QTest::newRow("-h") << QStringLiteral("-h");
    }

    void programHelpWithoutDisplay() {
        QFETCH(QString, option);
        QProcess program;
        // setProcessEnvironment replaces the whole environment, so it starts from a copy of the
        // current one and changes a single variable. It has to be set before start to take effect.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("no-such-platform"));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(PERSIANDATE_PROGRAM), {option});
        QVERIFY2(program.waitForFinished(30000), "the program did not end");
        const QString help = QString::fromLocal8Bit(program.readAllStandardOutput());
        const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
        // Status and stderr are joined in one check so that a failure shows what the toolkit
        // complained about.
        QVERIFY2(program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0,
                 qPrintable(
                     QStringLiteral("status %1, stderr: %2").arg(program.exitCode()).arg(errors)));
        // The usage line names the program by the path it was started with, and startsWith allows
        // no output ahead of it.
        const QString usage =
            QStringLiteral("Usage: %1 [options]").arg(QStringLiteral(PERSIANDATE_PROGRAM));
        QVERIFY2(help.startsWith(usage), qPrintable(help));
        QVERIFY2(help.contains(QStringLiteral("--calendar <rule>")), qPrintable(help));
    }
};

// The guiless main creates a QCoreApplication, so the test itself runs without a display.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "commandLineTest.moc"
