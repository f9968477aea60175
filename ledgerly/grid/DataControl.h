// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QWidget>

#include <memory>

class QLabel;
class QToolButton;

namespace ledgerly {

class DbfTable;
class RecordSet;
class TableRecordSet;

// A record-source control: opens the dBASE table RecordSource in the folder
// DatabaseName, keeps it open while it lives, and moves the current record with
// its first / previous / next / last buttons. Bound grids show its table.
class DataControl : public QWidget
{
    Q_OBJECT
public:
    explicit DataControl(QWidget *parent = nullptr);
    ~DataControl() override;

    QString Connect = QStringLiteral("dBASE IV;");
    QString DatabaseName;
    QString RecordSource;
    bool Exclusive = false;
    bool ReadOnly = false;

    void setCaption(const QString &caption);
    QString caption() const;

    struct OpenResult
    {
        QString error;   // why the table is not open
        QString warning; // opened, but the header and the file disagree
        QString notice;  // opened, with what the user should know (one line each)
    };
    // (Re)opens the table named by the settings.
    OpenResult Refresh();
    // Reads the table again, keeping the current row, when its file was
    // changed since it was read or a change found it out of date. Each of the
    // move buttons does this first, so they show what other programs wrote.
    void resync();

    // The open table's records; nullptr when no table is open.
    RecordSet *Recordset();
    DbfTable *table() { return table_.get(); }

    qint64 currentRow() const;
    void setCurrentRow(qint64 row);
    void moveFirst();
    void movePrevious();
    void moveNext();
    void moveLast();

    // The file the settings name: RecordSource with a ".dbf" extension in any
    // letter case, the exact name first; empty when there is none.
    static QString findTableFile(const QString &folder, const QString &recordSource);

signals:
    void tableChanged();
    // resync() could not open the table again; no table is open now.
    void reopenFailed(const QString &error);
    void currentRowChanged(qint64 row);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void moved();
    void layoutParts();

    QToolButton *first_;
    QToolButton *previous_;
    QToolButton *next_;
    QToolButton *last_;
    QLabel *caption_;
    std::unique_ptr<DbfTable> table_;
    std::unique_ptr<TableRecordSet> records_;
};

} // namespace ledgerly
