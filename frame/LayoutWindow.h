// SPDX-License-Identifier: MIT
#pragma once

#include "frame/FormWindow.h"
#include "frame/FrameSettings.h"
#include "frame/FramesetPage.h"

class QAbstractSlider;
class QCheckBox;
class QLabel;
class QRadioButton;

namespace frame {

// What the columns and rows windows share: the menus in their order, the
// scrolling and resize options, Load, the two source prompts, "make frame" and
// quit. Each window places its own controls and does its own split update.
// The settings belong to the launcher; a layout window only fills them.
class LayoutWindow : public FormWindow
{
    Q_OBJECT
public:
    struct MenuNames
    {
        const char *makeFrame;
        const char *quit;
        QString quitText;
    };

    LayoutWindow(FrameSettings &settings, FrameLayout layout, const MenuNames &menus);

signals:
    // The window has stepped aside and the launcher should come forward.
    void launcherRequested();

protected:
    // Creates Option1, Option2 and Check1 in their initial states, after the
    // window's other controls so the tab order runs down the window.
    void createOptionControls();
    // Runs the window's Load: from now on every change of the bar's value runs
    // the split update, starting with the changes Load makes.
    void load(QAbstractSlider *splitBar);

    // An empty label for a frame's share, described for assistive tools.
    QLabel *shareLabel(const char *name, const QString &purpose);
    // A share as the labels show it: "50%".
    static QString percentText(int share);

    virtual void updateSplit() = 0;
    virtual void showSource1(const QString &source) = 0;
    virtual void showSource2(const QString &source) = 0;

    FrameSettings &settings_;
    QRadioButton *Option1 = nullptr;
    QRadioButton *Option2 = nullptr;
    QCheckBox *Check1 = nullptr;

private:
    QString askSourceName();
    void makeFrame();
    void quit();

    FrameLayout layout_;
};

} // namespace frame
