#include "ledgerly/CommandLine.h"
#include "ledgerly/LedgerlyFolder.h"
#include "tests/support/TestRegistry.h"

#include <QDir>
#include <QProcess>
#include <QTest>

// The built programs, run as a user runs them from a shell.
class CommandLineTest : public QObject
{
    Q_OBJECT
private slots:
    void answersAndExitsWithoutAWindow_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("output"); // what stdout starts with
        QTest::addColumn<QString>("error");  // a line stderr holds
        const QString version = QStringLiteral(INKHOLD_PROJECT_VERSION);
        const QString m = QStringLiteral(INKHOLD_MARKBENCH);
        const QString f = QStringLiteral(INKHOLD_FRAME);
        const QString l = QStringLiteral(INKHOLD_LEDGERLY);
        QTest::newRow("markbench --help")
            << m << QStringList{"--help"} << 0 << "Usage: " + m + " [options] [FILE...]\n"
            << QString();
        QTest::newRow("frame -h") << f << QStringList{"-h"} << 0 << "Usage: " + f + " [options]\n"
                                  << QString();
        QTest::newRow("ledgerly --help")
            << l << QStringList{"--help"} << 0 << "Usage: " + l + " [options] [FOLDER]\n"
            << QString();
        QTest::newRow("markbench --version")
            << m << QStringList{"--version"} << 0 << "Markwright Studio " + version + "\n"
            << QString();
        QTest::newRow("frame -v") << f << QStringList{"-v"} << 0 << "Paneweaver " + version + "\n"
                                  << QString();
        QTest::newRow("ledgerly --version after a folder")
            << l << QStringList{"/somewhere", "--version"} << 0 << "Tallyport " + version + "\n"
            << QString();
        QTest::newRow("markbench unknown option")
            << m << QStringList{"page.html", "--bogus"} << 2 << QString()
            << "markbench: Unknown option 'bogus'.";
        QTest::newRow("frame unknown option")
            << f << QStringList{"-x"} << 2 << QString() << "frame: Unknown option 'x'.";
        QTest::newRow("ledgerly unknown option") << l << QStringList{"--help-me"} << 2 << QString()
                                                 << "ledgerly: Unknown option 'help-me'.";
        QTest::newRow("frame takes no file") << f << QStringList{"page.html"} << 2 << QString()
                                             << "frame: Unexpected argument 'page.html'.";
        QTest::newRow("ledgerly takes one folder")
            << l << QStringList{"one", "two"} << 2 << QString()
            << "ledgerly: Unexpected argument 'two'.";
    }
    void answersAndExitsWithoutAWindow()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, output);
        QFETCH(QString, error);
        QProcess process;
        process.start(program, arguments);
        // A program that showed its window would still be running.
        QVERIFY2(process.waitForFinished(20000), "still running");
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), exitCode);
        const QString out = QString::fromLocal8Bit(process.readAllStandardOutput());
        const QStringList errors =
            QString::fromLocal8Bit(process.readAllStandardError()).split(u'\n');
        if (output.isEmpty())
            QCOMPARE(out, QString());
        else
            QVERIFY2(out.startsWith(output), qPrintable(out));
        if (error.isEmpty()) {
            QVERIFY(!errors.join(u'\n').contains("Try '--help'"));
        } else {
            QVERIFY2(errors.contains(error), qPrintable(errors.join(u'\n')));
            QVERIFY(errors.contains("Try '--help' for more information."));
        }
        if (arguments.contains("--help") || arguments.contains("-h")) {
            QVERIFY(out.contains("-h, --help"));
            QVERIFY(out.contains("-v, --version"));
        }
    }

    void ledgerlyShowsTheFolderItIsGiven_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("folder");
        QTest::newRow("none") << QStringList{"ledgerly"} << ledgerly::defaultLedgerlyFolder();
        QTest::newRow("absolute") << QStringList{"ledgerly", "/data/tables/"} << "/data/tables";
        QTest::newRow("relative") << QStringList{"ledgerly", "tables/../shop"}
                                  << QDir::current().absoluteFilePath("shop");
    }
    void ledgerlyShowsTheFolderItIsGiven()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, folder);
        const platform::CommandLine commandLine = ledgerly::parseLedgerlyCommandLine(arguments);
        QVERIFY(!commandLine.exitNow);
        QCOMPARE(ledgerly::ledgerlyFolderOf(commandLine), folder);
    }
};

INKHOLD_TEST(CommandLineTest)
#include "CommandLineTest.moc"
