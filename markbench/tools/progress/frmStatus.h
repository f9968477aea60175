// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

namespace markbench {

// The progress window of the long page tools: a step caption and a bar from
// 0 to 100. It has no logic of its own; the caller drives it and decides when
// the event loop runs so that it repaints.
class frmStatus : public QWidget
{
    Q_OBJECT
public:
    // Load: centred on the screen, bar at 0. A parent keeps the window above
    // that window and usable while it is modal.
    explicit frmStatus(QWidget *parent = nullptr);

    // Shown without blocking the caller, even above a modal dialog.
    void showModeless();
    void setCaption(const QString &caption);
    // Values outside 0..100 leave the bar as it was.
    void setValue(int percent);
    int value() const;
    void bringToFront();
    // Hides the window and destroys it once the event loop runs again; create
    // it with new.
    void unload();

    QLabel *Label1 = nullptr;
    QProgressBar *progress = nullptr;
};

} // namespace markbench
