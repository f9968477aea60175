// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace tablesaver {

// The errors the component raises, each with its number and description:
//
// | number | when                                                 | description |
// |--------|------------------------------------------------------|-----------------------------------------------------|
// | 31001  | Export with OutputFile empty                         | "No output file name is set." |
// | 31002  | the output file cannot be created                    | "Cannot create the output file
// NAME: REASON"        | | 31003  | writing or completing the output file failed         | "Writing
// the output file NAME failed: REASON"       | | 31004  | Export with no SourceRecords | "No record
// source is set."                          | | 31005  | Export with an OutputFormat it does not
// write        | "Export format N is not supported"                  | | 31006  | a value does not
// fit its field in a dBASE IV file    | "Record N: REASON"                                  | |
// 31007  | reading a record of SourceRecords failed             | "Reading the record source
// failed: REASON"          | | 31008  | a property is given a value of the wrong kind        |
// "Type mismatch"                                     | | 31009  | a dispatch id or name that names
// no member           | "Object doesn't support this property or method"    |
//
// Export never leaves a half-written output file behind.
enum class ErrorCode : int {
    NoOutputFile = 31001,
    CannotCreateFile = 31002,
    WriteFailed = 31003,
    NoRecordSource = 31004,
    UnsupportedFormat = 31005,
    ValueDoesNotFit = 31006,
    ReadFailed = 31007,
    TypeMismatch = 31008,
    NoSuchMember = 31009,
};

struct ComError
{
    int number = 0;
    QString description;
    bool operator==(const ComError &) const = default;
};

ComError noOutputFile();
ComError cannotCreateFile(const QString &file, const QString &reason);
ComError writeFailed(const QString &file, const QString &reason);
ComError noRecordSource();
ComError unsupportedFormat(int format);
ComError valueDoesNotFit(qint64 recordNumber, const QString &reason);
ComError readFailed(const QString &reason);
ComError typeMismatch();
ComError noSuchMember();

} // namespace tablesaver
