// SPDX-License-Identifier: MIT
#include "platform/core/FileAccess.h"
#include "platform/core/FileSave.h"
#include "platform/core/SettingsStore.h"
#include "platform/core/TextFile.h"
#include "platform/desktop/CommonDialog.h"
#include "platform/desktop/Twips.h"
#include "tests/support/FileFaults.h"
#include "tests/support/TestSandbox.h"

#include <QDialog>
#include <QDir>
#include <QPushButton>
#include <QTest>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

using namespace platform;
using inkhold::test::TestSandbox;

// Tests the services the program builds on: stored settings, file saving and reading, the shared
// file dialog, modal dialogs and twip conversion. The sandbox supplies a temporary folder and
// scripted answers for dialogs, so nothing waits for a user: answers are queued first, the dialog
// is shown, and then the result and the record of what was shown are compared. Settings are
// checked by writing, flushing and reading through a second store. On Windows a further test looks
// at the registry directly.
class PlatformServicesTest : public QObject
{
    Q_OBJECT
private slots:
    void settingsReadDefaultsAndSectionsInOrder()
    {
        TestSandbox sandbox;
        auto store = SettingsStore::atFile(sandbox.path("Inkhold.conf"));
        // A key that was not written gives the caller's default, or an empty string when none is
        // passed, as in the next check.
        QCOMPARE(store->read("Pos", "Width", "7665"), QString("7665"));
        QCOMPARE(store->read("Pos", "Top"), QString());
        // The values contain a comma and a space, such as "/tmp/a, b Recent0", because a settings
        // format may treat a comma as a list separator and split the text.
        for (const char *key : {"Recent0", "Recent1", "Recent2", "Recent3"})
            store->write("RecentFiles", key, QString("/tmp/a, b ") + key);
        // Has to happen before the second store opens the same path, as the first store is still
        // alive and may hold values not yet in the file.
        store->flush();

        auto again = SettingsStore::atFile(sandbox.path("Inkhold.conf"));
        const auto values = again->readSection("RecentFiles");
        QCOMPARE(values.size(), 4);
        QCOMPARE(values[0].first, QString("Recent0"));
        QCOMPARE(values[3].second, QString("/tmp/a, b Recent3"));
    }

    void garbageSettingsFileReadsAsDefaults()
    {
        TestSandbox sandbox;
        // Control bytes, an unfinished section header, a value without a key, and finally a "Top"
        // with no value. Since that last key carries the name asked for below, it must still count
        // as absent.
        const QString file = sandbox.writeFile("Inkhold.conf", "\x01\x02[[[==\n=x\n[Pos\nTop");
        auto store = SettingsStore::atFile(file);
        QCOMPARE(store->read("Pos", "Top", "0"), QString("0"));
        // The damaged file must also accept new values, not just be tolerated when read.
        store->write("Pos", "Top", "15");
        QCOMPARE(store->read("Pos", "Top"), QString("15"));
    }

    void atomicWriteKeepsOldFileOnFailure()
    {
        TestSandbox sandbox;
        const QString target = sandbox.writeFile("doc.html", "old");
        FileError error = saveFile(target, "new");
        QVERIFY(!error.failed());
        QCOMPARE(TestSandbox::readFile(target), QByteArray("new"));

        // The parent folder does not exist, and the save must report that instead of creating it.
        error = saveFile(sandbox.path("missing/doc.html"), "x");
        QVERIFY(error.failed());
        QVERIFY(!error.text.isEmpty());
        QDir(sandbox.dir.path()).mkdir("folder");
        error = saveFile(sandbox.path("folder"), "x");
        QVERIFY(error.failed());
        QVERIFY(!error.text.isEmpty());
        // A save that cleared its target before writing could have removed the empty folder.
        QVERIFY(QFileInfo(sandbox.path("folder")).isDir());

        // A full disk is a failure, never a truncated file reported as saved.
        if (!inkhold::test::DiskFull::available())
            QSKIP("no full disk can be made for one process on this system");
        {
            inkhold::test::DiskFull full;
            error = saveFile(target, QByteArray(4096, 'z'));
            QVERIFY(error.failed());
        }
        QVERIFY(!error.text.isEmpty());
        // The text is "new" from the first save, not the "old" the file began with.
        QCOMPARE(TestSandbox::readFile(target), QByteArray("new"));
        // Folders are not listed, so "folder" does not appear; a leftover temporary file would.
        QCOMPARE(QDir(sandbox.dir.path()).entryList(QDir::Files), QStringList{"doc.html"});
    }

    void fileSizeAndReading()
    {
        TestSandbox sandbox;
        const QString file = sandbox.writeFile("a.txt", QByteArray(65000, 'x'));
        // The size is optional so that an empty file, with size 0, can be told apart from no file
        // at all. A missing path and a folder both give no value.
        QCOMPARE(fileSize(file), std::optional<qint64>(65000));
        QCOMPARE(fileSize(sandbox.path("none")), std::nullopt);
        QCOMPARE(fileSize(sandbox.dir.path()), std::nullopt);
        FileRead read = readRegularFile(sandbox.path("none"));
        QVERIFY(read.error.failed());
        QVERIFY(!read.error.text.isEmpty());
        QVERIFY(readRegularFile(sandbox.dir.path()).error.failed());
        // No limit is passed here, so the default one must admit 65000 bytes.
        read = readRegularFile(file);
        QVERIFY(!read.error.failed());
        QCOMPARE(read.bytes.size(), 65000);
    }

    void filterListBecomesNameFilters()
    {
        // The list alternates label and pattern between bars: four parts become two filters, each
        // with its pattern in brackets. An empty list gives no filters, not one blank entry.
        QCOMPARE(CommonDialog::nameFilters("HTML Files|*.html|All Files|*.*"),
                 (QStringList{"HTML Files (*.html)", "All Files (*.*)"}));
        QCOMPARE(CommonDialog::nameFilters(""), QStringList());
    }

    void commonDialogKeepsStateAndReportsCancel()
    {
        TestSandbox sandbox;
        // This is a reference to a shared object, so what is set on it carries over from one
        // showing to the next.
        CommonDialog &cdlg = commonDialog();
        cdlg.setFilter("All Files|*.*");
        // Answers are used up in the order they were queued: the path goes to the open dialog, the
        // cancel to the save dialog.
        sandbox.fileDialog.queuePath("/x/y/Page.htm");
        sandbox.fileDialog.queueCancel();
        QVERIFY(cdlg.showOpen(nullptr));
        QCOMPARE(cdlg.fileName(), QString("/x/y/Page.htm"));
        QCOMPARE(cdlg.fileTitle(), QString("Page.htm"));
        QVERIFY(!cdlg.showSave(nullptr));
        QCOMPARE(sandbox.fileDialog.shown.size(), 2);
        // The filter was set once, before the first showing, and the second one must still have
        // it.
        QCOMPARE(sandbox.fileDialog.shown[1].filter, QString("All Files|*.*"));
        QVERIFY(sandbox.fileDialog.shown[1].mode == CommonDialog::Mode::Save);
    }

    void okMakesTheChosenFoldersCurrent_data()
    {
        QTest::addColumn<bool>("save");
        QTest::newRow("Open") << false;
        QTest::newRow("Save As") << true;
    }

    void okMakesTheChosenFoldersCurrent()
    {
        QFETCH(bool, save);
        TestSandbox sandbox;
        QVERIFY(QDir(sandbox.dir.path()).mkpath("work/pages"));
        // The system may report the current folder with symlinks resolved, and a temporary folder
        // can lie behind one. The canonical path keeps both sides in the same form.
        const QString folder = QDir(sandbox.path("work/pages")).canonicalPath();
        CommonDialog &cdlg = commonDialog();
        const auto show = [&] { return save ? cdlg.showSave(nullptr) : cdlg.showOpen(nullptr); };

        sandbox.fileDialog.queuePath(folder + "/page.htm");
        QVERIFY(show());
        QCOMPARE(QDir::currentPath(), folder);

        // Cancel, or a file in a folder that does not exist, leaves it where it is.
        sandbox.fileDialog.queueCancel();
        QVERIFY(!show());
        // The dialog still counts as accepted although the folder is missing; only the change of
        // current folder does not take place.
        sandbox.fileDialog.queuePath(sandbox.path("gone/page.htm"));
        QVERIFY(show());
        QCOMPARE(QDir::currentPath(), folder);
    }

    void scriptedModalRunsHandlerAndRecords()
    {
        TestSandbox sandbox;
        QDialog dialog;
        dialog.setObjectName("frmTest");
        auto *ok = new QPushButton("Ok", &dialog);
        connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        // The handler is queued before the dialog runs and acts from inside it: the click on the
        // button leads to accept, which ends the modal run.
        sandbox.dialogs.onModal([&](QDialog &d) {
            QVERIFY(d.isVisible());
            QTest::mouseClick(ok, Qt::LeftButton);
        });
        QCOMPARE(dialogs().runModal(dialog), int(QDialog::Accepted));
        // The one handler was used up by the first run. With none left, the dialog comes back as
        // rejected instead of waiting for input.
        QCOMPARE(dialogs().runModal(dialog), int(QDialog::Rejected));
        QCOMPARE(sandbox.dialogs.modalDialogs, (QStringList{"frmTest", "frmTest"}));
        QVERIFY(!dialog.isVisible());
    }

    void twipsRoundTrip()
    {
        // 1440 twips are one inch. At 96 dots per inch that is 96 pixels of 15 twips each, which
        // multiplies back to 1440 without a rounding loss.
        QCOMPARE(pixelsToTwipsX(twipsToPixelsX(1440)), 1440);
        QVERIFY(twipsToPixelsY(7665) > 0);
    }

#ifdef Q_OS_WIN
    // The store is the registry: HKEY_CURRENT_USER\Software\<organization>\<section>,
    // one value a key.
    void settingsLiveInTheUsersRegistry()
    {
        // The process id in the name keeps two test runs at the same time from sharing a key.
        const QString organization =
            QStringLiteral("InkholdTest%1").arg(QCoreApplication::applicationPid());
        {
            SettingsStore store(organization);
            store.write("RecentFiles", "Recent1", "C:\\pages\\b.htm");
            // The two escaped bytes are the UTF-8 form of one non-ASCII letter, which must survive
            // the way into the registry and back.
            store.write("RecentFiles", "Recent0", QString::fromUtf8("C:\\pages\\\xC3\xBC.htm"));
            store.flush();
        }
        const std::wstring key = (QStringLiteral("Software\\") + organization).toStdWString();
        wchar_t value[64] = {};
        // The registry call takes the size in bytes, not characters, and writes the length it used
        // back into it.
        DWORD size = sizeof value;
        // Read through the Windows API and not through the store, so a mistake made alike in
        // writing and reading would still show.
        const LSTATUS got = RegGetValueW(HKEY_CURRENT_USER, (key + L"\\RecentFiles").c_str(),
                                         L"Recent0", RRF_RT_REG_SZ, nullptr, value, &size);
        const auto values = SettingsStore(organization).readSection("RecentFiles");
        // Deleted before the comparisons, because a failing QCOMPARE returns at once and would
        // leave the key behind in the user's registry.
        RegDeleteTreeW(HKEY_CURRENT_USER, key.c_str());
        QCOMPARE(got, LSTATUS(ERROR_SUCCESS));
        QCOMPARE(QString::fromWCharArray(value), QString::fromUtf8("C:\\pages\\\xC3\xBC.htm"));
        QCOMPARE(values.size(), 2);
        // Searched for and not indexed, so the order in which the registry lists its values does
        // not matter.
        QVERIFY(values.contains(qMakePair(QString("Recent1"), QString("C:\\pages\\b.htm"))));
    }
#endif
};

QTEST_MAIN(PlatformServicesTest)
#include "PlatformServicesTest.moc"
