// SPDX-License-Identifier: MIT
#include "frame/Form3.h"

#include "frame/Artwork.h"
#include "frame/Form1.h"
#include "frame/Form2.h"
#include "frame/FormClient.h"
#include "platform/desktop/Dialogs.h"
#include "platform/desktop/FormControls.h"

#include <QAction>
#include <QCloseEvent>
#include <QPushButton>

namespace frame {

// Builds the launcher and runs the two layout windows from it. Each button creates its window on
// first use, giving it this form's settings, connects its launcherRequested signal to comeForward
// and shows it. The windows are held in QPointers, which turn null when a window is destroyed, so
// the next click makes a new one. Closing or destroying the launcher deletes both.
Form3::Form3()
{
    setObjectName(QStringLiteral("Form3"));
    // The launcher has no caption; it is named for assistive tools all the same.
    setWindowTitle(QString());
    setAccessibleName(QStringLiteral("Paneweaver"));
    connect(addMenuCommand("aboutmenu", QStringLiteral("About")), &QAction::triggered, this,
            &Form3::showAbout);
    connect(addMenuCommand("Quitmenu", QStringLiteral("Quit")), &QAction::triggered, this,
            &QWidget::close);
    // After the menus, which take their height from above the client area.
    setTwipsGeometry(1380, 1680, 3630, 3675);
    // At 15 twips to the pixel, the 3630 by 3675 form is 242 by 245 pixels, exactly the picture's
    // size.
    client()->setPicture(launcherPicture(devicePixelRatioF()));

    Command1 = new QPushButton(QStringLiteral("VERTICAL"), client());
    Command1->setObjectName(QStringLiteral("Command1"));
    platform::placeControl(Command1, 120, 3120, 1575, 375);
    // The caption matches the direction of the scroll bar: the rows window has the vertical one.
    connect(Command1, &QPushButton::clicked, this, &Form3::showRowsWindow);
    Command2 = new QPushButton(QStringLiteral("HORIZONTAL"), client());
    Command2->setObjectName(QStringLiteral("Command2"));
    platform::placeControl(Command2, 1920, 3120, 1575, 375);
    connect(Command2, &QPushButton::clicked, this, &Form3::showColumnsWindow);
}

Form3::~Form3()
{
    // The layout windows fill this window's settings, so they go first.
    closeLayoutWindows();
}

Form1 *Form3::columnsWindow() const
{
    return form1_;
}

Form2 *Form3::rowsWindow() const
{
    return form2_;
}

QString Form3::aboutText()
{
    // A lone carriage return separates the two lines.
    return QStringLiteral("Paneweaver, the frameset page builder, by the Inkhold project") + u'\r' +
           QStringLiteral("Copyright (C) 2026 the Inkhold project");
}

void Form3::closeEvent(QCloseEvent *event)
{
    // Closing a widget normally just hides it, so the destructor cannot be relied on to end the
    // layout windows at this point.
    closeLayoutWindows();
    event->accept();
}

void Form3::showColumnsWindow()
{
    if (!form1_) {
        form1_ = new Form1(settings_);
        connect(form1_, &LayoutWindow::launcherRequested, this, &Form3::comeForward);
    }
    showLayoutWindow(form1_);
}

void Form3::showRowsWindow()
{
    if (!form2_) {
        form2_ = new Form2(settings_);
        connect(form2_, &LayoutWindow::launcherRequested, this, &Form3::comeForward);
    }
    showLayoutWindow(form2_);
}

void Form3::showLayoutWindow(LayoutWindow *window)
{
    // Modeless: the launcher stays open beside it.
    window->show();
    // show() does nothing for a window already visible; raising and activating bring it out from
    // behind others.
    window->raise();
    window->activateWindow();
}

void Form3::comeForward()
{
    show();
    raise();
    activateWindow();
}

void Form3::showAbout()
{
    platform::dialogs().messageBox(this, aboutText(), QStringLiteral("About Paneweaver"),
                                   platform::MsgButtons::Ok, platform::MsgIcon::Information);
}

void Form3::closeLayoutWindows()
{
    // Deleting null does nothing and the pointers clear themselves, so this can run on closing and
    // again from the destructor.
    delete form1_;
    delete form2_;
}

} // namespace frame
