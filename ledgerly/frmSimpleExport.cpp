// SPDX-License-Identifier: MIT
#include "ledgerly/frmSimpleExport.h"

#include "ledgerly/ExportAnswers.h"
#include "ledgerly/ExportFormats.h"
#include "ledgerly/ProgramIdentity.h"
#include "ledgerly/WindowMessages.h"
#include "ledgerly/grid/DataControl.h"
#include "ledgerly/grid/DataGrid.h"
#include "ledgerly/grid/TableModel.h"
#include "ledgerly/table/DbfTable.h"
#include "ledgerly/table/GridMessages.h"
#include "ledgerly/tablesaver/ComponentFactory.h"
#include "ledgerly/tablesaver/TableSaver.h"
#include "platform/desktop/Dialogs.h"
#include "platform/desktop/FormControls.h"
#include "platform/desktop/ReadableColor.h"
#include "platform/desktop/Twips.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

#include <optional>
#include <utility>

using platform::named;
using platform::placeControl;
using tablesaver::TableSaver;

namespace ledgerly {

namespace {

const QString kTitle = QString::fromUtf16(kProgramTitle);

// Used both to build the grid and, in Form_Load(), to look for missing fields, so a column added
// here is also checked against the table.
QList<GridColumn> gridColumns()
{
    return {
        {QStringLiteral("ITEM#"), QStringLiteral("PRODUCTID"), Qt::AlignLeft, NumberFormat::None,
         945},
        {QStringLiteral("DESCRIPTION"), QStringLiteral("DESCRIPT"), Qt::AlignLeft,
         NumberFormat::None, 5370},
        {QStringLiteral("PRICE"), QStringLiteral("PRICE"), Qt::AlignRight, NumberFormat::Currency,
         870},
        {QStringLiteral("SHIPPING"), QStringLiteral("SHIPPING"), Qt::AlignRight,
         NumberFormat::Currency, 870},
        {QStringLiteral("MISC1"), QStringLiteral("MISC1"), Qt::AlignLeft, NumberFormat::None, 870},
        {QStringLiteral("MISC2"), QStringLiteral("MISC2"), Qt::AlignLeft, NumberFormat::None, 870},
    };
}

} // namespace

// Builds the menu, controls and exporter, connects them, and calls Form_Load() last because that
// needs them all. Its message boxes therefore come up before the caller has the finished window.
frmSimpleExport::frmSimpleExport(const QString &ledgerlyFolder, QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmSimpleExport"));
    setWindowTitle(kTitle);
    setWindowIcon(programIcon());

    // The ampersand picks the access key: in the menu A saves and L closes, while on the buttons
    // it is S and C.
    mnuFile = named(menuBar()->addMenu(QStringLiteral("&File")), QStringLiteral("mnuFile"));
    mnuSave = named(mnuFile->addAction(QStringLiteral("S&ave")), QStringLiteral("mnuSave"));
    mnuClose = named(mnuFile->addAction(QStringLiteral("C&lose")), QStringLiteral("mnuClose"));

    // Controls stand where they are placed, in twips, as on the form they
    // come from; nothing is laid out.
    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    platform::forceBackground(*client, QColor(0x00, 0x00, 0x80));
    // Set before the controls are made, so they and the grid's cells and
    // headers take it from the form.
    client->setFont(platform::formFont());
    // A twip is 1/1440 inch, so at 96 dots per inch 15 make a pixel and this is 577 by 438 pixels.
    // The grid ends at 8535 by 6135, inside it.
    client->setMinimumSize(platform::twipsSize(8655, 6570));
    setCentralWidget(client);

    Data1 = named(new DataControl(client), QStringLiteral("Data1"));
    placeControl(Data1, 120, 240, 1200, 330);
    Data1->setCaption(QStringLiteral("Data1"));
    Data1->Connect = QStringLiteral("dBASE IV;");
    // The folder goes in DatabaseName and the table's name in RecordSource; both are set before
    // Form_Load() opens the table, and the message texts use them too.
    Data1->DatabaseName = ledgerlyFolder;
    Data1->RecordSource = QStringLiteral("Ledgerly");
    Data1->Exclusive = false;
    Data1->ReadOnly = false;

    cmdSave = named(new QPushButton(QStringLiteral("&Save"), client), QStringLiteral("cmdSave"));
    placeControl(cmdSave, 6480, 240, 972, 348);
    cmdSave->setDefault(true);
    cmdClose = named(new QPushButton(QStringLiteral("&Close"), client), QStringLiteral("cmdClose"));
    placeControl(cmdClose, 7560, 240, 972, 348);

    DBGrid1 = named(new DataGrid(gridColumns(), client), QStringLiteral("DBGrid1"));
    placeControl(DBGrid1, 120, 600, 8415, 5535);
    DBGrid1->setAccessibleName(QStringLiteral("Ledgerly table"));
    DBGrid1->setMessageTitle(kTitle);

    lblFormat = named(new QLabel(QStringLiteral("&Format:"), client), QStringLiteral("lblFormat"));
    placeControl(lblFormat, 480, 6240, 975, 255);
    cboExportFormat = named(new QComboBox(client), QStringLiteral("cboExportFormat"));
    placeControl(cboExportFormat, 1560, 6240, 2535, 315);
    lblFormat->setBuddy(cboExportFormat);
    lblFile =
        named(new QLabel(QStringLiteral("&Output FileName:"), client), QStringLiteral("lblFile"));
    placeControl(lblFile, 4680, 6240, 1335, 255);
    txtFileName =
        named(new QLineEdit(QStringLiteral("ledgerly.txt"), client), QStringLiteral("txtFileName"));
    placeControl(txtFileName, 6120, 6240, 2535, 300);
    lblFile->setBuddy(txtFileName);
    // Hidden but still in use: Save() takes the format and the output file name from these
    // controls, so the user exports with the values they are given here and in fillFormatList().
    for (QWidget *hidden :
         {static_cast<QWidget *>(lblFormat), static_cast<QWidget *>(lblFile),
          static_cast<QWidget *>(cboExportFormat), static_cast<QWidget *>(txtFileName)})
        hidden->hide();

    // tableSaver_ keeps the object alive; TableSaver1 is a plain pointer into it and must not
    // outlive it.
    tableSaver_ = tablesaver::createObject(QString::fromUtf16(tablesaver::kTableSaverProgId));
    TableSaver1 = tableSaver_.get();
    TableSaver1->setObjectName(QStringLiteral("TableSaver1"));
    // The handlers answer by changing the signal's reference arguments, so they must run before
    // the emit returns. A queued call would come too late to answer.
    connect(TableSaver1, &TableSaver::FieldQuery, this, &frmSimpleExport::TableSaver1_FieldQuery,
            Qt::DirectConnection);
    connect(TableSaver1, &TableSaver::FieldValue, this, &frmSimpleExport::TableSaver1_FieldValue,
            Qt::DirectConnection);

    connect(cmdSave, &QPushButton::clicked, this, &frmSimpleExport::Save);
    connect(mnuSave, &QAction::triggered, this, &frmSimpleExport::Save);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(mnuClose, &QAction::triggered, this, &QWidget::close);
    // After the grid's editor has closed, so the box does not interrupt it.
    connect(DBGrid1->tableModel(), &TableModel::editRefused, this,
            &frmSimpleExport::showEditRefused, Qt::QueuedConnection);
    // Both objects live in the window's thread, so this runs at once, inside the call that failed.
    // showEditRefused() counts on that to have its message taken before resync() returns.
    connect(Data1, &DataControl::reopenFailed, this, &frmSimpleExport::showReopenFailed);

    platform::setTabOrder({cmdSave, cmdClose, DBGrid1});

    // The menu bar takes its height from the window, so it is added to leave the client area its
    // full 6570 twips.
    const int menuHeight = menuBar()->sizeHint().height();
    setGeometry(QRect(platform::twipsPoint(1215, 1425),
                      platform::twipsSize(8655, 6570) + QSize(0, menuHeight)));
    Form_Load();
}

frmSimpleExport::~frmSimpleExport() = default;

// Fills the format list, opens the table and tells the user how that went. An open error hides the
// warning, since only one of the two boxes is shown; the notice and any missing fields share a
// later box.
void frmSimpleExport::Form_Load()
{
    fillFormatList();
    DBGrid1->bind(Data1);
    const DataControl::OpenResult opened = Data1->Refresh();
    const QString folder = QDir::toNativeSeparators(Data1->DatabaseName);
    if (!opened.error.isEmpty()) {
        platform::dialogs().messageBox(
            this, cantOpenTableText(Data1->RecordSource, folder, opened.error), kTitle,
            platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
    } else if (!opened.warning.isEmpty()) {
        platform::dialogs().messageBox(
            this, partlyReadableText(Data1->RecordSource, folder, opened.warning), kTitle,
            platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
    }
    QString notice = opened.notice;
    // Without an open table there are no fields to check, and the open error has said enough.
    if (DbfTable *table = Data1->table()) {
        QStringList missing;
        for (const GridColumn &column : gridColumns()) {
            if (table->fieldIndex(column.field) < 0)
                missing << column.field;
        }
        // A table without MISC1 and MISC2 names both in one message, on a new line if a notice is
        // already there. The window stays usable, with those columns empty.
        if (!missing.isEmpty())
            notice += (notice.isEmpty() ? QString() : QStringLiteral("\r\n")) +
                      missingFieldsText(missing);
    }
    if (!notice.isEmpty()) {
        platform::dialogs().messageBox(this, notice, kTitle, platform::MsgButtons::Ok,
                                       platform::MsgIcon::Information);
    }
}

// Inserts each format at its sorted place among those already listed. The format's number travels
// with the item as its data, so Save() does not depend on the order of the list.
void frmSimpleExport::fillFormatList()
{
    int added = -1;
    for (const ExportFormatEntry &entry : exportFormatEntries()) {
        QStringList items;
        for (int i = 0; i < cboExportFormat->count(); ++i)
            items << cboExportFormat->itemText(i);
        added = sortedInsertIndex(items, entry.text);
        cboExportFormat->insertItem(added, entry.text, entry.number);
    }
    // Selects the entry inserted last, wherever it was sorted to: if the last of three entries
    // sorts to the top, index 0 is chosen. With no entries, -1 selects nothing.
    cboExportFormat->setCurrentIndex(added);
}

// Removes the earlier output, hands the exporter its file name, format and records, then starts
// the export. Each step runs only if those before it succeeded, so the first error is the one
// reported; success shows no box.
void frmSimpleExport::Save()
{
    // A missing file, or one that cannot be deleted, is passed over; the
    // export then reports what it cannot write.
    QFile::remove(QDir::current().filePath(QStringLiteral("ledgerly.txt")));

    std::optional<tablesaver::ComError> error =
        TableSaver1->putProperty(TableSaver::OutputFileId, txtFileName->text());
    if (!error)
        error =
            TableSaver1->putProperty(TableSaver::OutputFormatId, cboExportFormat->currentData());
    // The record set is fetched at each save, so that the export gets the one Data1 has now and
    // not one from before a reopen.
    if (!error)
        error = TableSaver1->putProperty(TableSaver::SourceRecordsId,
                                         QVariant::fromValue(Data1->Recordset()));
    if (!error)
        error = TableSaver1->invoke(TableSaver::ExportId);
    if (error) {
        platform::dialogs().messageBox(
            this, saveErrorText(cboExportFormat->currentText(), error->number, error->description),
            kTitle, platform::MsgButtons::Ok, platform::MsgIcon::None);
    }
}

// Passes the question on to answerFieldQuery(), which replies through the fieldName and action
// references; the unnamed arguments play no part in the answer.
void frmSimpleExport::TableSaver1_FieldQuery(int, QString &fieldName, int, int, int, qint16 &action)
{
    answerFieldQuery(fieldName, action);
}

// The reply goes back through value, and depends only on the value and the field's name.
void frmSimpleExport::TableSaver1_FieldValue(QVariant &value, qint64, qint64, int, int,
                                             const QString &fieldName, int, int)
{
    answerFieldValue(value, fieldName);
}

// Shares refusalOnReopen_ with showReopenFailed(): the refusal is left there during resync(), and
// whichever of the two takes it out shows it, so the user sees it once.
void frmSimpleExport::showEditRefused(const QString &message)
{
    // The table is read again before the box, so that a table that cannot be
    // opened again is told in the same box, not in a second one before it.
    DbfTable *table = Data1->table();
    // Asked before resync(), which may open the table anew and lose the answer. With no table open
    // it counts as not replaced.
    replacedOnReopen_ = table && table->fileReplaced();
    refusalOnReopen_ = platform::Result::failure(message);
    Data1->resync();
    // Empty by now if the reopen failed and showReopenFailed() took the message; then no second
    // box follows.
    const platform::Result refusal = std::exchange(refusalOnReopen_, platform::Result());
    if (refusal.failed()) {
        platform::dialogs().messageBox(this, refusal.text(), kTitle, platform::MsgButtons::Ok,
                                       platform::MsgIcon::Exclamation);
    }
}

// Also runs when no edit was refused, and then shows only the open error.
void frmSimpleExport::showReopenFailed(const QString &error)
{
    const QString folder = QDir::toNativeSeparators(Data1->DatabaseName);
    QString text = cantOpenTableText(Data1->RecordSource, folder, error);
    // Taking the refusal out here is what keeps showEditRefused() from showing it again.
    if (const platform::Result refusal = std::exchange(refusalOnReopen_, platform::Result());
        refusal.failed()) {
        // For a replaced file one text covers the whole case and the refusal's own words are
        // dropped. Otherwise the refusal goes on a line below the open error.
        text = replacedOnReopen_ ? replacedTableText(Data1->RecordSource, folder, error)
                                 : text + QStringLiteral("\r\n") + refusal.text();
    }
    platform::dialogs().messageBox(this, text, kTitle, platform::MsgButtons::Ok,
                                   platform::MsgIcon::Exclamation);
}

// Save is the window's default button: Enter that no control takes presses it.
void frmSimpleExport::keyPressEvent(QKeyEvent *event)
{
    // Key_Return is the main key and Key_Enter the one on the keypad. click() goes through the
    // button, so it runs Save() by the same connection as the mouse and does nothing while the
    // button is disabled.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        cmdSave->click();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

} // namespace ledgerly
