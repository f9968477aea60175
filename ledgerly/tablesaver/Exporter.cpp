// SPDX-License-Identifier: MIT
#include "ledgerly/tablesaver/Exporter.h"

#include "ledgerly/table/FieldCodec.h"
#include "ledgerly/table/RecordSet.h"
#include "ledgerly/tablesaver/WriterForFormat.h"

#include <QList>

#include <algorithm>
#include <vector>

using ledgerly::FieldInfo;
using ledgerly::RecordSet;

namespace tablesaver {

namespace {

struct PlannedField
{
    int index;
    bool askValues;
};

// Puts the record set back where its user had it, however the export ends.
class PositionKeeper
{
public:
    explicit PositionKeeper(RecordSet &records)
        : records_(records), position_(records.absolutePosition())
    {
    }
    ~PositionKeeper() { records_.setAbsolutePosition(position_); }
    PositionKeeper(const PositionKeeper &) = delete;
    PositionKeeper &operator=(const PositionKeeper &) = delete;

private:
    RecordSet &records_;
    qint64 position_;
};

QList<PlannedField> planFields(const QList<FieldInfo> &fields, const ExportEvents &events)
{
    QList<PlannedField> plan;
    for (int i = 0; i < fields.size(); ++i) {
        const FieldInfo &field = fields[i];
        qint16 action = WriteField;
        QString name = field.name;
        if (events.fieldQuery)
            events.fieldQuery(i, name, field.nativeType, field.width, field.decimals, action);
        if (action != SkipField)
            plan.append({i, action == AskValues});
    }
    return plan;
}

} // namespace

std::optional<ComError> exportRecords(RecordSet *records, const QString &outputFile, int format,
                                      const ExportEvents &events)
{
    if (!records)
        return noRecordSource();
    if (outputFile.isEmpty())
        return noOutputFile();
    std::unique_ptr<ExportWriter> writer = writerForFormat(format, outputFile);
    if (!writer)
        return unsupportedFormat(format);

    const QList<FieldInfo> &fields = records->fields();
    const QList<PlannedField> plan = planFields(fields, events);
    QList<FieldInfo> written;
    for (const PlannedField &planned : plan)
        written.append(fields[planned.index]);
    if (auto failed = writer->begin(written, records->name()))
        return failed;

    PositionKeeper keeper(*records);
    const ledgerly::CodePage codePage = records->codePage();
    // Event handlers may read the table (a grid repainting behind a box), so
    // records whose values are asked for are kept in a buffer of our own.
    const bool asksValues =
        std::any_of(plan.begin(), plan.end(), [](const PlannedField &p) { return p.askValues; });
    // Only the events tell the count; counting first would read the whole
    // table once more before its records.
    const qint64 count = asksValues ? records->recordCount() : 0;
    std::vector<char> kept;
    // Most exports write every field from its stored bytes: a whole record
    // at once, without a value built for any field.
    const bool wholeRecords =
        !asksValues && std::none_of(plan.begin(), plan.end(), [&](const PlannedField &p) {
            return fields[p.index].nativeType == 'M';
        });
    int recordEnd = 0;
    for (const PlannedField &planned : plan)
        recordEnd = std::max(recordEnd, fields[planned.index].offset + fields[planned.index].width);
    qint64 number = 0;
    for (records->moveFirst(); !records->eof(); records->moveNext()) {
        ++number;
        QByteArrayView stored = records->rawRecord();
        if (!records->readError().isEmpty())
            return readFailed(records->readError());
        if (asksValues && !stored.isEmpty()) {
            kept.assign(stored.begin(), stored.end());
            stored = QByteArrayView(kept.data(), qsizetype(kept.size()));
        }
        writer->beginRecord();
        if (wholeRecords && stored.size() >= recordEnd) {
            writer->storedRecord(stored, codePage);
            if (auto failed = writer->endRecord())
                return failed;
            continue;
        }
        for (int column = 0; column < plan.size(); ++column) {
            const PlannedField &planned = plan[column];
            const FieldInfo &field = fields[planned.index];
            // A memo's text lives in the memo file; only the record set reads it.
            const bool hasStored =
                field.nativeType != 'M' && stored.size() >= field.offset + field.width;
            if (!planned.askValues && hasStored) {
                writer->storedValue(column, stored.sliced(field.offset, field.width), codePage);
                continue;
            }
            QVariant value =
                hasStored ? ledgerly::decodeField(field, stored.sliced(field.offset, field.width),
                                                  codePage)
                          : records->value(planned.index);
            if (!records->readError().isEmpty())
                return readFailed(records->readError());
            if (planned.askValues && events.fieldValue) {
                events.fieldValue(value, number, count, planned.index, field.nativeType, field.name,
                                  field.width, field.decimals);
            }
            writer->value(column, value);
        }
        if (auto failed = writer->endRecord())
            return failed;
    }
    return writer->finish();
}

} // namespace tablesaver
