// SPDX-License-Identifier: MIT
#include "ledgerly/SampleTable.h"

#include "ledgerly/grid/DataControl.h"
#include "ledgerly/table/FieldCodec.h"
#include "ledgerly/table/ShapelibFiles.h"
#include "platform/core/Result.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QVariant>

#include <shapefil.h>

namespace ledgerly {

namespace {

// The members stand in the same order as kFields and as the values array in writeRows(), which
// pairs them by position. A member added or moved here needs the same change in both.
struct SampleRow
{
    const char *id;
    // UTF-16, because a description may go beyond ASCII, as "Café" does. The other texts are read
    // as Latin-1.
    const char16_t *description;
    double price;
    double shipping;
    const char *misc1;
    const char *misc2;
};

constexpr SampleRow kRows[] = {
    {"A-1001", u"Oak bookshelf, five shelves", 189.00, 24.50, "Wood", "Brown"},
    {"A-1002", u"Pine writing desk", 149.95, 19.95, "Wood", ""},
    {"A-1003", u"Café table, round", 89.50, 12.00, "Metal", "Black"},
    {"B-2001", u"Reading lamp \"Owl\"", 34.99, 6.50, "Light", "Brass"},
    {"B-2002", u"Floor lamp with dimmer", 59.00, 9.75, "Light", ""},
    {"C-3001", u"Wool rug, 120 x 180 cm", 129.00, 15.00, "Textile", "Red"},
    {"C-3002", u"Linen curtains, pair", 45.00, 5.25, "Textile", "White"},
    {"D-4001", u"Wall clock", 27.80, 4.90, "Decor", ""},
    {"D-4002", u"Picture frame set (3)", 19.99, 3.95, "Decor", "Silver"},
    {"E-5001", u"Office chair, adjustable", 219.00, 29.00, "Seating", "Grey"},
    {"E-5002", u"Footstool", 39.50, 7.50, "Seating", ""},
    {"F-6001", u"Storage boxes, 4 pieces", 24.00, 4.50, "Storage", "Blue"},
};

struct SampleField
{
    const char *name;
    char type;
    int width;
    int decimals;
};

// Widths add up to 88, and the deletion flag in front makes a record of 89 bytes. PRODUCTID
// therefore starts at byte 1, DESCRIPT at 11 and PRICE at 51.
constexpr SampleField kFields[] = {
    {"PRODUCTID", 'C', 10, 0}, {"DESCRIPT", 'C', 40, 0}, {"PRICE", 'N', 10, 2},
    {"SHIPPING", 'N', 8, 2},   {"MISC1", 'C', 10, 0},    {"MISC2", 'C', 10, 0},
};

// Builds each record as raw bytes with the field codec and hands it over whole, stopping at the
// first failure. The fields must already have been added to the handle.
platform::Result writeRows(DBFHandle handle)
{
    QList<FieldInfo> fields;
    // The count comes from the handle but indexes kFields, so the handle must hold exactly those
    // fields, in that order.
    for (int i = 0; i < DBFGetFieldCount(handle); ++i) {
        FieldInfo field;
        field.name = QString::fromLatin1(kFields[i].name);
        field.nativeType = kFields[i].type;
        field.type = fieldTypeOf(field.nativeType);
        field.width = kFields[i].width;
        field.decimals = kFields[i].decimals;
        field.offset = handle->panFieldOffset[i];
        fields.append(field);
    }
    int number = 0;
    for (const SampleRow &row : kRows) {
        const QVariant values[] = {QString::fromLatin1(row.id),
                                   QString::fromUtf16(row.description),
                                   row.price,
                                   row.shipping,
                                   QString::fromLatin1(row.misc1),
                                   QString::fromLatin1(row.misc2)};
        // Starting from spaces leaves byte 0 blank, which marks the record as live.
        QByteArray record(handle->nRecordLength, ' ');
        for (int i = 0; i < fields.size(); ++i) {
            const platform::Result encoded = encodeField(
                fields[i], values[i], CodePage::Windows1252, record.data() + fields[i].offset);
            if (encoded.failed())
                return encoded;
        }
        // The index passed is zero-based; the increment makes the message below count from one, so
        // a failure at index 0 names record 1.
        if (!DBFWriteTuple(handle, number++, record.data())) {
            // Said even when the library gives no reason: a short sample is no sample.
            const QString why = ShapelibFiles::lastError();
            return platform::Result::failure(
                why.isEmpty() ? QStringLiteral("record %1 was not written.").arg(number) : why);
        }
    }
    return {};
}

} // namespace

// Ends in one of three ways: an existing table's path with written false and no error, an error
// text, or written true with the new path.
SampleResult writeSampleTable(const QString &folder)
{
    SampleResult result;
    const QString existing = DataControl::findTableFile(folder, QStringLiteral("Ledgerly"));
    if (!existing.isEmpty()) {
        result.path = existing;
        return result;
    }
    if (!QDir().mkpath(folder)) {
        result.error = QStringLiteral("Cannot make the folder %1.").arg(folder);
        return result;
    }
    result.path = QDir(folder).filePath(QStringLiteral("Ledgerly.dbf"));
    DBFHandle handle = nullptr;
    {
        ShapelibFiles files(result.path);
        ShapelibFiles::clearError();
        // Language driver 87 is 0x57, which stands for Windows-1252, the code page writeRows()
        // encodes with. The two must change together.
        handle = DBFCreateLL("Ledgerly.dbf", "LDID/87", files.hooks());
    }
    if (!handle) {
        result.error =
            QStringLiteral("Cannot create %1: %2").arg(result.path, ShapelibFiles::lastError());
        return result;
    }
    for (const SampleField &field : kFields)
        DBFAddNativeFieldType(handle, field.name, field.type, field.width, field.decimals);
    const platform::Result rows = writeRows(handle);
    // Closing flushes what the library still holds, so the check for errors comes after it. A
    // failure in that last write shows up only in lastError().
    DBFClose(handle);
    if (rows.failed() || !ShapelibFiles::lastError().isEmpty()) {
        // A partial file left behind would be found by findTableFile() on the next call and taken
        // for a finished table.
        QFile::remove(result.path);
        result.error =
            QStringLiteral("Cannot write %1: %2")
                .arg(result.path, rows.failed() ? rows.text() : ShapelibFiles::lastError());
        return result;
    }
    result.written = true;
    return result;
}

} // namespace ledgerly
