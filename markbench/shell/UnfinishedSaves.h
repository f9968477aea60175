// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/UnfinishedSave.h"

#include <QList>

class QWidget;

namespace markbench {

// Asks about each save that did not finish: Yes puts the old text back, No
// keeps the file as it is; either way the copy then goes. A restore that
// fails is reported and keeps the copy for the next time.
void offerUnfinishedSaves(QWidget *parent, const QList<platform::UnfinishedSave> &saves);

} // namespace markbench
