#include "markbench/shell/DocumentMenus.h"

#include "markbench/shell/EditText.h"
#include "markbench/shell/MenuItem.h"
#include "markbench/shell/frmDoc.h"

#include <QAction>
#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace {

bool clipboardHasText()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText();
}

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
bool putSelectionOnClipboard(const QPlainTextEdit &box)
{
    if (!box.textCursor().hasSelection())
        return false;
    QGuiApplication::clipboard()->setText(selectedBoxText(box));
    return true;
}

} // namespace

void buildEditMenu(frmDoc &window)
{
    QMenu &menu = *window.mnuEdit;
    QPlainTextEdit &box = *window.Text1;

    QAction *cut = addMenuItem(menu, window, "mnuCut", "Cu&t", QKeySequence(Qt::CTRL | Qt::Key_X));
    QObject::connect(cut, &QAction::triggered, &window, [&box] {
        if (putSelectionOnClipboard(box))
            box.textCursor().removeSelectedText();
    });
    QAction *copy =
        addMenuItem(menu, window, "mnuCopy", "&Copy", QKeySequence(Qt::CTRL | Qt::Key_C));
    QObject::connect(copy, &QAction::triggered, &window, [&box] { putSelectionOnClipboard(box); });
    QAction *paste =
        addMenuItem(menu, window, "mnuPaste", "&Paste", QKeySequence(Qt::CTRL | Qt::Key_V));
    QObject::connect(paste, &QAction::triggered, &window,
                     [&box] { box.insertPlainText(QGuiApplication::clipboard()->text()); });
    QAction *del = addMenuItem(menu, window, "mnuDelete", "De&lete", QKeySequence(Qt::Key_Delete));
    // Until the menu first opens, Del belongs to the text box.
    del->setEnabled(false);
    QObject::connect(del, &QAction::triggered, &window, [&box] {
        QTextCursor cursor = box.textCursor();
        // Del reaches this item once it is enabled; with nothing selected it
        // still deletes the next character, as it does in the box itself.
        if (!cursor.hasSelection())
            cursor.deleteChar();
        else
            cursor.removeSelectedText();
    });
    addSeparator(menu, window, "sep1");
    QObject::connect(addMenuItem(menu, window, "mnuSelectAll", "Select &All"), &QAction::triggered,
                     &window, [&box] { box.selectAll(); });
    QObject::connect(addMenuItem(menu, window, "mnuTime", "&Date/Time", QKeySequence(Qt::Key_F5)),
                     &QAction::triggered, &window,
                     [&box] { box.insertPlainText(currentDateTimeText()); });

    // The states stay until the menu opens again, and the shortcuts follow them.
    QObject::connect(&menu, &QMenu::aboutToShow, &window, [&box, cut, copy, paste, del] {
        const bool selected = box.textCursor().hasSelection();
        cut->setEnabled(selected);
        copy->setEnabled(selected);
        del->setEnabled(selected);
        paste->setEnabled(clipboardHasText());
    });
}
