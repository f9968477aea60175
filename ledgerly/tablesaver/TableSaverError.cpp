// SPDX-License-Identifier: MIT
#include "ledgerly/tablesaver/TableSaverError.h"

namespace tablesaver {

namespace {

// Builds the component's errors, one function for each failure, so that a number and its wording
// stay paired in one place. Each function picks an ErrorCode, fills in its message and hands both
// to error(), which turns the enumerator into the plain int that ComError carries. No state is
// kept, so the functions can be called in any order.
ComError error(ErrorCode code, const QString &description)
{
    return {static_cast<int>(code), description};
}

} // namespace

ComError noOutputFile()
{
    return error(ErrorCode::NoOutputFile, QStringLiteral("No output file name is set."));
}

ComError cannotCreateFile(const QString &file, const QString &reason)
{
    // Both texts go in through one arg call, so a "%2" inside the file name is kept as it is and
    // not replaced by the reason.
    return error(ErrorCode::CannotCreateFile,
                 QStringLiteral("Cannot create the output file %1: %2").arg(file, reason));
}

ComError writeFailed(const QString &file, const QString &reason)
{
    return error(ErrorCode::WriteFailed,
                 QStringLiteral("Writing the output file %1 failed: %2").arg(file, reason));
}

ComError noRecordSource()
{
    return error(ErrorCode::NoRecordSource, QStringLiteral("No record source is set."));
}

ComError unsupportedFormat(int format)
{
    return error(ErrorCode::UnsupportedFormat,
                 QStringLiteral("Export format %1 is not supported").arg(format));
}

ComError valueDoesNotFit(qint64 recordNumber, const QString &reason)
{
    // The record number goes in first because its digits cannot form a place marker; the free text
    // of the reason comes last.
    return error(ErrorCode::ValueDoesNotFit,
                 QStringLiteral("Record %1: %2").arg(recordNumber).arg(reason));
}

ComError readFailed(const QString &reason)
{
    return error(ErrorCode::ReadFailed,
                 QStringLiteral("Reading the record source failed: %1").arg(reason));
}

ComError typeMismatch()
{
    return error(ErrorCode::TypeMismatch, QStringLiteral("Type mismatch"));
}

ComError noSuchMember()
{
    return error(ErrorCode::NoSuchMember,
                 QStringLiteral("Object doesn't support this property or method"));
}

} // namespace tablesaver
