// SPDX-License-Identifier: MIT
#include "markbench/shell/EditMenu.h"

#include "markbench/shell/DocumentTextBox.h"
#include "markbench/shell/MenuItem.h"

#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QLocale>
#include <QMimeData>
#include <QTextCursor>

namespace markbench {

bool clipboardHasText()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText();
}

namespace {

// The system's general date format: the short date, a blank, the time.
QString currentDateTimeText()
{
    const QLocale locale = QLocale::system();
    const QDateTime now = QDateTime::currentDateTime();
    return locale.toString(now.date(), QLocale::ShortFormat) + u' ' +
           locale.toString(now.time(), QLocale::ShortFormat);
}

// The items keep the state of the menu's last opening, so the keys can reach
// them with nothing selected; that leaves the clipboard as it is, as the text
// box itself does, instead of emptying it.
bool putSelectionOnClipboard(const DocumentTextBox &box)
{
    if (!box.textCursor().hasSelection())
        return false;
    QGuiApplication::clipboard()->setText(box.selectedRealText());
    return true;
}

} // namespace

QList<MenuCommand> editMenuCommands(DocumentTextBox &box)
{
    DocumentTextBox *text = &box;
    return {
        {"mnuCut", "Cu&t", QKeySequence(Qt::CTRL | Qt::Key_X),
         [text] {
             if (putSelectionOnClipboard(*text))
                 text->textCursor().removeSelectedText();
         }},
        {"mnuCopy", "&Copy", QKeySequence(Qt::CTRL | Qt::Key_C),
         [text] { putSelectionOnClipboard(*text); }},
        {"mnuPaste", "&Paste", QKeySequence(Qt::CTRL | Qt::Key_V),
         [text] { text->insertUserText(QGuiApplication::clipboard()->text()); }},
        {"mnuDelete", "De&lete", QKeySequence(Qt::Key_Delete),
         [text] {
             QTextCursor cursor = text->textCursor();
             // Del reaches this item once it is enabled; with nothing selected it
             // still deletes the next character, as it does in the box itself.
             if (!cursor.hasSelection())
                 cursor.deleteChar();
             else
                 cursor.removeSelectedText();
         },
         true, false},
        {"sep1", nullptr},
        {"mnuSelectAll", "Select &All", {}, [text] { text->selectAll(); }},
        {"mnuTime", "&Date/Time", QKeySequence(Qt::Key_F5),
         [text] { text->insertUserText(currentDateTimeText()); }},
    };
}

} // namespace markbench
