// SPDX-License-Identifier: MIT
#include <QByteArray>
#include <QtGlobal>

// Before the application object exists: a test started by hand, with no
// platform named, runs offscreen as under CTest.
static void offscreenByDefault()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}
Q_CONSTRUCTOR_FUNCTION(offscreenByDefault)
