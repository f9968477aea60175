// SPDX-License-Identifier: MIT
#include "tests/support/WorkbenchFixture.h"

#include "markbench/shell/FileDrop.h"

#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QUrl>

using namespace markbench;

using namespace platform;

namespace {

// Plays a drag that enters the widget and is dropped in its middle; returns
// whether the widget took the drop.
bool dropOn(QWidget &target, const QMimeData &data)
{
    // Event positions are in the target's own coordinates, so the middle comes from rect(), not
    // from geometry().
    const QPoint middle = target.rect().center();
    QDragEnterEvent enter(middle, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                          Qt::NoModifier);
    // sendEvent() returns after the widget has handled the event, so its accepted flag can be read
    // on the next line.
    QApplication::sendEvent(&target, &enter);
    // A widget that refuses the drag's entry is sent no drop, so a refusal at either stage makes
    // the helper return false.
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(middle), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(&target, &drop);
    return drop.isAccepted();
}

} // namespace

class FileDropTest : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls this after each test function and each data row, so every test that starts the
    // workbench must close its main window before returning.
    void cleanup()
    {
        QVERIFY2(inkhold::test::visibleTopLevelWindows().isEmpty(), "window left open");
    }

    void onlyLocalFilesAreTaken()
    {
        QMimeData data;
        // The https address is left out and the two local paths keep their order. The blank in the
        // first path comes back as a blank, and the text set below, which repeats that path, adds
        // no second entry.
        data.setUrls({QUrl::fromLocalFile("/tmp/a b.html"), QUrl("https://example.org/c.html"),
                      QUrl::fromLocalFile("/tmp/d.htm")});
        data.setText("/tmp/a b.html");
        QCOMPARE(droppedFilePaths(data), QStringList({"/tmp/a b.html", "/tmp/d.htm"}));
        QMimeData text;
        // Text that merely spells a file URL yields no paths, because the files come from the URL
        // list.
        text.setText("file:///tmp/a.html");
        QVERIFY(droppedFilePaths(text).isEmpty());
    }

    // Dropped anywhere, each file opens as File > Open would open it; one that
    // cannot be opened gives Open's message and the rest still open.
    void droppedFilesOpenAsOpenDoes_data()
    {
        QTest::addColumn<bool>("onDocument");
        QTest::newRow("main window") << false;
        QTest::newRow("document text box") << true;
    }
    void droppedFilesOpenAsOpenDoes()
    {
        QFETCH(bool, onDocument);
        WorkbenchFixture f;
        frmMain &main = f.start();
        const QString first = f.sandbox.writeFile("first.html", "<P>one</P>\r\n");
        // At 65001 bytes this file draws the message that it is too large, so it must never get a
        // document.
        const QString big = f.sandbox.writeFile("big.html", QByteArray(65001, 'x'));
        // This path is never written, while the folder below does exist. Both must end in the same
        // "Can't open file" message, each with its own path.
        const QString missing = f.sandbox.path("gone.html");
        const QString folder = f.sandbox.path("folder");
        QVERIFY(QDir().mkdir(folder));
        const QString second = f.sandbox.writeFile("second.htm", "<B>two</B>");
        QWidget *target = &main;
        // Holds the last slot in use before the drop. From -1 the two good files take slots 0 and
        // 1; with a new document in slot 0 they take 1 and 2. The last slot is therefore
        // slotsBefore + 2 either way.
        int slotsBefore = -1;
        if (onDocument) {
            f.mainItem("mnuNew")->trigger();
            f.doc(0)->Text1->setPlainText("kept");
            // The text box is a scroll area, so drops over its text reach the viewport rather than
            // the box itself.
            target = f.doc(0)->Text1->viewport();
            slotsBefore = 0;
        }
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(first), QUrl::fromLocalFile(big),
                      QUrl::fromLocalFile(missing), QUrl::fromLocalFile(folder),
                      QUrl::fromLocalFile(second)});
        // The data carries text as well as URLs. If the box took it as a text drop, "kept" would
        // change and the check further down would fail.
        data.setText(first);
        QVERIFY(dropOn(*target, data));
        // The files may still be opening when the drop returns, so this runs the event loop until
        // the last slot is reached or the wait times out.
        QTRY_COMPARE(main.lastSlot(), slotsBefore + 2);

        const frmDoc *one = f.doc(slotsBefore + 1);
        const frmDoc *two = f.doc(slotsBefore + 2);
        QCOMPARE(one->text(), QString("<P>one</P>\r\n"));
        // The title shows the path in capitals, while the slot keeps the path as it was given.
        QCOMPARE(one->windowTitle(), first.toUpper());
        QVERIFY(!one->documentSlot().changed);
        QCOMPARE(two->text(), QString("<B>two</B>"));
        QCOMPARE(two->documentSlot().path, second);
        // The list runs from newest to oldest, and the second file was opened last, so it comes
        // first. Files that failed to open take no place above the two good ones.
        QCOMPARE(main.settings().read("RecentFiles", "Recent0", ""), second);
        QCOMPARE(main.settings().read("RecentFiles", "Recent1", ""), first);
        if (onDocument)
            QCOMPARE(f.doc(0)->text(), QString("kept"));

        QStringList messages;
        for (const ScriptedDialogs::Box &box : std::as_const(f.sandbox.dialogs.boxes)) {
            messages << box.text;
            QCOMPARE(box.title, QString("Markwright Studio"));
        }
        // The messages come in the order of the dropped files, one for each that failed, so a
        // failure neither stops the run nor is reported twice.
        QCOMPARE(messages,
                 QStringList({"The file is too large to open.", "Can't open file: " + missing,
                              "Can't open file: " + folder}));
        main.close();
    }

    // A drag without files is the text box's own: the text goes in where it
    // was dropped and no document opens.
    void droppedTextStillGoesIntoTheTextBox()
    {
        WorkbenchFixture f;
        frmMain &main = f.start();
        f.mainItem("mnuNew")->trigger();
        QPlainTextEdit *box = f.doc(0)->Text1;
        // The box starts empty so that the comparison below sees the dropped text and nothing
        // else.
        box->setPlainText(QString());
        QMimeData data;
        data.setText("<I>moved</I>");
        QVERIFY(dropOn(*box->viewport(), data));
        QCOMPARE(f.doc(0)->text(), QString("<I>moved</I>"));
        // An opening that was wrongly queued would run here, before the slots are counted. Slot 0
        // is the document that mnuNew made.
        QCoreApplication::processEvents();
        QCOMPARE(main.lastSlot(), 0);
        QVERIFY(f.sandbox.dialogs.boxes.isEmpty());
        // The main window takes nothing but files.
        QVERIFY(!dropOn(main, data));
        main.close();
    }
};

// Supplies main() with the application object that the widgets need. The moc file is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(FileDropTest)
#include "FileDropTest.moc"
