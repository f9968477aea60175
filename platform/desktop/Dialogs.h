// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QString>

class QDialog;
class QWidget;

namespace platform {

// YesNo is a question whose safe answer, No, is the default and the Esc answer.
enum class MsgButtons { Ok, YesNoCancel, YesNo };
// The numbers are the icon codes the programs' messages are given with.
enum class MsgIcon { None = 0, Exclamation = 48, Information = 64 };
enum class MsgAnswer { Ok, Yes, No, Cancel };

// The desktop's standard boxes. Programs reach them through dialogs() so that
// tests can answer in the user's place.
class Dialogs
{
public:
    virtual ~Dialogs() = default;

    virtual MsgAnswer messageBox(QWidget *parent, const QString &text, const QString &title,
                                 MsgButtons buttons, MsgIcon icon) = 0;
    // Returns "" when the user cancels.
    virtual QString inputBox(QWidget *parent, const QString &prompt, const QString &title) = 0;
    // Returns an invalid colour when the user cancels.
    virtual QColor chooseColor(QWidget *parent, const QColor &start) = 0;
    // Shows a dialog modally and returns its result code.
    virtual int runModal(QDialog &dialog) = 0;
};

// Defined in DialogsService.cpp, beside the choice of the real boxes.
Dialogs &dialogs();
// Installs a replacement (tests); nullptr restores the real boxes.
void setDialogs(Dialogs *replacement);

} // namespace platform
