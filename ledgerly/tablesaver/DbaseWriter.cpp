// SPDX-License-Identifier: MIT
#include "ledgerly/tablesaver/DbaseWriter.h"

#include "ledgerly/table/DecimalNumber.h"
#include "ledgerly/table/FieldCodec.h"
#include "ledgerly/table/ShapelibFiles.h"
#include "ledgerly/tablesaver/ValueText.h"
#include "platform/core/FileMove.h"

#include <QDir>
#include <QFileInfo>

using ledgerly::CodePage;
using ledgerly::FieldInfo;
using ledgerly::FieldType;
using ledgerly::ShapelibFiles;

namespace tablesaver {

namespace {

// Builds a dBASE table with shapelib in a temporary file beside the target and moves it over the
// target at the end. begin() maps the source fields to output fields and creates the table,
// value() encodes each value at its field's offset in one reused record, and endRecord() writes
// that record. finish() closes the table, checks its size and moves it. The first failure in a
// record stays in error_: later value() calls then do nothing, and endRecord() and finish() return
// it.
constexpr int kMaxTextWidth = 254;

// How a field is stored in the written table.
FieldInfo outputField(const FieldInfo &source)
{
    FieldInfo field = source;
    switch (source.type) {
    case FieldType::Text:
        field.width = std::min(source.width, kMaxTextWidth);
        break;
    case FieldType::Number:
        break;
    case FieldType::Date:
        field.width = 8;
        break;
    case FieldType::Logical:
        field.width = 1;
        break;
    case FieldType::Integer:
        field.nativeType = 'N';
        field.type = FieldType::Number;
        // Eleven characters hold any 32-bit integer: -2147483648 takes all of them.
        field.width = 11;
        break;
    case FieldType::Currency:
        field.nativeType = 'N';
        field.type = FieldType::Number;
        // With 4 decimals and the point, 15 places are left for the sign and whole digits (20 - 4
        // - 1).
        field.width = 20;
        field.decimals = 4;
        break;
    case FieldType::Double:
    case FieldType::DateTime:
        // Shortest exact doubles reach 24 characters, "YYYY-MM-DD HH:MM:SS.mmm" 23.
        field.nativeType = 'C';
        field.type = FieldType::Text;
        field.width = 24;
        break;
    case FieldType::Raw:
        field.nativeType = 'C';
        field.type = FieldType::Text;
        // A memo's text is longer than its block number.
        field.width =
            source.nativeType == 'M' ? kMaxTextWidth : std::min(source.width, kMaxTextWidth);
        break;
    }
    if (field.type != FieldType::Number)
        field.decimals = 0;
    return field;
}

} // namespace

// The temporary file shares the target's folder so that the final move stays on one file system.
// Nothing is created on disk until begin() opens it.
DbaseWriter::DbaseWriter(const QString &path)
    : path_(path),
      temporary_(std::make_unique<QTemporaryFile>(
          QFileInfo(path).absoluteDir().filePath(QStringLiteral(".export-XXXXXX.dbf"))))
{
}

DbaseWriter::~DbaseWriter()
{
    // Still set only when finish() did not get as far as closing the table. Members are destroyed
    // after this body, so the table is closed before temporary_ removes its file.
    if (handle_)
        DBFClose(handle_);
}

std::optional<ComError> DbaseWriter::begin(const QList<FieldInfo> &fields, const QString &)
{
    fields_ = fields;
    // Checked first, so that a target that can never be replaced fails before any record is
    // written.
    if (QFileInfo(path_).isDir())
        return cannotCreateFile(path_, QStringLiteral("A folder has that name."));
    if (!temporary_->open())
        return cannotCreateFile(path_, temporary_->errorString());
    {
        ShapelibFiles files(temporary_->fileName());
        ShapelibFiles::clearError();
        handle_ = DBFCreateLL("export.dbf", "LDID/87", files.hooks());
    }
    if (!handle_)
        return cannotCreateFile(path_, ShapelibFiles::lastError());
    for (const FieldInfo &source : fields) {
        FieldInfo field = outputField(source);
        // A name that is empty or that Windows-1252 cannot encode becomes FIELD and its place in
        // the output: with two fields already added, the next is FIELD3.
        QByteArray name;
        if (const auto encoded = ledgerly::encodeCodePage(field.name, CodePage::Windows1252);
            !encoded.unencodable)
            name = encoded.bytes.left(XBASE_FLDNAME_LEN_WRITE);
        if (name.isEmpty())
            name = "FIELD" + QByteArray::number(outFields_.size() + 1);
        const int index = DBFAddNativeFieldType(handle_, name.constData(), field.nativeType,
                                                field.width, field.decimals);
        if (index < 0)
            return writeFailed(path_, ShapelibFiles::lastError());
        // The offset copied from the source belongs to the source's record layout; value() needs
        // the one in the written record.
        field.offset = handle_->panFieldOffset[index];
        outFields_.append(field);
    }
    // Sized only now, because each added field lengthens the record. The blank in byte 0, before
    // the first field, marks the record as not deleted.
    record_ = QByteArray(handle_->nRecordLength, ' ');
    return std::nullopt;
}

void DbaseWriter::beginRecord()
{
    // Clears the last record's values; the digit copy in value() writes only its own bytes and
    // needs blanks to its left.
    record_.fill(' ');
}

void DbaseWriter::value(int column, const QVariant &value)
{
    if (error_)
        return;
    const FieldInfo &field = outFields_[column];
    const FieldType sourceType = fields_[column].type;
    if (value.metaType() == QMetaType::fromType<ledgerly::DecimalNumber>() &&
        sourceType == FieldType::Number) {
        // The digits as the source stored them; a field of its width holds them.
        const QByteArray &digits = value.value<ledgerly::DecimalNumber>().digits;
        if (digits.size() <= field.width) {
            // Right-aligned: the 5 digits and point of 12.50 in a field 10 wide start 5 bytes into
            // it.
            std::memcpy(record_.data() + field.offset + field.width - digits.size(),
                        digits.constData(), size_t(digits.size()));
            return;
        }
    }
    // These two kinds became text fields in outputField(), so they are turned into text before
    // encoding.
    const QVariant written = sourceType == FieldType::Double || sourceType == FieldType::DateTime
                                 ? QVariant(plainValueText(value, fields_[column]))
                                 : value;
    const platform::Result encoded =
        ledgerly::encodeField(field, written, CodePage::Windows1252, record_.data() + field.offset);
    // records_ counts the records already ended, so the one being filled is records_ + 1, counted
    // from 1.
    if (encoded.failed())
        error_ = valueDoesNotFit(records_ + 1, encoded.text());
}

std::optional<ComError> DbaseWriter::endRecord()
{
    if (error_)
        return error_;
    ShapelibFiles::clearError();
    if (!DBFWriteTuple(handle_, int(records_), record_.data()))
        error_ = writeFailed(path_, ShapelibFiles::lastError());
    ++records_;
    return error_;
}

std::optional<ComError> DbaseWriter::finish()
{
    if (error_)
        return error_;
    ShapelibFiles::clearError();
    // Taken before DBFClose() frees the handle. A header of 97 bytes and 10 records of 21 give
    // 307; a longer file passes, since an end mark may follow the records.
    const qint64 expected = qint64(handle_->nHeaderLength) + records_ * handle_->nRecordLength;
    DBFClose(handle_);
    // Keeps the destructor from closing the table a second time.
    handle_ = nullptr;
    if (!ShapelibFiles::lastError().isEmpty())
        return writeFailed(path_, ShapelibFiles::lastError());
    const QString written = temporary_->fileName();
    if (QFileInfo(written).size() < expected)
        return writeFailed(path_, QStringLiteral("The file is shorter than it should be."));
    // QTemporaryFile creates its file for the owner alone, and the move would carry that over to
    // the target.
    temporary_->setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                               QFile::ReadOther);
    // Must come before reset(), which would otherwise delete the finished file. From here on
    // nothing removes it automatically, so a failed move has to.
    temporary_->setAutoRemove(false);
    temporary_.reset();
    if (const platform::FileError moved = platform::moveOver(written, path_); moved.failed()) {
        QFile::remove(written);
        return cannotCreateFile(path_, moved.text);
    }
    return std::nullopt;
}

} // namespace tablesaver
