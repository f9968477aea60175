// SPDX-License-Identifier: MIT
#include "ledgerly/ExportAnswers.h"
#include "ledgerly/frmSimpleExport.h"
#include "ledgerly/grid/DataControl.h"
#include "ledgerly/grid/DataGrid.h"
#include "ledgerly/grid/TableModel.h"
#include "ledgerly/table/NullValue.h"
#include "ledgerly/table/RecordSet.h"
#include "ledgerly/tablesaver/ComponentFactory.h"
#include "ledgerly/tablesaver/TableSaver.h"
#include "platform/desktop/Twips.h"
#include "tests/ledgerly/fixture/DbfFixture.h"
#include "tests/support/TestSandbox.h"

#include "tests/support/FileFaults.h"
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>

#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

using namespace ledgerly;
using namespace inkhold::test;
using platform::MsgIcon;
using tablesaver::TableSaver;

namespace {

// Works in the sandbox as the current folder, where Save writes.
struct InFolder
{
    // The previous folder is saved in the initialiser list, before the body changes it, because
    // the current folder belongs to the whole process. The tests declare this object after their
    // sandbox, so it is destroyed first and the process has left the folder by the time the
    // sandbox goes.
    explicit InFolder(const QString &folder) : old(QDir::currentPath())
    {
        QDir::setCurrent(folder);
    }
    ~InFolder() { QDir::setCurrent(old); }
    QString old;
};

// Writes two records with three fields added to the standard six, each chosen to meet a rule of
// the export: Comments is left out of the file, Fax has a filler for missing values, and FAX
// differs from Fax only in case. Each record leaves one of Fax and FAX without a value, so a
// mix-up between the two shows in the output. Returns the path so that a test can compare the
// table's bytes before and after.
QString writeTable(const TestSandbox &sandbox)
{
    QList<FixtureField> fields = ledgerlyFields();
    fields << FixtureField{"Comments", 'C', 20, 0} << FixtureField{"Fax", 'C', 12, 0}
           << FixtureField{"FAX", 'C', 12, 0};
    const QString path = sandbox.path("Ledgerly.dbf");
    writeDbf(path, fields,
             {{{QString("A-1"), QString("Lamp"), 12.5, 2.0, QString("x"), QVariant(),
                QString("fragile"), QString("555-0100"), QVariant()}},
              {{QString("A-2"), QString("Desk, \"oak\""), 140.0, 9.5, QVariant(), QVariant(),
                QVariant(), QVariant(), QString("555-0199")}}});
    return path;
}

// What a save of writeTable's records must give, byte for byte. Text is quoted with inner quotes
// doubled, numbers stand bare with two decimals, and a missing value leaves nothing between its
// commas. The second record has no Fax and so reads "Unknown", while the first record's missing
// FAX stays empty.
const QByteArray kExpectedFile =
    "\"PRODUCTID\",\"DESCRIPT\",\"PRICE\",\"SHIPPING\",\"MISC1\",\"MISC2\",\"Fax\",\"FAX\"\r\n"
    "\"A-1\",\"Lamp\",12.50,2.00,\"x\",,\"555-0100\",\r\n"
    "\"A-2\",\"Desk, \"\"oak\"\"\",140.00,9.50,,,\"Unknown\",\"555-0199\"\r\n";

// Stands in for the component and notes every call the window makes.
class RecordingSaver : public TableSaver
{
public:
    // Static because the factory makes the saver on the window's behalf and the test reads the log
    // without holding the object. Every instance adds to the same list, so it has to be cleared
    // before each save that is checked.
    static inline QStringList log;
    // Notes the call first and then passes it to the real saver, so the export still runs and its
    // file can be checked as well as the order of calls.
    std::optional<tablesaver::ComError> putProperty(int id, const QVariant &value) override
    {
        noteOldFile();
        // A record set has no text form, so its address is logged; the test compares it with the
        // address of Data1's own record set.
        const QString shown = id == SourceRecordsId
                                  ? QString::number(quintptr(value.value<RecordSet *>()))
                                  : value.toString();
        log << QString("put %1 %2").arg(id).arg(shown);
        return TableSaver::putProperty(id, value);
    }
    std::optional<tablesaver::ComError> invoke(int id) override
    {
        noteOldFile();
        log << QString("invoke %1").arg(id);
        return TableSaver::invoke(id);
    }

private:
    // Adds a line to the log only while the old export still exists. The expected log has no such
    // line, so a window that sets a property before deleting the old file fails the comparison.
    // The name is relative and is looked up in the current folder, which the test must have set.
    void noteOldFile()
    {
        if (QFile::exists("ledgerly.txt"))
            log << "ledgerly.txt still there";
    }
};

} // namespace

// Drives the export window as a user would and checks the messages, the calls to the saver and the
// bytes on disk. The window opens its table while it is being constructed, so a test writes the
// table, and registers any replacement saver, before it creates the window. Message boxes are
// collected in sandbox.dialogs.boxes, where a test reads their text, title and icon.
class ExportWindowTest : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this after each test function and each data row, so a window left open is
    // reported against the test that left it. Comparing with an empty list puts the leftover
    // entries in the failure text.
    void cleanup() { QCOMPARE(visibleTopLevelWindows(), QStringList()); }

    void controlsStandWhereTheFormPutsThem()
    {
        TestSandbox sandbox;
        writeTable(sandbox);
        frmSimpleExport w(sandbox.dir.path());
        QCOMPARE(w.windowTitle(), QString("Tallyport"));
        QCOMPARE(w.centralWidget()->palette().color(QPalette::Window), QColor(0, 0, 0x80));
        QCOMPARE(w.centralWidget()->minimumSize(), platform::twipsSize(8655, 6570));
        // Places are in twips and go through the platform's conversion, so no pixel numbers are
        // fixed here. The four controls of the bottom row are hidden but must still exist, since
        // they hold the format and the file name that a save hands to the saver.
        const struct
        {
            const char *name;
            QRect place;
            bool shown;
        } controls[] = {
            {"Data1", platform::twipsRect(120, 240, 1200, 330), true},
            {"cmdSave", platform::twipsRect(6480, 240, 972, 348), true},
            {"cmdClose", platform::twipsRect(7560, 240, 972, 348), true},
            {"DBGrid1", platform::twipsRect(120, 600, 8415, 5535), true},
            {"lblFormat", platform::twipsRect(480, 6240, 975, 255), false},
            {"cboExportFormat", platform::twipsRect(1560, 6240, 2535, 315), false},
            {"lblFile", platform::twipsRect(4680, 6240, 1335, 255), false},
            {"txtFileName", platform::twipsRect(6120, 6240, 2535, 300), false},
        };
        for (const auto &c : controls) {
            auto *widget = w.findChild<QWidget *>(c.name);
            QVERIFY2(widget, c.name);
            QCOMPARE(widget->geometry(), c.place);
            // The window is not shown in this test, so isVisible() would be false for every
            // control. isVisibleTo() tells whether the control would appear once the window does.
            QCOMPARE(widget->isVisibleTo(&w), c.shown);
        }
        QCOMPARE(w.cmdSave->text(), QString("&Save"));
        QVERIFY(w.cmdSave->isDefault());
        QCOMPARE(w.cmdClose->text(), QString("&Close"));
        QCOMPARE(w.lblFormat->text(), QString("&Format:"));
        QCOMPARE(w.lblFile->text(), QString("&Output FileName:"));
        QCOMPARE(w.txtFileName->text(), QString("ledgerly.txt"));
        QCOMPARE(w.Data1->caption(), QString("Data1"));
        QCOMPARE(w.mnuFile->title(), QString("&File"));
        QCOMPARE(w.mnuFile->actions(), (QList<QAction *>{w.mnuSave, w.mnuClose}));
        QCOMPARE(w.mnuSave->text(), QString("S&ave"));
        QCOMPARE(w.mnuClose->text(), QString("C&lose"));
        QCOMPARE(w.findChild<TableSaver *>("TableSaver1"), nullptr); // not a visible child
        QCOMPARE(w.TableSaver1->objectName(), QString("TableSaver1"));

        const QStringList captions{"ITEM#", "DESCRIPTION", "PRICE", "SHIPPING", "MISC1", "MISC2"};
        const int widths[] = {945, 5370, 870, 870, 870, 870};
        TableModel &m = *w.DBGrid1->tableModel();
        // Covers the first six columns; the three fields added by writeTable are not looked at.
        // Columns 2 and 3, PRICE and SHIPPING, are the ones aligned right.
        for (int c = 0; c < 6; ++c) {
            QCOMPARE(m.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), captions[c]);
            QCOMPARE(w.DBGrid1->horizontalHeader()->sectionSize(c),
                     platform::twipsToPixelsX(widths[c]));
            const Qt::Alignment expected = c == 2 || c == 3 ? Qt::AlignRight : Qt::AlignLeft;
            QCOMPARE(m.data(m.index(0, c), Qt::TextAlignmentRole).value<Qt::Alignment>(),
                     expected | Qt::AlignVCenter);
        }
        // The grid shows money in the system locale's currency format, so the expected text is
        // built the same way. The export writes the same 140.0 as a plain 140.00.
        QCOMPARE(m.data(m.index(1, 2), Qt::DisplayRole).toString(),
                 QLocale::system().toCurrencyString(140.0));
        QCOMPARE(m.data(m.index(0, 3), Qt::DisplayRole).toString(),
                 QLocale::system().toCurrencyString(2.0));
        QCOMPARE(m.data(m.index(1, 1), Qt::DisplayRole).toString(), QString("Desk, \"oak\""));
        QVERIFY(sandbox.dialogs.boxes.isEmpty());
    }

    // The entries are sorted by name, so an entry's position says nothing about its format number,
    // which travels as item data. "Text;" stands at index 15 but carries 20, and "dBASE 5.0;" with
    // 4 comes before "dBASE IV;" with 3.
    void formatListIsSortedWithTextSelected()
    {
        TestSandbox sandbox;
        writeTable(sandbox);
        frmSimpleExport w(sandbox.dir.path());
        QStringList entries;
        QList<int> numbers;
        for (int i = 0; i < w.cboExportFormat->count(); ++i) {
            entries << w.cboExportFormat->itemText(i);
            numbers << w.cboExportFormat->itemData(i).toInt();
        }
        QCOMPARE(entries, (QStringList{"Access 2.0;", "Access 7.0;", "dBASE 5.0;", "dBASE IV;",
                                       "Excel 4.0;", "Excel 5.0;", "Excel 7.0;", "FoxPro 2.5;",
                                       "FoxPro 2.6;", "FoxPro 3.0;", "Html;", "Lotus WK3;",
                                       "Lotus WK4;", "Paradox 4.x;", "Paradox 5.x;", "Text;"}));
        QCOMPARE(numbers, (QList<int>{0, 1, 4, 3, 6, 7, 8, 10, 11, 12, 13, 15, 16, 18, 19, 20}));
        QCOMPARE(w.cboExportFormat->currentText(), QString("Text;"));
        QCOMPARE(w.cboExportFormat->currentData().toInt(), 20);
    }

    // An action of 0 means that the query must leave the answer as it was; 1 and 2 are answers it
    // must set. The names are matched by exact case, so Comments and Fax are acted on while
    // comments, fax and FAX are not.
    void answersTheComponentsEvents_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("action");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("expected");
        const QVariant unknown("Unknown");
        QTest::newRow("Comments") << "Comments" << 1 << QVariant() << QVariant();
        QTest::newRow("comments") << "comments" << 0 << QVariant() << QVariant();
        QTest::newRow("Fax empty") << "Fax" << 2 << QVariant() << unknown;
        QTest::newRow("Fax empty text") << "Fax" << 2 << QVariant(QString("")) << unknown;
        QTest::newRow("Fax null") << "Fax" << 2 << nullValue() << unknown;
        // A blank and a zero count as real values and must pass through unchanged; only a value
        // that is missing gets the filler.
        QTest::newRow("Fax one blank") << "Fax" << 2 << QVariant(" ") << QVariant(" ");
        QTest::newRow("Fax number") << "Fax" << 2 << QVariant(0) << QVariant(0);
        QTest::newRow("Fax text") << "Fax" << 2 << QVariant("555") << QVariant("555");
        QTest::newRow("fax") << "fax" << 0 << nullValue() << nullValue();
        QTest::newRow("FAX") << "FAX" << 0 << QVariant("") << QVariant("");
        QTest::newRow("PRICE") << "PRICE" << 0 << QVariant() << QVariant();
    }
    void answersTheComponentsEvents()
    {
        QFETCH(QString, name);
        QFETCH(int, action);
        QFETCH(QVariant, value);
        QFETCH(QVariant, expected);
        // Two starting values tell "left alone" from "set to 0": with a start of 0 alone, a query
        // that wrongly wrote 0 would pass, but from 7 it fails.
        for (qint16 start : {qint16(0), qint16(7)}) {
            qint16 answer = start;
            answerFieldQuery(name, answer);
            QCOMPARE(answer, action == 0 ? start : qint16(action));
        }
        answerFieldValue(value, name);
        // The types are compared separately because QVariant can call values of different numeric
        // types equal, which would hide a changed type.
        QCOMPARE(value.metaType(), expected.metaType());
        QCOMPARE(value, expected);
    }

    // The order matters: the old file goes first, then name, format and records are set, and the
    // export is invoked last, when it has all it needs.
    void saveDeletesTheOldFileThenSetsNameFormatRecordsAndExports()
    {
        TestSandbox sandbox;
        writeTable(sandbox);
        InFolder here(sandbox.dir.path());
        // The recorder must be registered before the window is built, because the window gets its
        // saver through this registration. The call hands back the factory it replaces, which is
        // kept for putting back at the end.
        const auto previous =
            tablesaver::registerClass(QString::fromUtf16(tablesaver::kTableSaverProgId),
                                      [] { return std::make_unique<RecordingSaver>(); });
        {
            frmSimpleExport w(sandbox.dir.path());
            // The second round shows that a save sets every property again and deletes the old
            // file again, instead of relying on what the first one left.
            for (int save = 0; save < 2; ++save) {
                RecordingSaver::log.clear();
                // Gives each round an old file to delete; without one the recorder's check would
                // have nothing to find.
                sandbox.writeFile("ledgerly.txt", "old");
                w.cmdSave->click();
                const QString records = QString::number(quintptr(w.Data1->Recordset()));
                QCOMPARE(RecordingSaver::log, (QStringList{"put 2 ledgerly.txt", "put 3 20",
                                                           "put 1 " + records, "invoke 4"}));
            }
        }
        // The registration is shared by the process, so later tests would get the recorder if it
        // stayed. The block above has already destroyed the window by now.
        tablesaver::registerClass(QString::fromUtf16(tablesaver::kTableSaverProgId), previous);
        QCOMPARE(fileBytes(sandbox.path("ledgerly.txt")), kExpectedFile);
    }

    void buttonMenuAndEnterWriteTheSameFile()
    {
        TestSandbox sandbox;
        const QString table = writeTable(sandbox);
        const QByteArray before = fileBytes(table);
        InFolder here(sandbox.dir.path());
        frmSimpleExport w(sandbox.dir.path());
        // Puts the current record on the last row before saving. The file must still start at the
        // first record, and the save must bring the current record back to row 1, counted from 0.
        w.Data1->moveLast();
        w.cmdSave->click();
        QCOMPARE(fileBytes("ledgerly.txt"), kExpectedFile);
        // Without this removal, a menu command that did nothing would pass on the file the button
        // wrote.
        QFile::remove("ledgerly.txt");
        w.mnuSave->trigger();
        QCOMPARE(fileBytes("ledgerly.txt"), kExpectedFile);
        QFile::remove("ledgerly.txt");
        QTest::keyClick(&w, Qt::Key_Return);
        QCOMPARE(fileBytes("ledgerly.txt"), kExpectedFile);
        QVERIFY(sandbox.dialogs.boxes.isEmpty());
        QCOMPARE(w.Data1->currentRow(), 1); // the grid's record stays current
        QCOMPARE(fileBytes(table), before);
    }

    // A folder that does not exist gives one message on opening and an empty grid, not a failed
    // window. A save then reaches the saver without records, reports error 31004 and writes
    // nothing.
    void missingTableOpensEmptyAndSaveReportsNoRecordSource()
    {
        TestSandbox sandbox;
        InFolder here(sandbox.dir.path());
        const QString folder = sandbox.path("Ledgerly");
        frmSimpleExport w(folder);
        QCOMPARE(sandbox.dialogs.boxes.size(), 1);
        const auto open = sandbox.dialogs.boxes[0];
        QCOMPARE(open.text, "Can't open table Ledgerly in " + QDir::toNativeSeparators(folder) +
                                "\r\nThe folder does not exist.");
        QCOMPARE(open.title, QString("Tallyport"));
        QCOMPARE(open.icon, MsgIcon::Exclamation);
        QCOMPARE(w.DBGrid1->model()->rowCount(), 0);

        // The window is shown so that the later isVisible() check can prove that the failed save
        // did not close it.
        w.show();
        w.cmdSave->click();
        QCOMPARE(sandbox.dialogs.boxes.size(), 2);
        const auto saved = sandbox.dialogs.boxes[1];
        QCOMPARE(saved.text, QString("Error saving Data1 as Text;\r\nError Number: 31004\r\n"
                                     "No record source is set."));
        QCOMPARE(saved.title, QString("Tallyport"));
        // The save report carries no icon, unlike the message about opening the table, which has
        // the exclamation mark.
        QCOMPARE(saved.icon, MsgIcon::None);
        QCOMPARE(saved.buttons, platform::MsgButtons::Ok);
        QVERIFY(w.isVisible());
        QVERIFY(!QFile::exists("ledgerly.txt"));
        w.close();
    }

    void anOutputThatCannotBeWrittenIsReported()
    {
        TestSandbox sandbox;
        const QString table = writeTable(sandbox);
        const QByteArray before = fileBytes(table);
        InFolder here(sandbox.dir.path());
        // A folder under the output's name blocks both steps of a save, for any user, since QFile
        // removes files only and cannot open a folder for writing.
        QDir(sandbox.dir.path()).mkdir("ledgerly.txt"); // cannot be deleted nor written
        frmSimpleExport w(sandbox.dir.path());
        w.cmdSave->click();
        QCOMPARE(sandbox.dialogs.boxes.size(), 1);
        // The report has three lines joined by CR LF: what was being saved, the error number and
        // the reason.
        const QStringList lines = sandbox.dialogs.boxes[0].text.split("\r\n");
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0], QString("Error saving Data1 as Text;"));
        QCOMPARE(lines[1], QString("Error Number: 31002"));
        // Only the start of the reason is compared; the rest, after the colon, is not pinned down.
        QVERIFY2(lines[2].startsWith("Cannot create the output file ledgerly.txt: "),
                 qPrintable(lines[2]));
        QVERIFY(QFileInfo("ledgerly.txt").isDir());
        QCOMPARE(fileBytes(table), before);
    }

    void exportFaultsLeaveNoPartialFile_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("full disk") << "full";
        QTest::newRow("read-only old export") << "read-only";
        QTest::newRow("current folder vanished") << "vanished";
    }
    // Each fault strikes the same save, and each must give exactly one report, leave no
    // half-written file and leave the table untouched. Exports go to a subfolder so that the table
    // beside it outlives the "vanished" case.
    void exportFaultsLeaveNoPartialFile()
    {
        QFETCH(QString, fault);
#ifdef Q_OS_WIN
        if (fault == "vanished")
            QSKIP("Windows removes no folder that is a program's current folder");
#endif
        if (fault == "full" && !DiskFull::available())
            QSKIP("no full disk can be made for one process on this system");
        TestSandbox sandbox;
        const QString table = writeTable(sandbox);
        const QByteArray before = fileBytes(table);
        QDir(sandbox.dir.path()).mkdir("out");
        const QString out = sandbox.path("out");
        InFolder here(out);
        const QString old = sandbox.writeFile("out/ledgerly.txt", "old export");
        std::unique_ptr<ReadOnlyFile> readOnly;
        if (fault == "read-only") {
            readOnly = std::make_unique<ReadOnlyFile>(old);
            // Setting a file read-only does not take effect everywhere, and the row is skipped
            // where it has not, since the save would then simply succeed.
            if (!readOnly->active())
                QSKIP("this file system cannot make a file read-only");
        }
        // The window is built before the folder vanishes or the disk fills, so that the fault hits
        // the save and not the opening of the table.
        frmSimpleExport w(sandbox.dir.path());
        if (fault == "vanished")
            QVERIFY(QDir(out).removeRecursively());
        {
            // The disk is full only inside this block, during the click. The checks and the second
            // save below need to write again.
            std::unique_ptr<DiskFull> full;
            if (fault == "full")
                full = std::make_unique<DiskFull>();
            w.cmdSave->click();
        }
        QCOMPARE(sandbox.dialogs.boxes.size(), 1);
        const QStringList lines = sandbox.dialogs.boxes[0].text.split("\r\n");
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0], QString("Error saving Data1 as Text;"));
        // The number may differ from fault to fault, so only its label is checked, and that some
        // reason follows it.
        QVERIFY(lines[1].startsWith("Error Number: "));
        QVERIFY(!lines[2].isEmpty());
        // A read-only export cannot be replaced and keeps its old bytes. On a full disk the old
        // file has already been deleted when writing fails, so neither it nor a partial new one
        // may remain.
        if (fault == "read-only")
            QCOMPARE(fileBytes(old), QByteArray("old export"));
        else if (fault == "full")
            QVERIFY(!QFileInfo::exists(old));
        // Counts hidden files too, so a temporary file under another name is caught. The one file
        // allowed is the read-only old export; the folder itself may be gone.
        if (QFileInfo::exists(out))
            QCOMPARE(QDir(out).entryList(QDir::Files | QDir::Hidden).size(),
                     fault == "read-only" ? 1 : 0);
        QCOMPARE(fileBytes(table), before);
        // The protection has to be lifted before the old export is removed below, because Windows
        // does not delete a read-only file.
        readOnly.reset();
        // The window goes on: with the fault gone the same Save succeeds.
        QDir().mkpath(out);
        // Needed even though the path is the same: after "vanished" the process still stands in
        // the removed folder, not in the new one made under its name.
        QDir::setCurrent(out);
        QFile::remove("ledgerly.txt");
        sandbox.dialogs.boxes.clear();
        w.cmdSave->click();
        QCOMPARE(sandbox.dialogs.boxes.size(), 0);
        QCOMPARE(fileBytes("ledgerly.txt"), kExpectedFile);
    }

    // "ELEVEN CHAR" is 11 characters long, one more than PRODUCTID holds. The model must refuse
    // it, explain why and go on showing the stored value.
    void refusedGridEditIsExplained()
    {
        TestSandbox sandbox;
        writeTable(sandbox);
        frmSimpleExport w(sandbox.dir.path());
        TableModel &m = *w.DBGrid1->tableModel();
        QVERIFY(!m.setData(m.index(0, 0), "ELEVEN CHAR", Qt::EditRole));
        // The message may come after setData has returned, so this waits while events are
        // processed instead of checking once.
        QTRY_COMPARE(sandbox.dialogs.boxes.size(), 1);
        QCOMPARE(sandbox.dialogs.boxes[0].text,
                 QString("The text is too long for field PRODUCTID, which holds at most 10 "
                         "characters."));
        QCOMPARE(sandbox.dialogs.boxes[0].icon, MsgIcon::Exclamation);
        QCOMPARE(sandbox.dialogs.boxes[0].title, QString("Tallyport"));
        QCOMPARE(m.data(m.index(0, 0), Qt::DisplayRole).toString(), QString("A-1"));
    }

    // Closing only hides the window, which lives on the stack here, so the same one can be shown
    // again to try the menu command.
    void closeButtonAndMenuCloseTheWindow()
    {
        TestSandbox sandbox;
        writeTable(sandbox);
        frmSimpleExport w(sandbox.dir.path());
        w.show();
        w.cmdClose->click();
        QVERIFY(!w.isVisible());
        w.show();
        w.mnuClose->trigger();
        QVERIFY(!w.isVisible());
    }
};

QTEST_MAIN(ExportWindowTest)
#include "ExportWindowTest.moc"
