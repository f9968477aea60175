// SPDX-License-Identifier: MIT
#include "markbench/shell/UnfinishedSaves.h"

#include "markbench/shell/Messages.h"

namespace markbench {

// Settles the saves one after another, each with its own question. A failed restore is reported
// and the loop goes on, so one bad file does not keep the rest from being offered.
void offerUnfinishedSaves(QWidget *parent, const QList<platform::UnfinishedSave> &saves)
{
    for (const platform::UnfinishedSave &save : saves) {
        if (!askRestoreUnfinished(parent, save.target, save.copy)) {
            platform::discardUnfinishedSave(save);
            continue;
        }
        const platform::FileError error = platform::restoreUnfinishedSave(save);
        if (error.failed())
            showMessage(parent, error.text, platform::MsgIcon::Exclamation);
    }
}

} // namespace markbench
