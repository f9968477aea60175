// SPDX-License-Identifier: MIT
#include "FrameFixture.h"
#include "tests/support/FileFaults.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

using namespace frame;
using platform::MsgButtons;
using platform::MsgIcon;

namespace {

// Takes both layout windows through "make frame" and checks the file written, the message shown
// and what is kept afterwards. A test chooses sources through the frame menus, which fill the
// launcher's record, and makeFrame then answers the prompt for the page name. Success reports
// "frame complete" and hides the window; a missing source or a failed write reports an error and
// leaves it open. The literals here are whole files, compared byte for byte.
const QByteArray kColumnsPage =
    "<HTML>\r\n"
    "<FRAMESET cols=\"70%,30%\">\r\n"
    "<frame name=\"frame1\" src=\"menu.htm\"marginheight=3 marginwidth=3 scrolling=no  > \r\n"
    "<frame name=\"frame2\" src=\"main.htm\"marginheight=3 marginwidth=3 scrolling=no  > \r\n"
    "</FRAMESET>\r\n"
    "</FRAME>\r\n"
    "<NOFRAMES>\r\n"
    "<CENTER>Sorry, you need a frame capable browser to view this page </CENTER>\r\n"
    "</NOFRAMES>\r\n"
    "</HTML>\r\n";

// Not the columns page with one word changed: the frame lines have no space after the bracket, and
// the apology is spaced and punctuated differently.
const QByteArray kRowsPage =
    "<HTML>\r\n"
    "<FRAMESET rows=\"70%,30%\">\r\n"
    "<frame name=\"frame1\" src=\"menu.htm\"marginheight=3 marginwidth=3 scrolling=no  >\r\n"
    "<frame name=\"frame2\" src=\"main.htm\"marginheight=3 marginwidth=3 scrolling=no  >\r\n"
    "</FRAMESET>\r\n"
    "</FRAME>\r\n"
    "<NOFRAMES>\r\n"
    "<CENTER> Sorry, you need a frame capable browser to view this page. </CENTER>\r\n"
    "</NOFRAMES>\r\n"
    "</HTML>\r\n";

// Returns the common base class, so one test body can drive either window.
LayoutWindow *openLayout(FrameFixture &program, bool columns)
{
    return columns ? static_cast<LayoutWindow *>(program.openColumns())
                   : static_cast<LayoutWindow *>(program.openRows());
}

// Expects this box to be the sole one since the fixture was made, so it has to be called before a
// further action shows another. A failed comparison leaves just this helper; the test is marked as
// failed but its body goes on.
void expectBox(const platform::ScriptedDialogs &dialogs, const QString &text, const QString &title,
               MsgIcon icon)
{
    QCOMPARE(dialogs.boxes.size(), 1);
    QCOMPARE(dialogs.boxes[0].text, text);
    QCOMPARE(dialogs.boxes[0].title, title);
    QCOMPARE(dialogs.boxes[0].icon, icon);
    QCOMPARE(dialogs.boxes[0].buttons, MsgButtons::Ok);
}

} // namespace

class MakeFrameTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { QCOMPARE(inkhold::test::visibleTopLevelWindows(), QStringList()); }

    // Split 70, NoScroll, NoResize off; the page comes from the record, not
    // from what was typed into the preview box.
    void writesTheTenLines_data()
    {
        QTest::addColumn<bool>("columns");
        QTest::newRow("columns") << true;
        QTest::newRow("rows") << false;
    }

    void writesTheTenLines()
    {
        QFETCH(bool, columns);
        FrameFixture program;
        LayoutWindow *window = openLayout(program, columns);
        program.chooseSource(window, "frame1menu", "menu.htm");
        program.chooseSource(window, "frame2menu", "main.htm");
        // The bar has a different name in each window, so it is looked up by type.
        window->findChild<QScrollBar *>()->setValue(70);
        QTest::mouseClick(FrameFixture::control<QRadioButton>(window, "Option2"), Qt::LeftButton);
        QTest::mouseClick(FrameFixture::control<QCheckBox>(window, "Check1"), Qt::LeftButton);
        // Text1 is a QPlainTextEdit in one window and a QLineEdit in the other; QWidget fits both.
        auto *preview = FrameFixture::control<QWidget>(window, "Text1");
        preview->setFocus();
        QTest::keyClicks(preview, "typed.htm");
        // A copy, not a reference, since the record is compared with its earlier state after the
        // page is made.
        const FrameSettings before = program.launcher.frameSettings();

        const QString page = program.sandbox.path("page.htm");
        program.makeFrame(window, page);
        // Two prompts for the sources and one for the page, so the page's own is at index 2.
        QCOMPARE(program.sandbox.dialogs.inputs.size(), 3);
        QCOMPARE(program.sandbox.dialogs.inputs[2].prompt, QString("file name"));
        QCOMPARE(program.sandbox.dialogs.inputs[2].title, QString("include html extension"));
        QCOMPARE(inkhold::test::TestSandbox::readFile(page), columns ? kColumnsPage : kRowsPage);
        expectBox(program.sandbox.dialogs, "frame complete", "status", MsgIcon::Information);
        // Making the page hides the layout window just as its quit entry does, and the launcher
        // stays.
        QVERIFY(!window->isVisible());
        QVERIFY(program.launcher.isVisible());

        // The record is as it was, so the same page can be written again.
        const FrameSettings &after = program.launcher.frameSettings();
        QCOMPARE(after.share1, before.share1);
        QCOMPARE(after.source2, before.source2);
        QCOMPARE(after.resize, before.resize);
        const QString again = program.sandbox.path("again.htm");
        // The window is hidden by now, and its menu entry still works from the same record.
        program.makeFrame(window, again);
        QCOMPARE(inkhold::test::TestSandbox::readFile(again), columns ? kColumnsPage : kRowsPage);
    }

    // Before a source is given, or after its prompt was cancelled, no prompt
    // for the page appears and nothing is written.
    void refusesWithoutBothSources_data()
    {
        QTest::addColumn<bool>("columns");
        QTest::addColumn<QStringList>("sources"); // frame1, frame2 answers; absent: not chosen
        // Three cases for each layout, six rows in all. An empty answer stands for a cancelled
        // prompt, while a shorter list means that the menu was not used.
        for (bool columns : {true, false}) {
            const char *layout = columns ? "columns" : "rows";
            QTest::addRow("%s, neither menu used", layout) << columns << QStringList{};
            QTest::addRow("%s, only frame1", layout) << columns << QStringList{"menu.htm"};
            QTest::addRow("%s, frame2 cancelled", layout) << columns << QStringList{"menu.htm", ""};
        }
    }

    void refusesWithoutBothSources()
    {
        QFETCH(bool, columns);
        QFETCH(QStringList, sources);
        FrameFixture program;
        LayoutWindow *window = openLayout(program, columns);
        if (sources.size() > 0)
            program.chooseSource(window, "frame1menu", sources[0]);
        if (sources.size() > 1)
            program.chooseSource(window, "frame2menu", sources[1]);
        program.makeFrame(window, program.sandbox.path("page.htm"));

        expectBox(program.sandbox.dialogs, "frame source file name missing", "error",
                  MsgIcon::Exclamation);
        // As many prompts as sources were asked for, so the check for the sources comes before the
        // question for a page name.
        QCOMPARE(program.sandbox.dialogs.inputs.size(), sources.size());
        // AllEntries covers folders as well as files; the sandbox must be as empty as it was at
        // the start.
        QCOMPARE(
            QDir(program.sandbox.dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
            QStringList());
        QVERIFY(window->isVisible());
        window->close();
    }

    // A source chosen in the columns window serves the rows window's page.
    void rowsWindowUsesSourcesChosenInTheColumnsWindow()
    {
        FrameFixture program;
        Form1 *columns = program.openColumns();
        program.chooseSource(columns, "frame1menu", "menu.htm");
        program.chooseSource(columns, "frame2menu", "main.htm");
        FrameFixture::choose(columns, "quitmenu");
        Form2 *rows = program.openRows();
        // The preview shows its default although the source is set, so the page below can get its
        // names from the record alone.
        QCOMPARE(FrameFixture::control<QLineEdit>(rows, "Text1")->text(), QString("frame1"));
        const QString page = program.sandbox.path("rows.htm");
        program.makeFrame(rows, page);
        const QByteArray written = inkhold::test::TestSandbox::readFile(page);
        // The first showing of the rows window has set the even split, automatic scrolling and
        // "noresize", which the page shows together with the sources chosen earlier.
        QVERIFY(written.contains("<FRAMESET rows=\"50%,50%\">\r\n"));
        QVERIFY(written.contains("src=\"menu.htm\"marginheight=3 marginwidth=3 scrolling=auto "
                                 "noresize >\r\n"));
        QVERIFY(written.contains("src=\"main.htm\""));
    }

    void reportsAPageThatCannotBeWritten_data()
    {
        QTest::addColumn<bool>("columns");
        QTest::addColumn<QString>("answer"); // in the sandbox unless absolute
        // A cancelled prompt gives an empty name, which is reported like any other name that
        // cannot be written.
        QTest::newRow("columns, prompt cancelled") << true << "";
        QTest::newRow("rows, prompt cancelled") << false << "";
        QTest::newRow("columns, folder that does not exist") << true << "missing/page.htm";
        QTest::newRow("rows, a folder") << false << "folder";
        QTest::newRow("columns, read-only page") << true << "readonly.htm";
#ifdef Q_OS_LINUX
        QTest::newRow("columns, write error") << true << "/dev/full";
#endif
    }

    void reportsAPageThatCannotBeWritten()
    {
        QFETCH(bool, columns);
        QFETCH(QString, answer);
        FrameFixture program;
        QDir(program.sandbox.dir.path()).mkdir("folder");
        // Made for every row, so the last checks can show that a failure elsewhere leaves this
        // page alone too.
        const QString readOnlyPage = program.sandbox.writeFile("readonly.htm", "old page");
        inkhold::test::ReadOnlyFile readOnly(readOnlyPage);
        // Just the read-only row depends on the protection, so the other rows still run where it
        // cannot be set.
        if (answer == "readonly.htm" && !readOnly.active())
            QSKIP("this file system cannot make a file read-only");
        LayoutWindow *window = openLayout(program, columns);
        program.chooseSource(window, "frame1menu", "menu.htm");
        program.chooseSource(window, "frame2menu", "main.htm");
        // An empty answer must stay empty: joined to the sandbox path it would no longer stand for
        // a cancelled prompt.
        program.makeFrame(window, answer.isEmpty() || answer.startsWith('/')
                                      ? answer
                                      : program.sandbox.path(answer));

        expectBox(program.sandbox.dialogs, "illegal file name or path", "error",
                  MsgIcon::Exclamation);
        QCOMPARE(program.sandbox.dialogs.inputs.size(), 3);
        // The window stays open after a failure, so the user can try another name at once.
        QVERIFY(window->isVisible());
        QVERIFY(!QFileInfo::exists(program.sandbox.path("missing")));
        QCOMPARE(inkhold::test::TestSandbox::readFile(readOnlyPage), QByteArray("old page"));
        // What the user chose is kept: the next attempt writes the same page.
        QCOMPARE(program.launcher.frameSettings().source1, QString("menu.htm"));
        window->close();
    }

    // No question before an existing page is replaced, and no extension is
    // added to the name as typed, which is taken from the current folder.
    void writesTheNameAsTypedOverAnyFile()
    {
        FrameFixture program;
        // The current folder belongs to the whole process, so it is remembered here and put back
        // below.
        const QString old = QDir::currentPath();
        QVERIFY(QDir::setCurrent(program.sandbox.dir.path()));
        // Longer than the page that replaces it, so a leftover tail would make the endsWith check
        // fail.
        program.sandbox.writeFile("index", QByteArray(2000, 'x'));
        Form1 *columns = program.openColumns();
        program.chooseSource(columns, "frame1menu", "menu.htm");
        program.chooseSource(columns, "frame2menu", "main.htm");
        program.makeFrame(columns, "index");
        // Restored before the checks, because a failed one returns at once and later tests would
        // run in a folder that is gone.
        QDir::setCurrent(old);

        const QByteArray written =
            inkhold::test::TestSandbox::readFile(program.sandbox.path("index"));
        QVERIFY(written.startsWith("<HTML>\r\n<FRAMESET cols=\"50%,50%\">\r\n"));
        QVERIFY(written.endsWith("</NOFRAMES>\r\n</HTML>\r\n"));
        // One file with the bare name: neither an "index.htm" nor a backup or temporary file
        // remains beside it.
        QCOMPARE(QDir(program.sandbox.dir.path()).entryList(QDir::Files), QStringList{"index"});
        expectBox(program.sandbox.dialogs, "frame complete", "status", MsgIcon::Information);
    }
};

QTEST_MAIN(MakeFrameTest)
#include "MakeFrameTest.moc"
