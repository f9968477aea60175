// SPDX-License-Identifier: MIT
#include "markbench/shell/Document.h"

#include "markbench/shell/WorkbenchText.h"
#include "platform/core/FileSave.h"

namespace markbench {

// Carries a document between its bytes on disk and its text. decodeDocumentFile gathers the
// format, line end and stamp of a file's bytes, and adoptFile keeps them, so that save can encode
// in the same format and changedOnDisk can compare stamps. save does not touch the slot; markSaved
// sets its names and clears its changed flag.
DocumentFile decodeDocumentFile(const QByteArray &bytes,
                                const std::optional<platform::FileStamp> &stamp)
{
    platform::DecodedText decoded = platform::decodeText(bytes);
    DocumentFile file;
    // Must come before the text is moved out of decoded below.
    file.lineEnd = platform::detectLineEnd(decoded.text);
    file.format = decoded.format;
    file.text = std::move(decoded.text);
    file.stamp = stamp;
    return file;
}

void Document::adoptFile(const DocumentFile &file)
{
    textFormat_ = file.format;
    lineEnd_ = file.lineEnd;
    stamp_ = file.stamp;
}

void Document::markSaved(const QString &path)
{
    slot_.changed = false;
    slot_.fileName = path.toUpper();
    slot_.path = path;
}

QByteArray Document::fileBytes(const QString &text) const
{
    // One CrLf is added after the text on each call, so the text passed in should not already
    // carry it.
    return platform::encodeText(text + CrLf, textFormat_);
}

platform::FileError Document::save(const QString &path, const QString &text)
{
    platform::FileStamp written;
    const platform::FileError failure = platform::saveFile(path, fileBytes(text), &written);
    // A failed save keeps the old stamp, so changedOnDisk still compares with the file as last
    // read or written.
    if (!failure.failed())
        stamp_ = written;
    return failure;
}

bool Document::changedOnDisk() const
{
    // With no stamp or no path there is nothing to compare, which counts as unchanged.
    if (!stamp_ || slot_.path.isEmpty())
        return false;
    const std::optional<platform::FileStamp> now = platform::fileStamp(slot_.path);
    return now && *now != *stamp_;
}

} // namespace markbench
