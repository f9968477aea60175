// SPDX-License-Identifier: MIT
#include "platform/desktop/QtCommonDialog.h"

#include <QApplication>
#include <QByteArray>

// Shows the real Open dialog, or with "save" the Save As dialog, until it is
// closed, so a test can look at it as the desktop shows it.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    platform::QtCommonDialog dialog;
    const bool save = argc > 1 && QByteArray(argv[1]) == "save";
    const bool chosen = save ? dialog.showSave(nullptr) : dialog.showOpen(nullptr);
    return chosen ? 0 : 1;
}
