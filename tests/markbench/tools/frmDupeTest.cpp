// SPDX-License-Identifier: MIT
#include "markbench/tools/duplicatetags/frmDupe.h"
#include "markbench/tools/PictureButton.h"
#include "markbench/tools/progress/frmStatus.h"
#include "tests/support/WorkbenchFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

using namespace markbench;

using namespace platform;
using inkhold::test::TestSandbox;

namespace {

// Opens the finder from the main window's Tools menu and plays the user with
// the handler.
void openFinder(WorkbenchFixture &f, std::function<void(frmDupe &)> user)
{
    // The handler must be in place before the item is triggered, because the dialog is dealt with
    // inside trigger() and the tests read the results as soon as this function returns.
    f.sandbox.dialogs.onModal([user](QDialog &dialog) {
        auto *dupe = qobject_cast<frmDupe *>(&dialog);
        // A failed check leaves only this lambda. It keeps the user's part from running on a null
        // pointer when some other dialog came up.
        QVERIFY(dupe);
        user(*dupe);
    });
    f.mainItem("mnuDupe")->trigger();
}

// Gives the progress window while it is on screen and null otherwise. Hidden ones are passed over,
// so null also means that the run has ended or never began.
frmStatus *progressWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *status = qobject_cast<frmStatus *>(w); status && status->isVisible())
            return status;
    }
    return nullptr;
}

} // namespace

// Plays a user of the duplicate tag finder. openFinder() opens the dialog from the menu and hands
// it to a lambda, which fills the fields and clicks; the reports are read afterwards from the
// document slots of the main window. Each test builds its own WorkbenchFixture, and calls start()
// before the first menu item is used.
class frmDupeTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        // The fixture is local to each test and already destroyed when this runs, so a window
        // still visible here has outlived it.
        QVERIFY2(inkhold::test::visibleTopLevelWindows().isEmpty(), "window left open");
    }

    void opensInItsInitialState()
    {
        WorkbenchFixture f;
        f.start();
        // The checks below sit in a handler. Without this flag a dialog that never opened would
        // let the test pass with nothing checked.
        bool seen = false;
        openFinder(f, [&](frmDupe &d) {
            seen = true;
            QCOMPARE(d.windowTitle(), QString("Duplicate Tag Finder"));
            QCOMPARE(d.Label1->text(), QString("Duplicate Tag Finder compares two HTML documents "
                                               "for the occurances of certain tags."));
            QCOMPARE(d.lblFile1->text(), QString("File 1:"));
            QCOMPARE(d.lblFile1->buddy(), d.txtFile1);
            QCOMPARE(d.lblFile2->buddy(), d.txtFile2);
            QVERIFY(d.txtFile1->text().isEmpty() && d.txtFile2->text().isEmpty());
            QVERIFY(d.optCompare[0]->isChecked());
            QCOMPARE(d.optCompare[1]->text(), QString("A Parameter"));
            QVERIFY(d.cboParam->isEditable());
            // The parameter box is disabled but already filled with HREF, because the first
            // compare option is the one chosen at the start.
            QVERIFY(!d.cboParam->isEnabled());
            QCOMPARE(d.cboParam->currentText(), QString("HREF"));
            QCOMPARE(d.cboParam->count(), 3);
            QCOMPARE(d.cboParam->itemText(2), QString("NAME"));
            QVERIFY(d.chkDupe->isChecked());
            QVERIFY(!d.chkSearch->isChecked());
            QCOMPARE(d.chkSearch->text(), QString("Output non-duplicated tags contained in:"));
            QVERIFY(d.optSearch[0]->isChecked());
            // The choice between the two files is preset in the same way: the first is checked,
            // and both wait for chkSearch to enable them.
            QVERIFY(!d.optSearch[0]->isEnabled() && !d.optSearch[1]->isEnabled());
            QCOMPARE(d.cmdOk->text(), QString("&Ok"));
            QVERIFY(!d.windowFlags().testFlag(Qt::WindowCloseButtonHint));
            // QPixmap has no comparison by content, so the pictures are compared as images.
            for (PictureButton *button : d.imgbrowse)
                QCOMPARE(button->look().toImage(), d.pic1->pixmap().toImage());
            QVERIFY(!d.pic1->pixmap().isNull());
            QVERIFY(d.pic1->pixmap().toImage() != d.pic2->pixmap().toImage());
            // pic1 lies outside the visible area of the dialog. It only stores the picture that
            // the browse buttons show while not pressed.
            QVERIFY(!d.rect().intersects(d.pic1->geometry()));
        });
        QVERIFY(seen);
    }

    void optionsEnableTheirControls()
    {
        WorkbenchFixture f;
        f.start();
        openFinder(f, [&](frmDupe &d) {
            // The controls must follow a change made by code as well as a real click, so the test
            // switches on with setChecked() and off with the mouse.
            d.optCompare[1]->setChecked(true);
            QVERIFY(d.cboParam->isEnabled());
            QTest::mouseClick(d.optCompare[0], Qt::LeftButton);
            QVERIFY(!d.cboParam->isEnabled());
            d.chkSearch->setChecked(true);
            QVERIFY(d.optSearch[0]->isEnabled() && d.optSearch[1]->isEnabled());
            QTest::mouseClick(d.chkSearch, Qt::LeftButton);
            QVERIFY(!d.optSearch[0]->isEnabled() && !d.optSearch[1]->isEnabled());
        });
    }

    void browsePicturesFillTheirFields()
    {
        WorkbenchFixture f;
        f.start();
        // The answers are used up in order, one for each browse below: two paths, then a cancel.
        // Neither page exists, which does not matter, since browsing only fills the field.
        f.sandbox.fileDialog.queuePath("/pages/one.html");
        f.sandbox.fileDialog.queuePath("/pages/two.htm");
        f.sandbox.fileDialog.queueCancel();
        openFinder(f, [&](frmDupe &d) {
            PictureButton *first = d.imgbrowse[0];
            // Press and release are sent apart to see the picture change in between: pic2 while
            // the button is held, pic1 again afterwards. The field is filled once the button is
            // released.
            QTest::mousePress(first, Qt::LeftButton);
            QCOMPARE(first->look().toImage(), d.pic2->pixmap().toImage());
            QTest::mouseRelease(first, Qt::LeftButton);
            QCOMPARE(first->look().toImage(), d.pic1->pixmap().toImage());
            QCOMPARE(d.txtFile1->text(), QString("/pages/one.html"));
            d.imgbrowse[1]->setFocus();
            // The buttons must work from the keyboard too; Space on the second one uses the second
            // queued path.
            QTest::keyClick(d.imgbrowse[1], Qt::Key_Space);
            QCOMPARE(d.txtFile2->text(), QString("/pages/two.htm"));
            // This browse meets the queued cancel, so both fields must keep what they had.
            QTest::mouseClick(d.imgbrowse[1], Qt::LeftButton);
            QCOMPARE(d.txtFile2->text(), QString("/pages/two.htm"));
            QCOMPARE(d.txtFile1->text(), QString("/pages/one.html"));
        });
        QCOMPARE(f.sandbox.fileDialog.shown.size(), 3);
        QCOMPARE(f.sandbox.fileDialog.shown[1].filter,
                 QString("HTML Files|*.html|HTM Files|*.htm|All Files|*.*"));
        QVERIFY(f.sandbox.fileDialog.shown[1].mode == CommonDialog::Mode::Open);
    }

    void failedChecksKeepTheDialogOpen_data()
    {
        QTest::addColumn<QString>("file1");
        QTest::addColumn<QString>("file2");
        QTest::addColumn<bool>("noOutput");
        QTest::addColumn<QString>("message");
        // Both files exist in this row, so only the missing output choice can bring up the
        // message.
        QTest::newRow("no output chosen")
            << "a.html"
            << "b.html" << true << "You must choose an output format.";
        // In the messages %1 and %2 stand for the full paths of File 1 and File 2, which are known
        // only once the sandbox exists. Both files are missing here, and the single message names
        // the first.
        QTest::newRow("missing File 1, File 2 not tried")
            << "gone.html"
            << "gone too.html" << false << "Can't open file: %1";
        QTest::newRow("empty File 1") << ""
                                      << "b.html" << false << "Can't open file: %1";
        QTest::newRow("File 1 a folder") << "folder"
                                         << "b.html" << false << "Can't open file: %1";
        QTest::newRow("missing File 2") << "a.html"
                                        << "gone.html" << false << "Can't open file: %2";
    }
    void failedChecksKeepTheDialogOpen()
    {
        QFETCH(QString, file1);
        QFETCH(QString, file2);
        QFETCH(bool, noOutput);
        QFETCH(QString, message);
        WorkbenchFixture f;
        f.start();
        // The two pages hold the same tag in different case. They count as duplicates, and the
        // report shows the spelling of File 1.
        f.sandbox.writeFile("a.html", "<A HREF=\"x\">");
        f.sandbox.writeFile("b.html", "<a href=\"x\">");
        QDir(f.sandbox.dir.path()).mkdir("folder");
        // An empty name stays empty here. Joined to the sandbox folder it would become a path, and
        // the empty field would go untested.
        const QString path1 = file1.isEmpty() ? QString() : f.sandbox.path(file1);
        const QString path2 = f.sandbox.path(file2);
        openFinder(f, [&](frmDupe &d) {
            d.txtFile1->setText(path1);
            d.txtFile2->setText(path2);
            if (noOutput)
                d.chkDupe->setChecked(false);
            QTest::mouseClick(d.cmdOk, Qt::LeftButton);
            QCOMPARE(f.sandbox.dialogs.boxes.size(), 1);
            const ScriptedDialogs::Box box = f.sandbox.dialogs.boxes[0];
            QCOMPARE(box.text, QString(message).replace("%1", path1).replace("%2", path2));
            QCOMPARE(box.title, QString("Markwright Studio"));
            QVERIFY(box.icon == MsgIcon::None);
            QVERIFY(box.buttons == MsgButtons::Ok);
            QVERIFY(d.isVisible());
            // The last slot is -1 while no document window has been opened, so a failed check must
            // leave no report behind.
            QCOMPARE(f.main->lastSlot(), -1);
            QVERIFY(!progressWindow());
            // Corrected, the same dialog runs.
            d.chkDupe->setChecked(true);
            d.txtFile1->setText(f.sandbox.path("a.html"));
            d.txtFile2->setText(f.sandbox.path("b.html"));
            QTest::mouseClick(d.cmdOk, Qt::LeftButton);
            QVERIFY(!d.isVisible());
        });
        // Still the one message from the failed attempt; the corrected run added none.
        QCOMPARE(f.sandbox.dialogs.boxes.size(), 1);
        QCOMPARE(f.main->lastSlot(), 0);
        QCOMPARE(f.doc(0)->text(), QString("DUPLICATES\r\n\r\n<A HREF=\"x\">\r\n"));
    }

    // A whole run through the dialog: the progress window's steps, the report
    // windows, and Ok and Cancel ignored while it lets events through.
    void runWritesBothReportsWhileShowingProgress()
    {
        WorkbenchFixture f;
        f.start();
        const QString file1 = TestSandbox::fixture("dupe/links1.html");
        const QString file2 = TestSandbox::fixture("dupe/links2.html");
        QStringList captions;
        int pokes = 0;
        QTimer watcher;
        openFinder(f, [&](frmDupe &d) {
            d.txtFile1->setText(file1);
            d.txtFile2->setText(file2);
            d.optCompare[1]->setChecked(true);
            d.chkSearch->setChecked(true);
            // The timer fires only when the run lets events through, so each call here lands in
            // the middle of the work. With the dialog as context, the connection ends when the
            // dialog is destroyed.
            connect(&watcher, &QTimer::timeout, &d, [&] {
                frmStatus *status = progressWindow();
                // The timer may fire when no progress window is up; such a call is neither
                // recorded nor counted.
                if (!status)
                    return;
                // A caption is added only when it differs from the last one, so the list shows the
                // steps however often the timer fires.
                if (captions.isEmpty() || captions.last() != status->Label1->text())
                    captions << status->Label1->text();
                QVERIFY(d.running());
                // Each of these would close the dialog or start a second run if it were obeyed.
                // The dialog must still be visible after all three.
                QTest::mouseClick(d.cmdOk, Qt::LeftButton);
                QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
                QTest::keyClick(&d, Qt::Key_Escape);
                QVERIFY(d.isVisible());
                ++pokes;
            });
            // With an interval of 0 the timer is due at every pass through the events. The click
            // below then returns only when the run is over.
            watcher.start(0);
            QTest::mouseClick(d.cmdOk, Qt::LeftButton);
            watcher.stop();
            QVERIFY(!d.isVisible());
            QCOMPARE(d.result(), int(QDialog::Accepted));
        });
        QCOMPARE(captions, (QStringList{"Processing File 1...", "Processing File 2...",
                                        "Comparing Files..."}));
        // Seeing three captions takes at least three calls, so a smaller count would mean that
        // some step was never poked.
        QVERIFY(pokes >= 3);
        QVERIFY(!progressWindow());
        QVERIFY(f.sandbox.dialogs.boxes.isEmpty());
        // Slots count from 0, so 1 means two windows: the duplicates came first, the others
        // second.
        QCOMPARE(f.main->lastSlot(), 1);
        // Only one parameter is compared, but each tag is listed whole, with its TARGET, its
        // spacing and its quotes as written.
        QCOMPARE(f.doc(0)->text(), QString("DUPLICATES\r\n\r\n"
                                           "<A HREF=\"index.html\">\r\n"
                                           "<A HREF=\"news.htm\" TARGET=_top>\r\n"
                                           "<AHREF=\"about.html\">\r\n"
                                           "<A HREF=#top>\r\n"
                                           "<A HREF=\"Caf\u00e9.html\">\r\n"));
        QCOMPARE(f.doc(1)->text(), QString("NON-DUPLICATES\r\n\r\n"
                                           "<A HREF= \"spaced.html\" >\r\n"
                                           "<A HREF=\"unclosed.html>\r\n"));
        // Both reports count as changed although nobody has typed in them.
        QVERIFY(f.doc(0)->documentSlot().changed);
        QVERIFY(f.doc(1)->documentSlot().changed);
    }

    void theFileOptionChoosesThePrimaryEvenWhileDisabled()
    {
        WorkbenchFixture f;
        f.start();
        const QString file1 = f.sandbox.writeFile("one.html", "<B><I>");
        const QString file2 = f.sandbox.writeFile("two.html", "<b><U><S>");
        openFinder(f, [&](frmDupe &d) {
            d.txtFile1->setText(file1);
            d.txtFile2->setText(file2);
            // Enables the file options so that the second can be chosen as a user would. Clearing
            // the box again disables them but leaves the choice in place.
            d.chkSearch->setChecked(true);
            d.optSearch[1]->setChecked(true);
            d.chkSearch->setChecked(false);
            QTest::mouseClick(d.cmdOk, Qt::LeftButton);
        });
        QCOMPARE(f.main->lastSlot(), 0);
        // The tag is "<B>" in File 1 and "<b>" in File 2. The small letter shows that File 2 led
        // the comparison, even with its option disabled.
        QCOMPARE(f.doc(0)->text(), QString("DUPLICATES\r\n\r\n<b>\r\n"));
    }

    void onlyNonDuplicatesOpensOneWindow()
    {
        WorkbenchFixture f;
        f.start();
        const QString file1 = f.sandbox.writeFile("one.html", "<B><I>");
        const QString file2 = f.sandbox.writeFile("two.html", "<b>");
        openFinder(f, [&](frmDupe &d) {
            d.txtFile1->setText(file1);
            d.txtFile2->setText(file2);
            // With the duplicates switched off, the other report takes slot 0. "<B>" has its match
            // in "<b>", which leaves "<I>" as the only tag found in File 1 alone.
            d.chkDupe->setChecked(false);
            d.chkSearch->setChecked(true);
            QTest::mouseClick(d.cmdOk, Qt::LeftButton);
        });
        QCOMPARE(f.main->lastSlot(), 0);
        QCOMPARE(f.doc(0)->text(), QString("NON-DUPLICATES\r\n\r\n<I>\r\n"));
    }

    void everyDocumentWindowOpensIt()
    {
        WorkbenchFixture f;
        f.start();
        // A document must be open first, since the item is taken from its own menu and not from
        // the main window's.
        f.main->NewDocumentWindow();
        // The handler does nothing to the dialog; the test only needs the record that the finder
        // came up.
        f.sandbox.dialogs.onModal([](QDialog &) {});
        WorkbenchFixture::item(f.doc(0), "mnuDupe")->trigger();
        QCOMPARE(f.sandbox.dialogs.modalDialogs, QStringList{"frmDupe"});
    }
};

QTEST_MAIN(frmDupeTest)
#include "frmDupeTest.moc"
