// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/SaveJournal.h"

#include <QMetaType>
#include <QString>
#include <QTest>

Q_DECLARE_METATYPE(platform::SaveStep)

namespace inkhold::test {

// A row for every step at which an in-place save can stop: the step, and
// what the file then holds ("old", "spliced" or "new" bytes).
inline void addSaveStepRows()
{
    using platform::SaveStep;
    QTest::addColumn<SaveStep>("step");
    QTest::addColumn<QString>("left");
    QTest::newRow("old bytes copied") << SaveStep::CopyKept << "old";
    QTest::newRow("journal written") << SaveStep::Journalled << "old";
    QTest::newRow("new bytes written") << SaveStep::NewBytesWritten << "spliced";
    QTest::newRow("truncated") << SaveStep::Truncated << "new";
    QTest::newRow("synced") << SaveStep::Synced << "new";
    QTest::newRow("finished") << SaveStep::Finished << "new";
}

} // namespace inkhold::test
