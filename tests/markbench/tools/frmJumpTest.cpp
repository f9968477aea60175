// SPDX-License-Identifier: MIT
#include "markbench/tools/jumpstart/frmJump.h"
#include "markbench/shell/frmDoc.h"
#include "markbench/shell/frmMain.h"
#include "markbench/tools/PictureButton.h"
#include "markbench/tools/jumpstart/JumpStartSettingsFile.h"
#include "platform/core/SettingsStore.h"
#include "tests/support/FileFaults.h"
#include "tests/support/TestSandbox.h"
#include "tests/support/WorkbenchFixture.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

using namespace markbench;

using inkhold::test::TestSandbox;
using platform::MsgIcon;

namespace {

// Drives the Jump Start dialog as a user would and checks the HTML page, the settings file and the
// message boxes that come out of it. A test builds a JumpFixture, queues the answers of the file
// and colour dialogs, then calls run with a lambda that types and clicks inside the dialog. The
// answers must be queued first, because the dialog asks for them while the lambda is still
// working. Afterwards the sandbox's records and the text of the newest document window show the
// outcome. Expected pages are spelled out with CRLF line ends.
const QString initialPage = "<HTML>\r\n"
                            "<BODY BGCOLOR=#FFFFFF TEXT=#000000 LINK=#FF0000 VLINK=#C00000 "
                            "ALINK=#FF0000>\r\n"
                            "</BODY>\r\n"
                            "</HTML>\r\n";

// The workbench with Jump Start opened from its Tools menu; the test plays
// the user inside the dialog.
struct JumpFixture : WorkbenchFixture
{
    JumpFixture() { start(); }

    // Opens the dialog from the given window's Tools menu (the main window's
    // when none) and hands it to the user's part.
    void run(const std::function<void(frmJump &)> &user, QObject *menuOwner = nullptr)
    {
        // The handler is registered before the action is triggered, since it has to be in place
        // when the dialog opens. A failed check inside a lambda leaves that lambda but not the
        // test, so the checks after run still execute. The handler holds user by reference, which
        // is valid only until run returns.
        sandbox.dialogs.onModal([&](QDialog &dialog) {
            auto *jump = qobject_cast<frmJump *>(&dialog);
            QVERIFY(jump);
            user(*jump);
        });
        QObject *owner = menuOwner ? menuOwner : main.get();
        // Document windows have an action of the same name, so the search stops at the owner's
        // direct children and cannot pick one from a window nested below it. The owner must have
        // the action, as the result is used at once.
        owner->findChild<QAction *>("mnuJump", Qt::FindDirectChildrenOnly)->trigger();
    }

    // Takes the document in the highest slot and gives an empty string when there is no such
    // window, so a test in which no page was made fails on its comparison.
    QString pageText() const
    {
        frmDoc *doc = main->documentWindow(main->lastSlot());
        return doc ? doc->text() : QString();
    }
};

// Index 0 belongs to the header box, 1 to the footer box and 2 to the image box. The number is
// part of the object name, as in "imgbrowse(2)"; a name that does not exist gives null.
PictureButton *browseButton(frmJump &jump, int index)
{
    return jump.findChild<PictureButton *>(QString("imgbrowse(%1)").arg(index));
}

// Files in the sandbox other than the workbench's own settings store.
QStringList strayFiles(const TestSandbox &sandbox)
{
    // Hidden files are included so that a leftover with a dot name shows up. Folders are not
    // listed and subfolders are not searched, so a test can create a folder in the sandbox and
    // still expect an empty list.
    QStringList files = QDir(sandbox.dir.path()).entryList(QDir::Files | QDir::Hidden);
    files.removeAll("Inkhold.conf");
    return files;
}

// Pads one valid settings line with spaces to the exact size. The line takes 12 bytes, so 65000
// gives 64988 spaces, and size must not be below 12. Its LINK value differs from the initial 255,
// which tells a test whether the file was read.
QByteArray settingsFileOfSize(int size)
{
    QByteArray bytes = "LINK=65280\r\n";
    return bytes + QByteArray(size - bytes.size(), ' ');
}

} // namespace

class frmJumpTest : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this after each test function and each data row, so a window that outlives its
    // fixture is reported against the test that left it.
    void cleanup()
    {
        QVERIFY2(inkhold::test::visibleTopLevelWindows().isEmpty(), "window left open");
    }

    // Blanks around the typed texts are dropped: "  My Page " becomes the title "My Page". A title
    // adds the HEAD block, and an image adds BACKGROUND after ALINK as the last attribute, with
    // its upper and lower case kept as typed.
    void okWritesThePageIntoANewDocument()
    {
        JumpFixture f;
        f.run([](frmJump &jump) {
            QCOMPARE(jump.windowTitle(), QString("Jump Start"));
            QTest::keyClicks(jump.txtTitle, "  My Page ");
            QTest::keyClicks(jump.txtImage, " Back.Gif");
            QTest::mouseClick(jump.cmdOk, Qt::LeftButton);
            QVERIFY(!jump.isVisible());
        });
        QCOMPARE(f.sandbox.dialogs.modalDialogs, QStringList{"frmJump"});
        // Slots count from 0 and lastSlot is -1 while no document exists, so 0 means exactly one
        // document was made.
        QCOMPARE(f.main->lastSlot(), 0);
        QCOMPARE(f.pageText(), QString("<HTML>\r\n<HEAD>\r\n\t<TITLE>My Page</TITLE>\r\n</HEAD>\r\n"
                                       "<BODY BGCOLOR=#FFFFFF TEXT=#000000 LINK=#FF0000 "
                                       "VLINK=#C00000 ALINK=#FF0000 BACKGROUND=\"Back.Gif\">\r\n"
                                       "</BODY>\r\n</HTML>\r\n"));
        QVERIFY(f.main->documentSlot(0).changed);
        // Closing must also remove the dialog from the main window's children, or each opening
        // would leave another one behind.
        QVERIFY(!f.main->findChild<frmJump *>());

        // A document window's Tools menu opens it too, from the initial values;
        // Cancel makes no document.
        f.run(
            [](frmJump &jump) {
                // The title typed in the first opening must not come back.
                QCOMPARE(jump.txtTitle->text(), QString());
                QTest::mouseClick(jump.cmdCancel, Qt::LeftButton);
            },
            f.main->documentWindow(0));
        // The record covers both openings because the fixture is the same; the document count
        // stays where the first opening left it.
        QCOMPARE(f.sandbox.dialogs.modalDialogs.size(), 2);
        QCOMPARE(f.main->lastSlot(), 0);
        QVERIFY(!f.main->findChild<frmJump *>());
    }

    // An empty box leaves out its whole part of the page: no HEAD block, no BACKGROUND attribute
    // and no header or footer markers.
    void emptyFieldsGiveTheFourLinePage()
    {
        JumpFixture f;
        f.run([](frmJump &jump) { QTest::mouseClick(jump.cmdOk, Qt::LeftButton); });
        QCOMPARE(f.pageText(), initialPage);
    }

    void tabOrderStartsWithTheFourBoxes()
    {
        JumpFixture f;
        f.run([](frmJump &jump) {
            // focusWidget is null while the application has no active window, so the dialog is
            // activated and waited for before the focus is looked at.
            QApplication::setActiveWindow(&jump);
            QVERIFY(QTest::qWaitForWindowActive(&jump));
            QCOMPARE(QApplication::focusWidget(), jump.txtTitle);
            const QList<QWidget *> order = {jump.txtImage, jump.txtHeader, jump.txtFooter,
                                            jump.cmdOk};
            for (QWidget *next : order) {
                // The key goes to whichever widget has the focus now, so each step starts from the
                // place the previous one reached.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QCOMPARE(QApplication::focusWidget(), next);
            }
        });
    }

    void headerAndFooterFilesAreReadWhole()
    {
        JumpFixture f;
        f.run([](frmJump &jump) {
            QTest::keyClicks(jump.txtHeader, "  " + TestSandbox::fixture("jump/header.htm") + " ");
            QTest::keyClicks(jump.txtFooter, TestSandbox::fixture("jump/footer.htm") + "  ");
            QTest::mouseClick(jump.cmdOk, Qt::LeftButton);
        });
        QVERIFY(f.sandbox.dialogs.boxes.isEmpty());
        // The header file ends with a line break and is in Windows-1252.
        QCOMPARE(f.pageText(),
                 QString("<HTML>\r\n"
                         "<BODY BGCOLOR=#FFFFFF TEXT=#000000 LINK=#FF0000 VLINK=#C00000 "
                         "ALINK=#FF0000>\r\n"
                         "<!-- BEGIN HEADER -->\r\n<P>\u00a9 Inkhold header</P>\r\n\r\n"
                         "<!-- END HEADER -->\r\n\r\n\r\n"
                         "<!-- BEGIN FOOTER -->\r\n<P>Footer line 1</P>\r\n<P>Footer line 2</P>\r\n"
                         "<!-- END FOOTER -->\r\n"
                         "</BODY>\r\n</HTML>\r\n"));
    }

    // One unreadable file costs only its own block: the page is still made and the footer is still
    // read.
    void unreadableHeaderIsReportedAndLeftOut()
    {
        JumpFixture f;
        const QString missing = f.sandbox.path("gone.htm");
        f.run([&](frmJump &jump) {
            QTest::keyClicks(jump.txtHeader, " " + missing + " ");
            QTest::keyClicks(jump.txtFooter, TestSandbox::fixture("jump/footer.htm"));
            QTest::mouseClick(jump.cmdOk, Qt::LeftButton);
        });
        QCOMPARE(f.sandbox.dialogs.boxes.size(), 1);
        // The message names the path without the blanks that were typed around it.
        QCOMPARE(f.sandbox.dialogs.boxes[0].text, "Can't open file: " + missing);
        QCOMPARE(f.sandbox.dialogs.boxes[0].title, QString("Markwright Studio"));
        QVERIFY(f.sandbox.dialogs.boxes[0].icon == MsgIcon::None);
        const QString page = f.pageText();
        QVERIFY(!page.contains("HEADER"));
        // The footer marker follows the BODY line directly, so the two empty lines seen after END
        // HEADER on a full page belong to the header block and vanish with it.
        QVERIFY(page.contains(">\r\n<!-- BEGIN FOOTER -->\r\n"));
        QVERIFY(page.endsWith("<!-- END FOOTER -->\r\n</BODY>\r\n</HTML>\r\n"));
    }

    void browseButtonsFillTheirBoxes()
    {
        JumpFixture f;
        // The answers are used up in the order of the clicks below: image, header, footer.
        // Changing one order means changing the other.
        f.sandbox.fileDialog.queuePath("/some/where/back.gif");
        f.sandbox.fileDialog.queuePath("/site/parts/head.htm");
        f.sandbox.fileDialog.queueCancel();
        f.run([](frmJump &jump) {
            PictureButton *image = browseButton(jump, 2);
            QVERIFY(image);
            const QPixmap raised = jump.pic1->pixmap();
            const QPixmap pressed = jump.pic2->pixmap();
            // Copies of a pixmap share their cache key, so equal keys show that the button
            // displays that very picture, without comparing pixels.
            QCOMPARE(image->look().cacheKey(), raised.cacheKey());
            QTest::mousePress(image, Qt::LeftButton);
            QCOMPARE(image->look().cacheKey(), pressed.cacheKey());
            // The release completes the click, so the file dialog has been answered by the time
            // the next lines run.
            QTest::mouseRelease(image, Qt::LeftButton);
            QCOMPARE(image->look().cacheKey(), raised.cacheKey());
            // An image keeps only its file name, in capitals: "/some/where/back.gif" becomes
            // "BACK.GIF". The header below keeps its full path as chosen.
            QCOMPARE(jump.txtImage->text(), QString("BACK.GIF"));

            QTest::mouseClick(browseButton(jump, 0), Qt::LeftButton);
            QCOMPARE(jump.txtHeader->text(), QString("/site/parts/head.htm"));
            // The text is put in first so that the cancelled file dialog has something it could
            // wrongly clear.
            jump.txtFooter->setText("kept.htm");
            QTest::mouseClick(browseButton(jump, 1), Qt::LeftButton);
            QCOMPARE(jump.txtFooter->text(), QString("kept.htm"));

            // These paths do not lead to real files, so they are emptied before OK to keep the
            // page free of read errors.
            jump.txtHeader->clear();
            jump.txtFooter->clear();
            QTest::mouseClick(jump.cmdOk, Qt::LeftButton);
        });
        // The cancelled dialog is counted too.
        QCOMPARE(f.sandbox.fileDialog.shown.size(), 3);
        for (const auto &shown : f.sandbox.fileDialog.shown) {
            QCOMPARE(shown.filter, QString("All Files|*.*"));
            QVERIFY(shown.mode == platform::CommonDialog::Mode::Open);
        }
        QVERIFY(f.pageText().contains(" ALINK=#FF0000 BACKGROUND=\"BACK.GIF\">\r\n"));
    }

    // An invalid chosen colour stands for Cancel. The start column is the colour the colour dialog
    // must open with, which is also the initial colour of the page. The attribute includes the
    // character after the value, a space or, for ALINK as the last one, the closing bracket, so
    // that the match ends where the value ends.
    void colourLabelsChooseTheirColour_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("byKeyboard");
        QTest::addColumn<QColor>("chosen");
        QTest::addColumn<QColor>("start");
        QTest::addColumn<QString>("attribute");
        QTest::newRow("background") << "lblBackground" << false << QColor(10, 0, 0)
                                    << QColor(Qt::white) << "BGCOLOR=#0A0000 ";
        QTest::newRow("text") << "lblText" << false << QColor(1, 2, 3) << QColor(Qt::black)
                              << "TEXT=#010203 ";
        QTest::newRow("link by keyboard")
            << "lblLink" << true << QColor(0, 255, 0) << QColor(255, 0, 0) << "LINK=#00FF00 ";
        QTest::newRow("visited") << "lblVisited" << false << QColor(0, 0, 255) << QColor(192, 0, 0)
                                 << "VLINK=#0000FF ";
        QTest::newRow("active") << "lblActive" << false << QColor(0xAB, 0xCD, 0xEF)
                                << QColor(255, 0, 0) << "ALINK=#ABCDEF>";
        QTest::newRow("cancel keeps the colour")
            << "lblVisited" << false << QColor() << QColor(192, 0, 0) << "VLINK=#C00000 ";
    }
    void colourLabelsChooseTheirColour()
    {
        QFETCH(QString, label);
        QFETCH(bool, byKeyboard);
        QFETCH(QColor, chosen);
        QFETCH(QColor, start);
        QFETCH(QString, attribute);
        JumpFixture f;
        // With nothing queued, the colour dialog ends without a choice, which is what the cancel
        // row needs.
        if (chosen.isValid())
            f.sandbox.dialogs.queueColor(chosen);
        f.run([&](frmJump &jump) {
            auto *target = jump.findChild<QLabel *>(label);
            QVERIFY(target);
            if (byKeyboard)
                QTest::keyClick(target, Qt::Key_Space);
            else
                QTest::mouseDClick(target, Qt::LeftButton);
            if (chosen.isValid()) {
                // The preview shows it at once.
                const bool background = label == "lblBackground";
                // The background colour is previewed as the fill of Picture1, the others as the
                // text colour of the label itself.
                const QWidget &holder = background ? *jump.Picture1 : *target;
                QCOMPARE(
                    holder.palette().color(background ? QPalette::Window : QPalette::WindowText),
                    chosen);
            }
            QTest::mouseClick(jump.cmdOk, Qt::LeftButton);
        });
        // One entry means the colour dialog opened once, also in the cancel row.
        QCOMPARE(f.sandbox.dialogs.colorStarts, QList<QColor>{start});
        QVERIFY2(f.pageText().contains(attribute), qPrintable(f.pageText()));
    }

    // Saving keeps the blanks around the texts and loading drops them, so the file is compared
    // byte for byte while the boxes are compared trimmed. The equals sign inside the title checks
    // that a value may contain the character that separates it from its key.
    void savedSettingsMatchTheGoldenFileAndLoadBack()
    {
        JumpFixture f;
        const QString golden = TestSandbox::fixture("jump/roundtrip.jps");
        // The name has no extension on purpose: the file is read back under this exact name, so
        // nothing may be appended to it.
        const QString saved = f.sandbox.path("mysettings");
        f.sandbox.fileDialog.queuePath(saved);
        f.run([&](frmJump &jump) {
            JumpStartSettings s;
            // Colours are numbers with red in the lowest byte. 10 is red 10; 197121 is hex 030201,
            // so red 1, green 2, blue 3; 65280 is pure green and 16711680 pure blue.
            s.background = 10;
            s.text = 197121;
            s.link = 65280;
            s.visited = 16711680;
            s.active = 11259375;
            // The texts in s are still at their defaults, so the settings are shown before the
            // typing and not after it.
            jump.showSettings(s);
            QTest::keyClicks(jump.txtTitle, "  Round = Trip  ");
            QTest::keyClicks(jump.txtImage, "Back.Gif");
            QTest::keyClicks(jump.txtHeader, " /pages/top.htm");
            QTest::keyClicks(jump.txtFooter, "/pages/bottom.htm ");
            jump.mnuSave->trigger();
            QVERIFY(jump.isVisible());
        });
        QCOMPARE(TestSandbox::readFile(saved), TestSandbox::readFile(golden));
        // Saving settings makes no document.
        QCOMPARE(f.main->lastSlot(), -1);

        f.sandbox.fileDialog.queuePath(golden);
        f.run([&](frmJump &jump) {
            jump.mnuLoad->trigger();
            QCOMPARE(jump.txtTitle->text(), QString("Round = Trip"));
            QCOMPARE(jump.txtHeader->text(), QString("/pages/top.htm"));
            QCOMPARE(jump.txtFooter->text(), QString("/pages/bottom.htm"));
            QCOMPARE(jump.Picture1->palette().color(QPalette::Window), QColor(10, 0, 0));
            QCOMPARE(jump.lblLink->palette().color(QPalette::WindowText), QColor(0, 255, 0));
            // Written again, the trimmed texts are all that differs.
            jump.txtTitle->setText("  Round = Trip  ");
            jump.txtHeader->setText(" /pages/top.htm");
            jump.txtFooter->setText("/pages/bottom.htm ");
            QCOMPARE(formatJumpStartSettings(jump.settings()), TestSandbox::readFile(golden));
        });

        // Both file dialogs must start in the folder of the running program, here that of the test
        // itself.
        const QString programFolder = QCoreApplication::applicationDirPath();
        QCOMPARE(f.sandbox.fileDialog.shown.size(), 2);
        QVERIFY(f.sandbox.fileDialog.shown[0].mode == platform::CommonDialog::Mode::Save);
        QVERIFY(f.sandbox.fileDialog.shown[1].mode == platform::CommonDialog::Mode::Open);
        for (const auto &shown : f.sandbox.fileDialog.shown) {
            QCOMPARE(shown.filter, QString("Jump Start Settings|*.jps"));
            QCOMPARE(shown.initDir, programFolder);
        }
        QVERIFY(f.sandbox.dialogs.boxes.isEmpty());
    }

    // The limit is inclusive: 65000 bytes still load and 65001 do not. In the messages %1 is
    // replaced by the path, and an empty message means that no box may appear.
    void loadRefusesWhatItCannotRead_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("size"); // -1 no file, -2 a folder, -3 cancel
        QTest::addColumn<QString>("message");
        QTest::newRow("65000 bytes is read") << "exact.jps" << 65000 << QString();
        QTest::newRow("65001 bytes") << "big.jps" << 65001 << "The file is too large to open.";
        QTest::newRow("missing") << "gone.jps" << -1 << "Can't open file: %1";
        QTest::newRow("a folder") << "folder.jps" << -2 << "Can't open file: %1";
        QTest::newRow("cancel") << "" << -3 << QString();
    }
    void loadRefusesWhatItCannotRead()
    {
        QFETCH(QString, name);
        QFETCH(int, size);
        QFETCH(QString, message);
        JumpFixture f;
        const QString path = f.sandbox.path(name);
        // Size -1 creates nothing, so the queued path leads nowhere.
        if (size >= 0)
            f.sandbox.writeFile(name, settingsFileOfSize(size));
        if (size == -2)
            QVERIFY(QDir(f.sandbox.dir.path()).mkdir(name));
        if (size == -3)
            f.sandbox.fileDialog.queueCancel();
        else
            f.sandbox.fileDialog.queuePath(path);
        JumpStartSettings loaded;
        f.run([&](frmJump &jump) {
            jump.mnuLoad->trigger();
            // The settings are copied out while the dialog is still there, since the checks follow
            // after it has gone.
            loaded = jump.settings();
        });
        const bool read = size == 65000;
        // 255 is the initial link colour, pure red, and 65280 comes from the file.
        QCOMPARE(loaded.link, read ? 65280 : 255);
        // With the link put back to 255, the rest must equal the defaults. This covers both
        // outcomes: a refused file changes nothing, and the one that is read changes the link
        // alone.
        JumpStartSettings unchanged = loaded;
        unchanged.link = 255;
        QVERIFY(unchanged == JumpStartSettings{});
        if (message.isEmpty()) {
            QVERIFY(f.sandbox.dialogs.boxes.isEmpty());
        } else {
            QCOMPARE(f.sandbox.dialogs.boxes.size(), 1);
            QCOMPARE(f.sandbox.dialogs.boxes[0].text, message.arg(path));
            QCOMPARE(f.sandbox.dialogs.boxes[0].title, QString("Markwright Studio"));
            QVERIFY(f.sandbox.dialogs.boxes[0].icon == MsgIcon::None);
        }
    }

    // An empty fault means the path itself makes the save fail. The other two rows start with an
    // existing file whose old contents must survive.
    void saveFailureIsReported_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("fault");
        QTest::newRow("missing folder") << "nowhere/settings.jps"
                                        << "";
        QTest::newRow("a folder in place of the file") << "folder.jps"
                                                       << "";
        QTest::newRow("full disk over an existing file") << "old.jps"
                                                         << "full";
        QTest::newRow("read-only existing file") << "old.jps"
                                                 << "read-only";
    }
    void saveFailureIsReported()
    {
        QFETCH(QString, name);
        QFETCH(QString, fault);
        // Asked before the fixture is built, so a skipped row does not open the workbench first.
        if (fault == "full" && !inkhold::test::DiskFull::available())
            QSKIP("no full disk can be made for one process on this system");
        JumpFixture f;
        // Made for each row though one row uses it; strayFiles does not list folders, so it does
        // not disturb the others.
        QVERIFY(QDir(f.sandbox.dir.path()).mkdir("folder.jps"));
        const QByteArray old = "TITLE=old\r\n";
        const QString path = f.sandbox.path(name);
        if (!fault.isEmpty())
            f.sandbox.writeFile(name, old);
        // Kept at function level so that the object lives through the save and the checks. It is
        // declared after the fixture and therefore destroyed before the sandbox.
        std::unique_ptr<inkhold::test::ReadOnlyFile> readOnly;
        if (fault == "read-only") {
            readOnly = std::make_unique<inkhold::test::ReadOnlyFile>(path);
            if (!readOnly->active())
                QSKIP("this file system cannot make a file read-only");
        }
        f.sandbox.fileDialog.queuePath(path);
        f.run([&](frmJump &jump) {
            QTest::keyClicks(jump.findChild<QLineEdit *>("txtTitle"), "kept title");
            {
                // The inner block ends the full disk right after the save, so the checks that
                // follow run without it.
                std::unique_ptr<inkhold::test::DiskFull> full;
                if (fault == "full")
                    full = std::make_unique<inkhold::test::DiskFull>();
                jump.mnuSave->trigger();
            }
            // A failed save must leave the dialog open with its texts, so the user can try another
            // place.
            QVERIFY(jump.isVisible());
            QCOMPARE(jump.findChild<QLineEdit *>("txtTitle")->text(), QString("kept title"));
        });
        QCOMPARE(f.sandbox.dialogs.boxes.size(), 1);
        // The wording may differ from one cause to another, so it only has to be present. The icon
        // is an exclamation mark here, while a failed load shows none.
        QVERIFY(!f.sandbox.dialogs.boxes[0].text.isEmpty());
        QCOMPARE(f.sandbox.dialogs.boxes[0].title, QString("Markwright Studio"));
        QVERIFY(f.sandbox.dialogs.boxes[0].icon == MsgIcon::Exclamation);
        if (fault.isEmpty()) {
            // isFile is used and not exists, because in the folder row something does exist at
            // that path.
            QVERIFY(!QFileInfo(path).isFile());
            QCOMPARE(strayFiles(f.sandbox), QStringList{});
        } else {
            // The old file must be intact to the byte, and the list below shows that no
            // half-written file was left beside it.
            QCOMPARE(TestSandbox::readFile(path), old);
            QCOMPARE(strayFiles(f.sandbox), QStringList{"old.jps"});
        }
    }

    // Cancel in the file dialog is not an error: no message box and no file.
    void cancelledSaveWritesNothing()
    {
        JumpFixture f;
        f.sandbox.fileDialog.queueCancel();
        f.run([](frmJump &jump) { jump.mnuSave->trigger(); });
        QCOMPARE(f.sandbox.fileDialog.shown.size(), 1);
        QVERIFY(f.sandbox.dialogs.boxes.isEmpty());
        QCOMPARE(strayFiles(f.sandbox), QStringList{});
    }
};

// The class is declared in a .cpp file, so the moc file included below has to come after it.
QTEST_MAIN(frmJumpTest)
#include "frmJumpTest.moc"
