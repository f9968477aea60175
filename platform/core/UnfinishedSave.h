// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/FileAccess.h"

#include <QList>
#include <QString>

namespace platform {

// An in-place rewrite that did not finish (the saver crashed or was killed):
// the file may hold a mix of old and new bytes; copy holds the old ones.
struct UnfinishedSave
{
    QString target;
    QString copy;
    // The journal entry that names both.
    QString entry;
};

// Unfinished saves recorded in the user's cache folder; saves still running
// in another process are left out.
QList<UnfinishedSave> unfinishedSaves();
// Unfinished saves of the file at path (under any of its names), in the cache
// folder and beside it.
QList<UnfinishedSave> unfinishedSavesOf(const QString &path);
// Writes the copy's bytes back over the file (as a save does), then removes
// the journal; on failure the journal stays.
FileError restoreUnfinishedSave(const UnfinishedSave &save);
// Removes the copy and the journal entry.
void discardUnfinishedSave(const UnfinishedSave &save);

} // namespace platform
