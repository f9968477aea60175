// SPDX-License-Identifier: MIT
#include "platform/testing/ScriptedCommonDialog.h"

namespace platform {

// Makes itself the common dialog on construction and clears that on destruction; ask records the
// settings and answers from the queue without showing anything.
ScriptedCommonDialog::ScriptedCommonDialog()
{
    setCommonDialog(this);
}

ScriptedCommonDialog::~ScriptedCommonDialog()
{
    setCommonDialog(nullptr);
}

QString ScriptedCommonDialog::ask(Mode mode, QWidget *)
{
    shown.append({mode, filter(), initDir(), startFolder()});
    return paths_.isEmpty() ? QString() : paths_.dequeue();
}

} // namespace platform
