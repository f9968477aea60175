// SPDX-License-Identifier: MIT
#pragma once

#include "frame/Form1.h"
#include "frame/Form2.h"
#include "frame/Form3.h"
#include "tests/support/TestSandbox.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>

// The running program as a user meets it: the launcher shown, scripted boxes
// answering in the user's place, and a temporary folder for the pages.
class FrameFixture
{
public:
    FrameFixture() { launcher.show(); }

    // HORIZONTAL and VERTICAL, pressed with the mouse.
    frame::Form1 *openColumns()
    {
        press("Command2");
        return launcher.columnsWindow();
    }
    frame::Form2 *openRows()
    {
        press("Command1");
        return launcher.rowsWindow();
    }

    // Chooses a menu bar item of a window by its name.
    static void choose(QWidget *window, const char *menu)
    {
        window->findChild<QAction *>(QString::fromLatin1(menu))->trigger();
    }
    // A source file name typed at a frame menu's prompt ("" is Cancel).
    void chooseSource(QWidget *window, const char *menu, const QString &typed)
    {
        sandbox.dialogs.queueInput(typed);
        choose(window, menu);
    }
    // "make frame" with the given answer at the output prompt.
    void makeFrame(QWidget *window, const QString &typed)
    {
        sandbox.dialogs.queueInput(typed);
        choose(window, window->objectName() == u"Form1" ? "writemenu" : "makeframemenu");
    }
    static QString labelText(QWidget *window, const char *name)
    {
        return window->findChild<QLabel *>(QString::fromLatin1(name))->text();
    }
    template <class Control> static Control *control(QWidget *window, const char *name)
    {
        return window->findChild<Control *>(QString::fromLatin1(name));
    }

    inkhold::test::TestSandbox sandbox;
    frame::Form3 launcher;

private:
    void press(const char *button)
    {
        QTest::mouseClick(control<QPushButton>(&launcher, button), Qt::LeftButton);
    }
};
