#include "tests/support/WorkbenchFixture.h"

#include "markbench/shell/CommandLine.h"
#include "markbench/shell/OpenPaths.h"
#include "tests/support/TestRegistry.h"

#include <QDir>
#include <QElapsedTimer>

#include <sys/stat.h>

using namespace markbench;

using namespace platform;

class OpenPathsTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        QVERIFY2(inkhold::test::visibleTopLevelWindows().isEmpty(), "window left open");
    }

    void eachPathOpensAsFileOpenDoes_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing") << "missing"
                                 << "Can't open file: %1";
        QTest::newRow("a folder") << "folder"
                                  << "Can't open file: %1";
#ifndef Q_OS_WIN
        // Windows keeps its named pipes apart, under \\.\pipe\, never in a folder.
        QTest::newRow("a fifo") << "fifo"
                                << "Can't open file: %1";
#endif
        QTest::newRow("65001 bytes") << "big"
                                     << "The file is too large to open.";
        QTest::newRow("65000 bytes") << "exact" << QString();
    }
    void eachPathOpensAsFileOpenDoes()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        WorkbenchFixture f;
        frmMain &main = f.start();
        const QString first = f.sandbox.writeFile("first.html", "<P>one</P>");
        const QString last = f.sandbox.writeFile("last.htm", "<P>two</P>");
        const QString middle = f.sandbox.path(kind);
        if (kind == "folder")
            QVERIFY(QDir(f.sandbox.dir.path()).mkdir(kind));
#ifndef Q_OS_WIN
        if (kind == "fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(middle).constData(), 0600), 0);
#endif
        if (kind == "big" || kind == "exact")
            f.sandbox.writeFile(kind, QByteArray(kind == "big" ? 65001 : 65000, 'x'));

        QElapsedTimer clock;
        clock.start();
        openDocumentPaths(main, {first, middle, last});
        QVERIFY2(clock.elapsed() < 5000, "opening blocked");

        const bool opens = message.isEmpty();
        QCOMPARE(f.sandbox.dialogs.boxes.size(), opens ? 0 : 1);
        if (!opens) {
            QCOMPARE(f.sandbox.dialogs.boxes[0].text,
                     message.contains("%1") ? message.arg(middle) : message);
            QCOMPARE(f.sandbox.dialogs.boxes[0].title, QString("Markwright Studio"));
            QVERIFY(f.sandbox.dialogs.boxes[0].icon == MsgIcon::None);
        }
        QStringList titles;
        for (frmDoc *doc : main.liveDocuments())
            titles << doc->windowTitle();
        QStringList expected{first.toUpper()};
        if (opens)
            expected << middle.toUpper();
        expected << last.toUpper();
        QCOMPARE(titles, expected);
        QCOMPARE(f.doc(0)->text(), QString("<P>one</P>"));
        QCOMPARE(main.activeDocument()->text(), QString("<P>two</P>"));
        // The recent list is File > Open's: newest first.
        QCOMPARE(f.settings->read("RecentFiles", "Recent0"), last);
        QCOMPARE(f.settings->read("RecentFiles", "Recent1"), opens ? middle : first);
        main.close();
    }

    void commandLineFilesBecomeAbsolutePaths_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("files"); // relative to the current folder
        QTest::newRow("none") << QStringList{"markbench"} << QStringList{};
        QTest::newRow("relative and absolute")
            << QStringList{"markbench", "page.html", "sub/../other.htm", "/abs/x.html"}
            << QStringList{"page.html", "other.htm", "/abs/x.html"};
        QTest::newRow("a name starting with a dash after --")
            << QStringList{"markbench", "--", "-dash.html"} << QStringList{"-dash.html"};
    }
    void commandLineFilesBecomeAbsolutePaths()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, files);
        const CommandLine commandLine = parseMarkbenchCommandLine(arguments);
        QVERIFY(!commandLine.exitNow);
        QStringList expected;
        for (const QString &file : files)
            expected << QDir::current().absoluteFilePath(file);
        QCOMPARE(commandLine.positional, expected);
    }
};

INKHOLD_TEST(OpenPathsTest)
#include "OpenPathsTest.moc"
