// SPDX-License-Identifier: MIT
#include "tests/support/WorkbenchFixture.h"

#include "markbench/shell/CommandLine.h"
#include "markbench/shell/OpenPaths.h"
#include "markbench/shell/RecentFiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <ctime>

#include <sys/stat.h>

using namespace markbench;

using namespace platform;

class OpenPathsTest : public QObject
{
    Q_OBJECT

    // Processor time per file, in milliseconds.
    struct Cost
    {
        double open;
        double exit;
    };

    // count small pages, each of its own text, in the fixture's folder.
    static QStringList writePages(WorkbenchFixture &f, int count)
    {
        QStringList paths;
        for (int i = 0; i < count; ++i)
            paths << f.sandbox.writeFile(QString("page%1.html").arg(i),
                                         "<P>" + QByteArray::number(i) + "</P>");
        return paths;
    }

    static double cpuMilliseconds() { return double(std::clock()) * 1000 / CLOCKS_PER_SEC; }

    // Opens count small files as the command line does, until no event is
    // pending, then ends the program with File > Exit.
    static Cost commandLineCost(int count)
    {
        WorkbenchFixture f;
        frmMain &main = f.start();
        const QStringList paths = writePages(f, count);
        const double start = cpuMilliseconds();
        openCommandLineFiles(main, paths, {});
        QCoreApplication::processEvents();
        const double opened = cpuMilliseconds();
        [&] {
            QCOMPARE(main.liveDocuments().size(), count);
            QCOMPARE(main.activeDocument(), main.documentWindow(count - 1));
        }();
        WorkbenchFixture::item(main.activeDocument(), "mnuExit")->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const double ended = cpuMilliseconds();
        [&] {
            QVERIFY(!main.isVisible());
            QVERIFY(!main.documentWindow(0) && !main.documentWindow(count - 1));
        }();
        return {(opened - start) / count, (ended - opened) / count};
    }

private slots:
    void cleanup()
    {
        QVERIFY2(inkhold::test::visibleTopLevelWindows().isEmpty(), "window left open");
    }

    // Dropped or named on the command line, a file not opened alone gives
    // File > Open's own message.
    void eachPathOpensAsFileOpenDoes_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("commandLine");
        const QList<QPair<const char *, QString>> kinds{
            {"missing", "Can't open file: %1"},
            {"folder", "Can't open file: %1"},
#ifndef Q_OS_WIN
            // Windows keeps its named pipes apart, under \\.\pipe\, never in a folder.
            {"fifo", "Can't open file: %1"},
#endif
            {"big", "The file is too large to open."},
            {"exact", QString()},
        };
        for (const bool commandLine : {false, true}) {
            for (const auto &[kind, message] : kinds)
                QTest::addRow("%s%s", kind, commandLine ? ", command line" : "")
                    << kind << message << commandLine;
        }
    }
    void eachPathOpensAsFileOpenDoes()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QFETCH(bool, commandLine);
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
        if (commandLine)
            openCommandLineFiles(main, {first, middle, last}, {});
        else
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

    // The cost of a file does not grow with the count. Five hundred small
    // files took eleven seconds when each new window refreshed every
    // window's recent menu and each file rewrote the settings: now the menus
    // hear of the list once, when it has changed, whatever the count.
    void manyFilesOpenQuickly()
    {
        const int count = 500;
        WorkbenchFixture f;
        frmMain &main = f.start();
        const QStringList paths = writePages(f, count);
        QSignalSpy menuUpdates(&main.recentFiles(), &RecentFiles::entryShown);
        QElapsedTimer clock;
        clock.start();
        openDocumentPaths(main, paths);
        qInfo("%d files opened in %lld ms", count, clock.elapsed());
        QCOMPARE(menuUpdates.count(), 4);
        QVERIFY(f.sandbox.dialogs.boxes.isEmpty());
        const QList<frmDoc *> live = main.liveDocuments();
        QCOMPARE(live.size(), count);
        QCOMPARE(live.last()->text(), QString("<P>%1</P>").arg(count - 1));
        QCOMPARE(main.activeDocument(), live.last());
        // Shown together at the end, they are as if shown one by one: each
        // enabled, none kept on top, cascaded, the keyboard in the last one.
        for (frmDoc *doc : live) {
            QVERIFY(doc->isVisible());
            QVERIFY(doc->isEnabled());
            QVERIFY(!(doc->windowFlags() & Qt::WindowStaysOnTopHint));
        }
        QVERIFY(live[1]->pos().x() > live[0]->pos().x());
        QCOMPARE(live[1]->pos().x() - live[0]->pos().x(), live[1]->pos().y() - live[0]->pos().y());
        QCOMPARE(QApplication::focusWidget(), live.last()->Text1);
        // Every window's File menu shows the list as it ends.
        for (frmDoc *doc : {live.first(), live.last()}) {
            QAction *newest = WorkbenchFixture::item(doc, "mnurecent(0)");
            QVERIFY(newest->isVisible());
            QCOMPARE(newest->data().toString(), paths.last());
        }
        QStringList recent;
        for (int i = 0; i < 4; ++i)
            recent << f.settings->read("RecentFiles", QString("Recent%1").arg(i));
        QCOMPARE(recent, (QStringList{paths[count - 1], paths[count - 2], paths[count - 3],
                                      paths[count - 4]}));
        main.close();
    }

    // Opening many files named on the command line, until the program is
    // idle, costs about the same per file whatever their count. Menu keys of
    // every window once made each window search those of all the others
    // (4 000 files took six times as long as 1 000). Processor time per file,
    // at 500 files and at eight times as many; a square law would show as
    // eight times the cost. File > Exit still grows faster than the count
    // (the area goes through all its windows at each close), far from that.
    void commandLineFilesCostTheSamePerFile()
    {
        const Cost small = commandLineCost(500);
        if (QTest::currentTestFailed())
            return;
        const Cost large = commandLineCost(4000);
        if (QTest::currentTestFailed())
            return;
        qInfo("per file, 500 / 4000 files: open %.2f / %.2f ms, exit %.2f / %.2f ms", small.open,
              large.open, small.exit, large.exit);
        // A square law gives 8 times the cost per file. What still grows a little
        // is inside Qt's MDI area, which walks every window at each add and
        // close (1.2 to 1.4 times for opening, 2.2 for Exit here); under Wine
        // the cost of a window grows by itself as well (1.8 times for opening).
#ifdef Q_OS_WIN
        constexpr double kOpenGrowth = 2.5;
#else
        constexpr double kOpenGrowth = 2;
#endif
        QVERIFY2(large.open < kOpenGrowth * small.open, "opening grows faster than the count");
        QVERIFY2(large.exit < 4 * small.exit, "File > Exit grows with the square of the count");
    }

    // The command line's files give one box however many are refused,
    // listing them; the others open all the same.
    void refusalsAreGatheredInOneBox()
    {
        WorkbenchFixture f;
        frmMain &main = f.start();
        QStringList paths{f.sandbox.writeFile("first.html", "<P>one</P>")};
        QStringList missing;
        for (int i = 0; i < 100; ++i)
            missing << f.sandbox.path(QString("missing%1.html").arg(i));
        paths += missing;
        const QString big = f.sandbox.writeFile("big.html", QByteArray(65001, 'x'));
        paths << big << f.sandbox.writeFile("last.html", "<P>two</P>");

        openCommandLineFiles(main, paths, {});

        QCOMPARE(f.sandbox.dialogs.boxes.size(), 1);
        const auto &box = f.sandbox.dialogs.boxes[0];
        QCOMPARE(box.title, QString("Markwright Studio"));
        QVERIFY(box.icon == MsgIcon::None);
        QStringList lines{"These files were not opened:"};
        for (int i = 0; i < kMaxListedRefusals; ++i)
            lines << "Can't open file: " + missing[i];
        lines << QString("... and %1 more.").arg(101 - kMaxListedRefusals);
        QCOMPARE(box.text, lines.join("\r\n"));
        QCOMPARE(main.liveDocuments().size(), 2);
        QCOMPARE(main.activeDocument()->text(), QString("<P>two</P>"));

        // A short list names each one, the too-large file by name too.
        QCOMPARE(refusalListText({pathRefusal(OpenRefusal::CantOpen, missing[0]),
                                  pathRefusal(OpenRefusal::TooLarge, big)}),
                 "These files were not opened:\r\nCan't open file: " + missing[0] +
                     "\r\nThe file is too large to open: " + big);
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

    // file:// URLs are paths; other URLs, and names whose bytes are not
    // UTF-8 (which no path text can hold), are refused by name.
    void commandLineNamesFilesAndRefusesTheRest_data()
    {
        QTest::addColumn<QByteArrayList>("arguments");
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<QStringList>("refusals");
        const QString here = QDir::currentPath();
        QTest::newRow("file URLs")
            << QByteArrayList{"file:///tmp/a%20b.html", "file://localhost/tmp/c.htm", "d.html"}
            << QStringList{"/tmp/a b.html", "/tmp/c.htm", here + "/d.html"} << QStringList{};
        QTest::newRow("web and remote URLs")
            << QByteArrayList{"http://example.com/page.html", "one.html", "file://elsewhere/x.html",
                              "ftp://host/y.htm"}
            << QStringList{here + "/one.html"}
            << QStringList{"Only files can be opened, not http://example.com/page.html",
                           "Only files can be opened, not file://elsewhere/x.html",
                           "Only files can be opened, not ftp://host/y.htm"};
        QTest::newRow("bytes that are not UTF-8")
            << QByteArrayList{"\xFF\xFE.html", "caf\xC3\xA9.html", "/tmp/x\xE9y.htm"}
            << QStringList{here + QString::fromUtf8("/caf\xC3\xA9.html")}
            << QStringList{"File names that are not UTF-8 are not supported: \\xFF\\xFE.html",
                           "File names that are not UTF-8 are not supported: /tmp/x\\xE9y.htm"};
        QTest::newRow("a colon is not a URL")
            << QByteArrayList{"notes:draft.html"} << QStringList{here + "/notes:draft.html"}
            << QStringList{};
    }
    void commandLineNamesFilesAndRefusesTheRest()
    {
        QFETCH(QByteArrayList, arguments);
        QFETCH(QStringList, paths);
        QFETCH(QStringList, refusals);
#ifdef Q_OS_WIN
        if (QByteArrayView(QTest::currentDataTag()) == "bytes that are not UTF-8")
            QSKIP("Windows passes a command line as UTF-16 text: a name there cannot be bytes "
                  "that no text holds.");
#endif
        arguments.prepend("markbench");
        std::vector<char *> argv;
        for (QByteArray &argument : arguments)
            argv.push_back(argument.data());
        const int argc = int(argv.size());
        const CommandLine commandLine = parseMarkbenchCommandLine(rawArguments(argc, argv.data()));
        QVERIFY(!commandLine.exitNow);
        const CommandLineFiles files =
            commandLineFiles(commandLine.positional, undecodableArguments(argc, argv.data()));
        QCOMPARE(files.paths, paths);
        QStringList messages;
        for (const PathRefusal &refusal : files.refusals) {
            QCOMPARE(refusal.line, refusal.message);
            messages << refusal.message;
        }
        QCOMPARE(messages, refusals);
    }

    // Qt's own options are the application object's: what is left is the
    // program's, so an unknown option is known as one before a display is.
    void qtOptionsAreLeftToQt_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("with values")
            << QStringList{"markbench",        "-platform", "offscreen", "-style", "Fusion",
                           "-qwindowgeometry", "10x10+0+0", "-geometry", "1x1",    "page.html"}
            << QStringList{"markbench", "page.html"};
        QTest::newRow("alone, two dashes and joined")
            << QStringList{"markbench",     "-reverse", "--platform", "xcb",
                           "-style=Fusion", "--bogus",  "-display",   ":1"}
            << QStringList{"markbench", "--bogus"};
        QTest::newRow("a value missing") << QStringList{"markbench", "x.html", "-platform"}
                                         << QStringList{"markbench", "x.html", "-platform"};
        QTest::newRow("the program's own")
            << QStringList{"markbench", "--help", "-v", "--", "-dash.html"}
            << QStringList{"markbench", "--help", "-v", "--", "-dash.html"};
    }
    void qtOptionsAreLeftToQt()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, left);
        QCOMPARE(withoutQtOptions(arguments), left);
    }
};

QTEST_MAIN(OpenPathsTest)
#include "OpenPathsTest.moc"
