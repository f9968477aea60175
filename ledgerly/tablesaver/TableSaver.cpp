// SPDX-License-Identifier: MIT
#include "ledgerly/tablesaver/TableSaver.h"

#include "ledgerly/tablesaver/Exporter.h"

namespace tablesaver {

namespace {

// Makes the exporter usable by member name and number. dispatchIdOfName() turns a name into an id,
// which putProperty(), getProperty() and invoke() then act on. The properties are only stored, in
// any order; Export() hands them to exportRecords(), which is where a missing source or file and
// an unsupported format are reported.
struct Member
{
    const char16_t *name;
    int id;
};

// A new member needs a row here and also a case in the property methods or in invoke().
constexpr Member kMembers[] = {
    {u"SourceRecords", TableSaver::SourceRecordsId},
    {u"OutputFile", TableSaver::OutputFileId},
    {u"OutputFormat", TableSaver::OutputFormatId},
    {u"Export", TableSaver::ExportId},
};

} // namespace

TableSaver::TableSaver(QObject *parent) : QObject(parent) {}

std::optional<ComError> TableSaver::Export()
{
    ExportEvents events;
    // name and action arrive by reference, but planFields() reads only action afterwards, so a
    // changed name does not rename the field.
    events.fieldQuery = [this](int index, QString &name, int type, int size, int decimals,
                               qint16 &action) {
        emit FieldQuery(index, name, type, size, decimals, action);
    };
    // value arrives by reference, and the exporter writes whatever it holds after this call.
    events.fieldValue = [this](QVariant &value, qint64 number, qint64 count, int index, int type,
                               const QString &name, int size, int decimals) {
        emit FieldValue(value, number, count, index, type, name, size, decimals);
    };
    return exportRecords(sourceRecords_, outputFile_, outputFormat_, events);
}

int TableSaver::dispatchIdOfName(QStringView name)
{
    for (const Member &member : kMembers) {
        if (name.compare(QStringView(member.name), Qt::CaseInsensitive) == 0)
            return member.id;
    }
    return -1;
}

std::optional<ComError> TableSaver::putProperty(int dispatchId, const QVariant &value)
{
    switch (dispatchId) {
    case SourceRecordsId:
        // An empty or null value clears the source; Export() then returns noRecordSource().
        if (!value.isValid() || value.isNull()) {
            setSourceRecords(nullptr);
            return std::nullopt;
        }
        // The type must match exactly: a pointer to a derived class has to be cast to RecordSet *
        // before it is put into the QVariant.
        if (value.metaType() != QMetaType::fromType<ledgerly::RecordSet *>())
            return typeMismatch();
        setSourceRecords(value.value<ledgerly::RecordSet *>());
        return std::nullopt;
    case OutputFileId:
        if (!value.canConvert<QString>())
            return typeMismatch();
        setOutputFile(value.toString());
        return std::nullopt;
    case OutputFormatId: {
        bool ok = false;
        // Text that reads as a number is accepted, so "13" gives 13, while "html" is a type
        // mismatch.
        const qint32 format = value.toInt(&ok);
        if (!ok)
            return typeMismatch();
        setOutputFormat(format);
        return std::nullopt;
    }
    default:
        return noSuchMember();
    }
}

std::optional<ComError> TableSaver::getProperty(int dispatchId, QVariant &value) const
{
    switch (dispatchId) {
    case SourceRecordsId:
        value = QVariant::fromValue(sourceRecords_);
        return std::nullopt;
    case OutputFileId:
        value = outputFile_;
        return std::nullopt;
    case OutputFormatId:
        value = outputFormat_;
        return std::nullopt;
    default:
        return noSuchMember();
    }
}

std::optional<ComError> TableSaver::invoke(int dispatchId)
{
    if (dispatchId != ExportId)
        return noSuchMember();
    return Export();
}

} // namespace tablesaver
