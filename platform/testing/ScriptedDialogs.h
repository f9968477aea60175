// SPDX-License-Identifier: MIT
#pragma once

#include "platform/desktop/Dialogs.h"

#include <QColor>
#include <QList>
#include <QQueue>
#include <QString>

#include <functional>

namespace platform {

// Stands in for the user at every standard box: answers come from queues
// filled by the test, and every box asked for is recorded so a test can check
// the exact message. Installs itself for its lifetime.
class ScriptedDialogs : public Dialogs
{
public:
    struct Box
    {
        QString text;
        QString title;
        MsgButtons buttons;
        MsgIcon icon;
    };
    struct Input
    {
        QString prompt;
        QString title;
    };
    using ModalHandler = std::function<void(QDialog &)>;

    ScriptedDialogs();
    ~ScriptedDialogs() override;

    // A message box with no queued answer gets Ok, Cancel for Yes/No/Cancel, or
    // No for Yes/No.
    void queueAnswer(MsgAnswer answer) { answers_.enqueue(answer); }
    // An input box with no queued text gets "" (Cancel).
    void queueInput(const QString &text) { inputTexts_.enqueue(text); }
    // A colour dialog with no queued colour is cancelled.
    void queueColor(const QColor &color) { colors_.enqueue(color); }
    // The next modal dialog is shown and handed to the handler, which plays the
    // user; a dialog still open afterwards is rejected. Without a handler the
    // dialog is rejected unseen.
    void onModal(ModalHandler handler) { handlers_.enqueue(std::move(handler)); }

    MsgAnswer messageBox(QWidget *parent, const QString &text, const QString &title,
                         MsgButtons buttons, MsgIcon icon) override;
    QString inputBox(QWidget *parent, const QString &prompt, const QString &title) override;
    QColor chooseColor(QWidget *parent, const QColor &start) override;
    int runModal(QDialog &dialog) override;

    QList<Box> boxes;
    QList<Input> inputs;
    QList<QColor> colorStarts;
    QStringList modalDialogs; // objectName of every dialog shown modally

private:
    QQueue<MsgAnswer> answers_;
    QQueue<QString> inputTexts_;
    QQueue<QColor> colors_;
    QQueue<ModalHandler> handlers_;
};

} // namespace platform
