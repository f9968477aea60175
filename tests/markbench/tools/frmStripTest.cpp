// SPDX-License-Identifier: MIT
#include "markbench/tools/tagstripper/frmStrip.h"
#include "tests/support/WorkbenchFixture.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace markbench;

using namespace platform;

namespace {

// Opens the Tag Stripper from the main window's Tools menu and plays the user
// with the handler.
void openStripper(WorkbenchFixture &f, std::function<void(frmStrip &)> user)
{
    // The handler keeps its own copy of user, so it does not depend on the parameter of this
    // function. The type check comes first, so a different dialog fails the test before the user's
    // part runs.
    f.sandbox.dialogs.onModal([user](QDialog &dialog) {
        auto *strip = qobject_cast<frmStrip *>(&dialog);
        QVERIFY(strip);
        user(*strip);
    });
    f.mainItem("mnuStrip")->trigger();
}

} // namespace

// Runs the Tag Stripper from its menu item to the document it produces. The tests put real files
// into the sandbox, let openStripper play the user, and then look at the document slots, the
// message boxes and the source file. Checks that need the open dialog stand inside the handler;
// those on the outcome follow after openStripper returns.
class frmStripTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        QVERIFY2(inkhold::test::visibleTopLevelWindows().isEmpty(), "window left open");
    }

    void opensFreshWithStripDisabledUntilANameIsTyped()
    {
        WorkbenchFixture f;
        f.start();
        // Shows that the handler really ran. Without it, a dialog that did not open would skip the
        // checks inside and the test could still pass.
        bool seen = false;
        openStripper(f, [&](frmStrip &dialog) {
            seen = true;
            QCOMPARE(dialog.windowTitle(), QString("Tag Stripper"));
            QCOMPARE(dialog.Label1->text(),
                     QString("Tag Stripper will remove all HTML tags from a document."));
            QCOMPARE(dialog.Check1->text(), QString("Include blank lines in output file"));
            QVERIFY(!dialog.Check1->isChecked());
            QVERIFY(dialog.txtInput->text().isEmpty());
            // Asks the dialog for its own focus widget, which works even when its window is not
            // the active one.
            QCOMPARE(dialog.focusWidget(), dialog.txtInput);
            QVERIFY(!dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));
            QVERIFY(!dialog.cmdStrip->isEnabled());
            // Blanks alone do not count as a name. The letter after them enables the button, and
            // replacing the text with spaces and a tab disables it again, so the button must also
            // follow changes made by setText and not just typing.
            QTest::keyClicks(dialog.txtInput, "   ");
            QVERIFY(!dialog.cmdStrip->isEnabled());
            QTest::keyClicks(dialog.txtInput, "a");
            QVERIFY(dialog.cmdStrip->isEnabled());
            dialog.txtInput->setText(" \t ");
            QVERIFY(!dialog.cmdStrip->isEnabled());
            QTest::mouseClick(dialog.cmdCancel, Qt::LeftButton);
            QVERIFY(!dialog.isVisible());
        });
        QVERIFY(seen);
        QCOMPARE(f.main->lastSlot(), -1);
        QVERIFY(f.sandbox.dialogs.boxes.isEmpty());
    }

    void browseFillsTheFieldAndCancelKeepsIt()
    {
        WorkbenchFixture f;
        f.start();
        // The first click gets this path and the second one the cancel, which must leave the field
        // as the first click filled it.
        f.sandbox.fileDialog.queuePath("/pages/first page.html");
        f.sandbox.fileDialog.queueCancel();
        openStripper(f, [&](frmStrip &dialog) {
            QTest::mouseClick(dialog.cmdBrowse, Qt::LeftButton);
            QCOMPARE(dialog.txtInput->text(), QString("/pages/first page.html"));
            QVERIFY(dialog.cmdStrip->isEnabled());
            QTest::mouseClick(dialog.cmdBrowse, Qt::LeftButton);
            QCOMPARE(dialog.txtInput->text(), QString("/pages/first page.html"));
        });
        QCOMPARE(f.sandbox.fileDialog.shown.size(), 2);
        QVERIFY(f.sandbox.fileDialog.shown[0].mode == CommonDialog::Mode::Open);
        QCOMPARE(f.sandbox.fileDialog.shown[0].filter,
                 QString("HTML Files|*.html|HTM Files|*.htm|All Files|*.*"));
    }

    // With blank lines, each line of the file gives one line and its blanks stay. Without them,
    // lines are trimmed and those left empty are dropped, so " Title " becomes "Title".
    void stripsIntoANewChangedDocumentAndLeavesTheFile_data()
    {
        QTest::addColumn<bool>("blankLines");
        QTest::addColumn<QString>("expected");
        QTest::newRow("without blank lines") << false << "Title\r\nx\r\nw\r\n";
        QTest::newRow("with blank lines") << true << "\r\n Title \r\n\r\nx \r\n w\r\n";
    }
    void stripsIntoANewChangedDocumentAndLeavesTheFile()
    {
        QFETCH(bool, blankLines);
        QFETCH(QString, expected);
        WorkbenchFixture f;
        f.start();
        // An open document takes slot 0 first, so the result must land in slot 1 and not in the
        // window already there.
        f.main->NewDocumentWindow();
        // Two tags run across a line break: the P tag, and "< y", "z >", which counts as a tag
        // because of its brackets. The breaks inside them stay, so the last three lines become "",
        // "x " and " w". The file does not end with a break, but the result does.
        const QByteArray page("<HTML>\r\n<H1> Title </H1>\r\n<P\r\nclass=a>x < y\r\nz > w");
        const QString path = f.sandbox.writeFile("page.html", page);
        openStripper(f, [&](frmStrip &dialog) {
            QTest::keyClicks(dialog.txtInput, path);
            dialog.Check1->setChecked(blankLines);
            QTest::mouseClick(dialog.cmdStrip, Qt::LeftButton);
            QVERIFY(!dialog.isVisible());
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
        });
        QCOMPARE(f.main->lastSlot(), 1);
        frmDoc *doc = f.doc(1);
        QCOMPARE(doc->windowTitle(), QString("Document1"));
        QCOMPARE(doc->text(), expected);
        // The result counts as changed and has no file name, so it is not tied to the page it came
        // from.
        QVERIFY(doc->documentSlot().changed);
        QVERIFY(doc->documentSlot().fileName.isEmpty());
        // The source file must be the same to the byte.
        QCOMPARE(inkhold::test::TestSandbox::readFile(path), page);
        QVERIFY(f.sandbox.dialogs.boxes.isEmpty());
    }

    // No text means no lines, so not even the line break that otherwise ends the result is added.
    // The document is still made and shown.
    void anEmptyFileGivesAnEmptyDocument()
    {
        WorkbenchFixture f;
        f.start();
        const QString path = f.sandbox.writeFile("empty.html", "");
        openStripper(f, [&](frmStrip &dialog) {
            dialog.txtInput->setText(path);
            QTest::mouseClick(dialog.cmdStrip, Qt::LeftButton);
        });
        QCOMPARE(f.main->lastSlot(), 0);
        QVERIFY(f.doc(0)->text().isEmpty());
        QVERIFY(f.doc(0)->isVisible());
    }

    // The name is used as typed, without trimming: "page.html " fails although page.html exists
    // beside it, and the message repeats the name with its blank.
    void anUnreadableNameIsReportedAndTheDialogStays_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing file") << "gone.html";
        QTest::newRow("a folder") << "folder";
        QTest::newRow("name with a blank after it") << "page.html ";
    }
    void anUnreadableNameIsReportedAndTheDialogStays()
    {
        QFETCH(QString, name);
        WorkbenchFixture f;
        f.start();
        QDir(f.sandbox.dir.path()).mkdir("folder");
        const QString good = f.sandbox.writeFile("page.html", "<B>ok</B>\r\n");
        const QString typed = f.sandbox.path(name);
        openStripper(f, [&](frmStrip &dialog) {
            dialog.txtInput->setText(typed);
            dialog.Check1->setChecked(true);
            QTest::mouseClick(dialog.cmdStrip, Qt::LeftButton);
            // Checked inside the handler because the dialog is still open at this point, and
            // before the second attempt can change anything.
            QCOMPARE(f.sandbox.dialogs.boxes.size(), 1);
            const ScriptedDialogs::Box box = f.sandbox.dialogs.boxes[0];
            QCOMPARE(box.text, "Can't open file: " + typed);
            QCOMPARE(box.title, QString("Markwright Studio"));
            QVERIFY(box.icon == MsgIcon::None);
            QVERIFY(box.buttons == MsgButtons::Ok);
            // A failed read must not leave an empty document behind.
            QCOMPARE(f.main->lastSlot(), -1);
            QVERIFY(dialog.isVisible());
            QCOMPARE(dialog.txtInput->text(), typed);
            // The check box has to survive the failure too, so the user corrects only the name.
            QVERIFY(dialog.Check1->isChecked());
            // The user corrects the name and strips again.
            dialog.txtInput->setText(good);
            QTest::mouseClick(dialog.cmdStrip, Qt::LeftButton);
            QVERIFY(!dialog.isVisible());
        });
        QCOMPARE(f.main->lastSlot(), 0);
        // Blank lines are switched on here, yet the break that ends the file adds no empty line
        // after "ok".
        QCOMPARE(f.doc(0)->text(), QString("ok\r\n"));
    }

    void everyDocumentWindowOpensIt()
    {
        WorkbenchFixture f;
        f.start();
        f.main->NewDocumentWindow();
        // The handler does nothing, since only the opening matters; the sandbox records the name
        // of the dialog.
        f.sandbox.dialogs.onModal([](QDialog &) {});
        WorkbenchFixture::item(f.doc(0), "mnuStrip")->trigger();
        QCOMPARE(f.sandbox.dialogs.modalDialogs, QStringList{"frmStrip"});
    }
};

QTEST_MAIN(frmStripTest)
#include "frmStripTest.moc"
