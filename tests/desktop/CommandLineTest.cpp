// SPDX-License-Identifier: MIT
#include "ledgerly/CommandLine.h"
#include "ledgerly/LedgerlyFolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Runs the built programs as child processes and checks their exit codes, output and stored
// settings; the folder argument of one program is also tested by calling its parser directly. The
// table-driven tests pair a _data method, which fills the rows, with a method of the same name
// that runs once per row. The children get a temporary HOME, and where settings matter a temporary
// XDG_CONFIG_HOME as well.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

// The built programs, run as a user runs them from a shell.
class CommandLineTest : public QObject
{
    Q_OBJECT
private slots:
    // Each row holds a program, its arguments, the expected exit code and what stdout and stderr
    // must show. An empty output means that stdout must be empty, an empty error that no usage
    // hint may appear. Help and version go with exit code 0, a usage error with 2.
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
        // The usage line repeats the path the program was started with, hence m here, while the
        // error rows expect the bare program name.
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
        // The option has to be honoured even when a folder comes before it.
        QTest::newRow("ledgerly --version after a folder")
            << l << QStringList{"/somewhere", "--version"} << 0 << "Tallyport " + version + "\n"
            << QString();
        QTest::newRow("markbench unknown option")
            << m << QStringList{"page.html", "--bogus"} << 2 << QString()
            << "markbench: Unknown option 'bogus'.";
        QTest::newRow("frame unknown option")
            << f << QStringList{"-x"} << 2 << QString() << "frame: Unknown option 'x'.";
        // A longer name that begins with a known option must not pass for that option.
        QTest::newRow("ledgerly unknown option") << l << QStringList{"--help-me"} << 2 << QString()
                                                 << "ledgerly: Unknown option 'help-me'.";
        QTest::newRow("frame takes no file") << f << QStringList{"page.html"} << 2 << QString()
                                             << "frame: Unexpected argument 'page.html'.";
        QTest::newRow("ledgerly takes one folder")
            << l << QStringList{"one", "two"} << 2 << QString()
            << "ledgerly: Unexpected argument 'two'.";
        // The sample writer answers too, and writes nothing when it does.
        const QString s = QStringLiteral(INKHOLD_LEDGERLY_SAMPLE);
        QTest::newRow("ledgerly-sample --help")
            << s << QStringList{"--help"} << 0 << "Usage: " + s + " [options]\n"
            << QString();
        QTest::newRow("ledgerly-sample --version")
            << s << QStringList{"--version"} << 0 << "ledgerly-sample " + version + "\n"
            << QString();
        QTest::newRow("ledgerly-sample unknown option")
            << s << QStringList{"--force"} << 2 << QString()
            << "ledgerly-sample: Unknown option 'force'.";
        QTest::newRow("ledgerly-sample takes no folder")
            << s << QStringList{"/tmp"} << 2 << QString()
            << "ledgerly-sample: Unexpected argument '/tmp'.";
        // Qt's own options are no usage error, and need no display to be told apart.
        QTest::newRow("markbench unknown option among Qt's")
            << m << QStringList{"-platform", "offscreen", "-style", "Fusion", "-reverse", "-x"} << 2
            << QString() << "markbench: Unknown option 'x'.";
    }
    void answersAndExitsWithoutAWindow()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, output);
        QFETCH(QString, error);
        QProcess process;
        // No display at all: what the command line says comes before one is needed.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // QT_QPA_PLATFORM goes as well, since a value such as offscreen would let a program start
        // without a display and hide the difference.
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(name);
        QTemporaryDir home;
        environment.insert("HOME", home.path());
        process.setProcessEnvironment(environment);
        process.start(program, arguments);
        // A program that showed its window would still be running.
        QVERIFY2(process.waitForFinished(20000), "still running");
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), exitCode);
        const QString out = QString::fromLocal8Bit(process.readAllStandardOutput());
        // Split into lines so that the expected message must match a whole line, while other lines
        // may stand beside it.
        const QStringList errors =
            QString::fromLocal8Bit(process.readAllStandardError()).split(u'\n');
        // Only the beginning of stdout is compared, because the list of options follows the usage
        // line.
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
        // QStringList::contains compares whole arguments, so the --help-me row does not count as a
        // request for help.
        if (arguments.contains("--help") || arguments.contains("-h")) {
            QVERIFY(out.contains("-h, --help"));
            QVERIFY(out.contains("-v, --version"));
        }
        QCOMPARE(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList());
    }

    // With Qt's own options and no others, each program starts and keeps
    // running as it does without them.
    void qtOptionsStillWork_data()
    {
        QTest::addColumn<QString>("program");
        QTest::newRow("markbench") << QStringLiteral(INKHOLD_MARKBENCH);
        QTest::newRow("frame") << QStringLiteral(INKHOLD_FRAME);
        QTest::newRow("ledgerly") << QStringLiteral(INKHOLD_LEDGERLY);
    }
    void qtOptionsStillWork()
    {
        QFETCH(QString, program);
        QTemporaryDir home;
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(name);
        environment.insert("HOME", home.path());
        environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
        process.setProcessEnvironment(environment);
        // The offscreen platform takes the place of the display removed above, so the windows open
        // unseen.
        process.start(program, {"-platform", "offscreen", "-style", "Fusion", "-reverse",
                                "-qwindowgeometry", "300x200+10+10", "--platformtheme", "none"});
        QVERIFY(process.waitForStarted());
        // Here a timeout is the good outcome: a program still running after three seconds has
        // accepted the options. If it has ended, its stderr becomes the failure message.
        const bool ended = process.waitForFinished(3000);
        const QByteArray error = process.readAllStandardError();
        process.kill();
        process.waitForFinished();
        QVERIFY2(!ended, error.constData());
    }

    // Passes one relative and one absolute name while the stored working folder differs from the
    // starting one. Were the relative name resolved against the stored folder, first.html would be
    // sought in work, where there is none, and the final comparison would fail.
    void markbenchOpensTheFilesItIsGiven()
    {
        QTemporaryDir sandbox;
        const QDir root(sandbox.path());
        QVERIFY(root.mkpath("config") && root.mkpath("launch") && root.mkpath("work"));
        // The stored working folder is made current before the files open;
        // a relative name still means the folder the program was started in.
        writeFile(root.filePath("config/Inkhold.conf"),
                  "[Misc]\nCurDir=" + QFile::encodeName(root.filePath("work")) + "\n");
        writeFile(root.filePath("launch/first.html"), "<P>one</P>");
        const QString second = root.filePath("work/second.htm");
        writeFile(second, "<P>two</P>");

        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Points the program at the Inkhold.conf written above, which is also the file read back
        // below.
        environment.insert("XDG_CONFIG_HOME", root.filePath("config"));
        environment.insert("HOME", sandbox.path());
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(root.filePath("launch"));
        process.start(QStringLiteral(INKHOLD_MARKBENCH), {"first.html", second});
        QVERIFY(process.waitForStarted());
        // Each opened file goes to the recent list, which the store writes out.
        QSettings stored(root.filePath("config/Inkhold.conf"), QSettings::IniFormat);
        QElapsedTimer clock;
        clock.start();
        QStringList recent;
        // Polls for up to 30 seconds and stops early if the program ends. sync() picks up what the
        // other process has written, and the wait is for the second entry because it is filled
        // only when the list holds two files.
        while (clock.elapsed() < 30000 && process.state() == QProcess::Running) {
            QTest::qWait(200);
            stored.sync();
            recent = {stored.value("RecentFiles/Recent0").toString(),
                      stored.value("RecentFiles/Recent1").toString()};
            if (!recent[1].isEmpty())
                break;
        }
        process.kill();
        process.waitForFinished();
        // The latest file comes first: second.htm, opened last, is Recent0, and first.html is
        // Recent1 with its full path in the launch folder.
        QCOMPARE(recent, (QStringList{second, root.filePath("launch/first.html")}));
    }

    void ledgerlyShowsTheFolderItIsGiven_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("folder");
        // No argument gives the default folder, /data/tables/ loses its trailing slash, and
        // tables/../shop is reduced to shop below the current folder.
        QTest::newRow("none") << QStringList{"ledgerly"} << ledgerly::defaultLedgerlyFolder();
        QTest::newRow("absolute") << QStringList{"ledgerly", "/data/tables/"} << "/data/tables";
        QTest::newRow("relative") << QStringList{"ledgerly", "tables/../shop"}
                                  << QDir::current().absoluteFilePath("shop");
    }
    // Parses the arguments within this process, so no program is started. The first entry of each
    // list is the program name, as in argv.
    void ledgerlyShowsTheFolderItIsGiven()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, folder);
        const platform::CommandLine commandLine = ledgerly::parseLedgerlyCommandLine(arguments);
        QVERIFY(!commandLine.exitNow);
        QCOMPARE(ledgerly::ledgerlyFolderOf(commandLine), folder);
    }
};

// QTEST_MAIN supplies main(); the .moc file is included because the Q_OBJECT class is defined in a
// source file and not in a header.
QTEST_MAIN(CommandLineTest)
#include "CommandLineTest.moc"
