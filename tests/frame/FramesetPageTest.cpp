// SPDX-License-Identifier: MIT
#include "frame/FramesetPage.h"
#include "frame/PageFile.h"
#include "tests/support/TestSandbox.h"

#include <QDir>
#include <QTest>

#ifdef Q_OS_LINUX
#include <csignal>
#ifdef Q_OS_LINUX
#include <sys/resource.h>
#endif
#endif

using namespace frame;
using inkhold::test::TestSandbox;

namespace {

// Checks the ten lines of a frameset page and the bytes of the file they end up in.
// framesetPageLines turns a settings record and a layout into lines, and the first two tests
// compare its result with literal text. writePageFile turns lines into a file and is tested with
// short hand-made lists, so neither half depends on the other here. Each file test makes its own
// sandbox folder.
FrameSettings settingsOf(int share1, const QString &source1, const QString &source2,
                         const QString &scrolling, const QString &resize)
{
    FrameSettings settings;
    settings.share1 = share1;
    // The second share is derived, so the two add up to 100: 70 leaves 30, and 15 leaves 85.
    settings.share2 = 100 - share1;
    settings.source1 = source1;
    settings.source2 = source2;
    settings.scrolling = scrolling;
    settings.resize = resize;
    return settings;
}

} // namespace

class FramesetPageTest : public QObject
{
    Q_OBJECT
private slots:
    void frameLines_data()
    {
        QTest::addColumn<FrameLayout>("layout");
        QTest::addColumn<int>("share1");
        QTest::addColumn<QString>("scrolling");
        QTest::addColumn<QString>("resize");
        QTest::addColumn<QString>("line2");
        QTest::addColumn<QString>("line3");
        QTest::addColumn<QString>("line4");

        // The expected lines are exact to the space. A columns line has one space after its
        // closing bracket, and the empty resize word leaves both spaces around it, hence
        // "scrolling=no  > ".
        QTest::newRow("columns, worked example")
            << FrameLayout::Columns << 70 << "no"
            << ""
            << R"(<FRAMESET cols="70%,30%">)"
            << R"(<frame name="frame1" src="menu.htm"marginheight=3 marginwidth=3 scrolling=no  > )"
            << R"(<frame name="frame2" src="main.htm"marginheight=3 marginwidth=3 scrolling=no  > )";
        QTest::newRow("columns, lowest split, noresize")
            << FrameLayout::Columns << 15 << "auto"
            << "noresize"
            << R"(<FRAMESET cols="15%,85%">)"
            << R"(<frame name="frame1" src="menu.htm"marginheight=3 marginwidth=3 scrolling=auto noresize > )"
            << R"(<frame name="frame2" src="main.htm"marginheight=3 marginwidth=3 scrolling=auto noresize > )";
        // The rows lines end right at the bracket, without the trailing space of the columns
        // lines.
        QTest::newRow("rows, highest split, noresize")
            << FrameLayout::Rows << 85 << "auto"
            << "noresize"
            << R"(<FRAMESET rows="85%,15%">)"
            << R"(<frame name="frame1" src="menu.htm"marginheight=3 marginwidth=3 scrolling=auto noresize >)"
            << R"(<frame name="frame2" src="main.htm"marginheight=3 marginwidth=3 scrolling=auto noresize >)";
        QTest::newRow("rows, resize empty")
            << FrameLayout::Rows << 70 << "no"
            << ""
            << R"(<FRAMESET rows="70%,30%">)"
            << R"(<frame name="frame1" src="menu.htm"marginheight=3 marginwidth=3 scrolling=no  >)"
            << R"(<frame name="frame2" src="main.htm"marginheight=3 marginwidth=3 scrolling=no  >)";
    }

    void frameLines()
    {
        QFETCH(FrameLayout, layout);
        QFETCH(int, share1);
        QFETCH(QString, scrolling);
        QFETCH(QString, resize);
        const QStringList lines = framesetPageLines(
            settingsOf(share1, "menu.htm", "main.htm", scrolling, resize), layout);
        // A failed QCOMPARE leaves the function, so the indexing below stays inside the list.
        QCOMPARE(lines.size(), 10);
        QTEST(lines[1], "line2");
        QTEST(lines[2], "line3");
        QTEST(lines[3], "line4");
    }

    // The fixed lines, the stray "</FRAME>" and the two apology texts included.
    void wholePages_data()
    {
        QTest::addColumn<FrameLayout>("layout");
        QTest::addColumn<QStringList>("page");
        // The part both layouts share; each row below appends its own ending. The space and the
        // slash in the file names are expected to come through unchanged.
        const QString frame1 =
            R"(<frame name="frame1" src="a b.htm"marginheight=3 marginwidth=3 scrolling=auto noresize)";
        const QString frame2 =
            R"(<frame name="frame2" src="sub/b.htm"marginheight=3 marginwidth=3 scrolling=auto noresize)";
        QTest::newRow("columns") << FrameLayout::Columns
                                 << QStringList{"<HTML>",
                                                R"(<FRAMESET cols="50%,50%">)",
                                                frame1 + " > ",
                                                frame2 + " > ",
                                                "</FRAMESET>",
                                                "</FRAME>",
                                                "<NOFRAMES>",
                                                "<CENTER>Sorry, you need a frame capable browser "
                                                "to view this page </CENTER>",
                                                "</NOFRAMES>",
                                                "</HTML>"};
        // Besides "rows" and the line endings, the apology differs: this one has a space before
        // "Sorry" and a full stop after "page".
        QTest::newRow("rows") << FrameLayout::Rows
                              << QStringList{"<HTML>",
                                             R"(<FRAMESET rows="50%,50%">)",
                                             frame1 + " >",
                                             frame2 + " >",
                                             "</FRAMESET>",
                                             "</FRAME>",
                                             "<NOFRAMES>",
                                             "<CENTER> Sorry, you need a frame capable browser "
                                             "to view this page. </CENTER>",
                                             "</NOFRAMES>",
                                             "</HTML>"};
    }

    void wholePages()
    {
        QFETCH(FrameLayout, layout);
        QTEST(framesetPageLines(settingsOf(50, "a b.htm", "sub/b.htm", "auto", "noresize"), layout),
              "page");
    }

    void pageFileEndsEveryLineWithCrLfInTheSystemCodePage()
    {
        TestSandbox sandbox;
        // The old content is longer than the new page, so the exact comparison below also shows
        // that nothing of it is left at the end.
        const QString path = sandbox.writeFile("page.htm", QByteArray(500, 'x'));
        // The empty last string still counts as a line and gives a bare CR LF, which is why the
        // expected bytes end in two of them.
        QVERIFY(
            !writePageFile(path, {"<HTML>", QString::fromUtf8("src=\"menü.htm\""), ""}).failed());
#ifdef Q_OS_WIN
        // Windows-1252, the system code page of a Western Windows (and of Wine).
        const QByteArray u = "\xFC";
#else
        // Elsewhere the letter is expected as its two UTF-8 bytes.
        const QByteArray u = "\xC3\xBC";
#endif
        QCOMPARE(TestSandbox::readFile(path), "<HTML>\r\nsrc=\"men" + u + ".htm\"\r\n\r\n");
    }

    void pageFileFailures_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("no name") << "";
        QTest::newRow("folder that does not exist") << "missing/page.htm";
        QTest::newRow("a folder") << "folder";
#ifdef Q_OS_LINUX
        // /dev/full can be opened, but writing to it fails for lack of space, so this row covers
        // an error that comes after a successful open.
        QTest::newRow("write error") << "/dev/full";
#endif
    }

    void pageFileFailures()
    {
        QFETCH(QString, name);
        TestSandbox sandbox;
        // Gives the "a folder" row an existing directory to collide with.
        QDir(sandbox.dir.path()).mkdir("folder");
        // An empty name and an absolute one are passed as they are; "missing/page.htm" is placed
        // below the sandbox.
        const QString path = name.startsWith('/') || name.isEmpty() ? name : sandbox.path(name);
        const platform::Result written = writePageFile(path, {"<HTML>", "</HTML>"});
        QVERIFY(written.failed());
        // A failure has to carry a text as well as the flag.
        QVERIFY(!written.text().isEmpty());
        // Checked for every row: the attempt neither replaces an existing folder nor creates the
        // missing one.
        QVERIFY(QFileInfo(sandbox.path("folder")).isDir());
        QVERIFY(!QFileInfo::exists(sandbox.path("missing")));
    }

#ifdef Q_OS_LINUX
    // The page is written in place: a write that fails partway keeps the lines
    // before it, where a write through a temporary file would leave nothing.
    void failedWriteKeepsWhatWasWritten()
    {
        TestSandbox sandbox;
        // At 24 bytes this is longer than the 12 allowed below, so leftovers of the old page would
        // show in the final comparison.
        const QString path = sandbox.writeFile("page.htm", "an older and longer page");
        rlimit old{};
        QVERIFY(getrlimit(RLIMIT_FSIZE, &old) == 0);
        // Writing past the limit raises SIGXFSZ, which ends the process by default. With the
        // signal ignored the write returns an error instead, and that error is what the test is
        // about.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        // The hard limit is kept and just the soft one lowered, because an ordinary process may
        // raise its soft limit again up to the hard one.
        rlimit small = old;
        small.rlim_cur = 12;
        QVERIFY(setrlimit(RLIMIT_FSIZE, &small) == 0);
        const platform::Result written = writePageFile(path, {"<HTML>", "<FRAMESET>", "</HTML>"});
        // Limit and handler go back before the first check. A failed check returns at once and
        // would otherwise leave the limit on for the rest of the process.
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);

        QVERIFY(written.failed());
        QVERIFY(!written.text().isEmpty());
        // Twelve bytes: "<HTML>" with CR LF takes eight, and four of the next line still fit.
        QCOMPARE(TestSandbox::readFile(path), QByteArray("<HTML>\r\n<FRA"));
    }
#endif
};

QTEST_MAIN(FramesetPageTest)
#include "FramesetPageTest.moc"
