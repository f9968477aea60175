// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// The folder beside the programs where the Windows package carries the forms'
// stand-in face (a Linux package leaves it to the system's font packages).
QString formFontFolder();

// Where the system has neither the forms' face nor its stand-in, loads the
// fonts in folder for this program; returns the families they add, none when
// the system has a face already.
QStringList loadFormFontFallback(const QString &folder = formFontFolder());

} // namespace platform
