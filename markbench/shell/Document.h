#pragma once

#include "markbench/shell/DocumentSlot.h"
#include "platform/FileStamp.h"
#include "platform/TextCodec.h"
#include "platform/TextFile.h"

#include <QString>

#include <optional>

namespace markbench {

// A file's bytes as a document's text, with how they were stored.
struct DocumentFile
{
    QString text;
    platform::TextFormat format;
    platform::LineEnd lineEnd = platform::LineEnd::CrLf;
};

// A file's bytes as a document's text, with the encoding and line ends it
// was read with.
DocumentFile decodeDocumentFile(const QByteArray &bytes);

// One document of the run: its slot's bookkeeping and how its text is stored.
// Not a widget: frmDoc shows and edits its text, and the document outlives
// the window as a closed slot.
class Document
{
public:
    explicit Document(int number) : number_(number) {}

    // The slot number, the window's tag.
    int number() const { return number_; }
    DocumentSlot &slot() { return slot_; }
    const DocumentSlot &slot() const { return slot_; }

    const platform::TextFormat &textFormat() const { return textFormat_; }
    platform::LineEnd lineEnd() const { return lineEnd_; }
    // Takes on the encoding and line ends the file was read with.
    void adoptFormat(const DocumentFile &file);
    // The document is now this file, as it is on disk.
    void setFile(const QString &path);

    // Writes the text plus CR LF in the document's own format and, once
    // written, becomes that file; on failure nothing changes and error says why.
    bool save(const QString &path, const QString &text, QString *error);

    // What the file was when it was read (taken before reading, so a change
    // while it is read counts as one); a save remembers what it wrote.
    void rememberDiskState(const std::optional<platform::FileStamp> &stamp) { stamp_ = stamp; }
    // Whether the document's file is there and no longer what was read or
    // last saved: another program has written it since.
    bool changedOnDisk() const;

private:
    int number_;
    DocumentSlot slot_;
    platform::TextFormat textFormat_;
    platform::LineEnd lineEnd_ = platform::LineEnd::CrLf;
    std::optional<platform::FileStamp> stamp_;
};

} // namespace markbench
