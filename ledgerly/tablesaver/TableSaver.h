// SPDX-License-Identifier: MIT
#pragma once

#include "ledgerly/table/RecordSet.h"
#include "ledgerly/tablesaver/TableSaverError.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <optional>

Q_DECLARE_METATYPE(ledgerly::RecordSet *)

namespace tablesaver {

// The export component "TableSaverLib.TableSaver": writes the records of
// SourceRecords to OutputFile in OutputFormat (3 dBASE IV, 13 Html, 20 Text),
// asking its user about each field through its events while it writes.
//
// Members and their dispatch ids:
//   SourceRecords (1)  the record set to write, held by reference, never owned
//   OutputFile    (2)  the file to write; a bare name is in the current folder
//   OutputFormat  (3)  the format number
//   Export        (4)  writes the file; a failure comes back as an error
//                      (TableSaverError.h) and leaves no output file behind
class TableSaver : public QObject
{
    Q_OBJECT
public:
    enum DispatchId : int {
        SourceRecordsId = 1,
        OutputFileId = 2,
        OutputFormatId = 3,
        ExportId = 4,
    };

    explicit TableSaver(QObject *parent = nullptr);

    QString OutputFile() const { return outputFile_; }
    void setOutputFile(const QString &file) { outputFile_ = file; }
    qint32 OutputFormat() const { return outputFormat_; }
    void setOutputFormat(qint32 format) { outputFormat_ = format; }
    ledgerly::RecordSet *SourceRecords() const { return sourceRecords_; }
    void setSourceRecords(ledgerly::RecordSet *records) { sourceRecords_ = records; }
    std::optional<ComError> Export();

    // Late binding: a member's dispatch id from its name (any letter case), -1
    // for none; then property puts and gets and method calls by id. A put of
    // the wrong kind of value, or an id that names no such member, is an error.
    static int dispatchIdOfName(QStringView name);
    virtual std::optional<ComError> putProperty(int dispatchId, const QVariant &value);
    virtual std::optional<ComError> getProperty(int dispatchId, QVariant &value) const;
    virtual std::optional<ComError> invoke(int dispatchId);

signals:
    // Raised once for each field of SourceRecords, in table order, before
    // anything is written.
    //   fieldIndex     the field's place in the record set, from 0
    //   fieldName      the field's name (by reference; changing it changes nothing)
    //   fieldType      the field's dBASE type letter ('C', 'N', 'F', 'D', 'L', ...)
    //   fieldSize      the field's width in bytes
    //   fieldDecimals  the field's decimals (0 for all but numbers)
    //   action         by reference, 0 on entry: 0 writes the field as it is,
    //                  1 leaves it out of the file, 2 raises FieldValue for
    //                  each of its values; any other number acts as 0
    void FieldQuery(int fieldIndex, QString &fieldName, int fieldType, int fieldSize,
                    int fieldDecimals, qint16 &action);
    // Raised for each value of a field whose FieldQuery action was 2, just
    // before it is written.
    //   value          by reference: the value (QString, double, qint64, QDate,
    //                  bool, or a null); what the handler leaves here is written
    //   recordNumber   the record's place in the record set, from 1
    //   recordCount    the number of records being written
    //   fieldIndex     the field's place in the record set, from 0
    //   fieldType      the field's dBASE type letter
    //   fieldName      the field's name
    //   fieldSize      the field's width in bytes
    //   fieldDecimals  the field's decimals
    void FieldValue(QVariant &value, qint64 recordNumber, qint64 recordCount, int fieldIndex,
                    int fieldType, const QString &fieldName, int fieldSize, int fieldDecimals);

private:
    QString outputFile_;
    qint32 outputFormat_ = 0;
    ledgerly::RecordSet *sourceRecords_ = nullptr;
};

} // namespace tablesaver
