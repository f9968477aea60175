// SPDX-License-Identifier: MIT
#pragma once

#include "markbench/shell/DocumentSlot.h"
#include "platform/core/FileStamp.h"
#include "platform/core/TextCodec.h"
#include "platform/core/TextFile.h"

#include <QString>

#include <optional>

namespace platform {
struct FileError;
} // namespace platform

namespace markbench {

// A file's bytes as a document's text, with how they were stored.
struct DocumentFile
{
    QString text;
    platform::TextFormat format;
    platform::LineEnd lineEnd = platform::LineEnd::CrLf;
    // What the file was when it was read (taken before reading, so a change
    // while it is read counts as one).
    std::optional<platform::FileStamp> stamp;
};

// A file's bytes as a document's text, with the encoding and line ends it
// was read with and what the file was before the read.
DocumentFile decodeDocumentFile(const QByteArray &bytes,
                                const std::optional<platform::FileStamp> &stamp = {});

// One document of the run: its slot's bookkeeping and how its text is stored.
// Not a widget: frmDoc shows and edits its text, and the document outlives
// the window as a closed slot.
class Document
{
public:
    explicit Document(int number) : number_(number) {}

    // The slot number, the window's tag.
    int number() const { return number_; }
    // Changed only through the mark functions below.
    const DocumentSlot &slot() const { return slot_; }

    // The text differs from the file (or, with false, no longer does).
    void markChanged(bool changed = true) { slot_.changed = changed; }
    // The document is now this file, as it is on disk.
    void markSaved(const QString &path);
    // The window is gone or going; the slot stays, closed.
    void markClosed() { slot_.closed = true; }

    const platform::TextFormat &textFormat() const { return textFormat_; }
    platform::LineEnd lineEnd() const { return lineEnd_; }
    // Takes on the encoding, line ends and disk state the file was read with.
    void adoptFile(const DocumentFile &file);

    // The bytes a save writes: the text plus CR LF in the document's format.
    QByteArray fileBytes(const QString &text) const;
    // Writes fileBytes(text) and remembers what it wrote; the slot is left
    // to the caller, who marks it saved once the window shows the new file.
    [[nodiscard]] platform::FileError save(const QString &path, const QString &text);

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
