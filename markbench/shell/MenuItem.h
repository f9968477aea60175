#pragma once

#include <QKeySequence>

class QAction;
class QMenu;
class QObject;

// Adds a named item to a menu; the action belongs to the window that owns the
// menu, so tests find it by name there.
QAction *addMenuItem(QMenu &menu, QObject &owner, const char *name, const char *caption,
                     const QKeySequence &shortcut = {});
QAction *addSeparator(QMenu &menu, QObject &owner, const char *name);
