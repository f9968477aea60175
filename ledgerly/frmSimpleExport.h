// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/Result.h"

#include <QMainWindow>
#include <QString>
#include <QVariant>

#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace tablesaver {
class TableSaver;
}

namespace ledgerly {

class DataControl;
class DataGrid;

// The export window: the Ledgerly table of a folder in an editable grid, and
// Save, which hands the table's records to the export component to write
// "ledgerly.txt" in the current folder.
class frmSimpleExport : public QMainWindow
{
    Q_OBJECT
public:
    explicit frmSimpleExport(const QString &ledgerlyFolder, QWidget *parent = nullptr);
    ~frmSimpleExport() override;

    DataControl *Data1;
    QPushButton *cmdSave;
    QPushButton *cmdClose;
    DataGrid *DBGrid1;
    QLabel *lblFormat;
    QComboBox *cboExportFormat;
    QLabel *lblFile;
    QLineEdit *txtFileName;
    tablesaver::TableSaver *TableSaver1;
    QMenu *mnuFile;
    QAction *mnuSave;
    QAction *mnuClose;

    void Save();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Form_Load();
    void fillFormatList();
    void TableSaver1_FieldQuery(int fieldIndex, QString &fieldName, int fieldType, int fieldSize,
                                int fieldDecimals, qint16 &action);
    void TableSaver1_FieldValue(QVariant &value, qint64 recordNumber, qint64 recordCount,
                                int fieldIndex, int fieldType, const QString &fieldName,
                                int fieldSize, int fieldDecimals);
    void showEditRefused(const QString &message);
    void showReopenFailed(const QString &error);

    std::unique_ptr<tablesaver::TableSaver> tableSaver_;
    // A refused change whose table is being read again: when that fails, one
    // box tells both.
    platform::Result refusalOnReopen_;
    bool replacedOnReopen_ = false;
};

} // namespace ledgerly
