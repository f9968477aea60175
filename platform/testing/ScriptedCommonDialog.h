// SPDX-License-Identifier: MIT
#pragma once

#include "platform/desktop/CommonDialog.h"

#include <QList>
#include <QQueue>

namespace platform {

// Stands in for the user at the shared Open / Save As dialog: each show takes
// the next queued path ("" or an empty queue is a cancel) and is recorded with
// the settings it was shown with. Installs itself for its lifetime.
class ScriptedCommonDialog : public CommonDialog
{
public:
    struct Shown
    {
        Mode mode;
        QString filter;
        QString initDir;
        QString startFolder;
    };

    ScriptedCommonDialog();
    ~ScriptedCommonDialog() override;

    void queuePath(const QString &path) { paths_.enqueue(path); }
    void queueCancel() { paths_.enqueue(QString()); }

    QList<Shown> shown;

protected:
    QString ask(Mode mode, QWidget *parent) override;

private:
    QQueue<QString> paths_;
};

} // namespace platform
