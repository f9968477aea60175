// SPDX-License-Identifier: MIT
#pragma once

#include "platform/testing/ScriptedCommonDialog.h"
#include "platform/testing/ScriptedDialogs.h"
#include "tests/support/FileSandbox.h"

#include <QString>
#include <QStringList>

namespace inkhold::test {

// A fresh temporary folder and scripted dialogs for one test function.
class TestSandbox : public FileSandbox
{
public:
    TestSandbox();
    // Puts back the current folder, which a file chosen in the dialog moves.
    ~TestSandbox();

    const QString startFolder;
    platform::ScriptedDialogs dialogs;
    platform::ScriptedCommonDialog fileDialog;
};

// Titles of top-level windows still visible; a test's cleanup expects none.
QStringList visibleTopLevelWindows();

} // namespace inkhold::test
