// SPDX-License-Identifier: MIT
#pragma once

#include "frame/FormWindow.h"
#include "frame/FrameSettings.h"

#include <QPointer>

class QPushButton;

namespace frame {

class Form1;
class Form2;
class LayoutWindow;

// The launcher: the program's first window, which owns the settings record and
// the two layout windows. A layout window is created on its first showing and
// afterwards hidden and shown; closed through its frame it is destroyed and
// made anew the next time.
class Form3 : public FormWindow
{
    Q_OBJECT
public:
    Form3();
    ~Form3() override;

    const FrameSettings &frameSettings() const { return settings_; }
    // The layout windows while they exist, shown or hidden; null otherwise.
    Form1 *columnsWindow() const;
    Form2 *rowsWindow() const;

    static QString aboutText();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void showColumnsWindow();
    void showRowsWindow();
    void showLayoutWindow(LayoutWindow *window);
    void comeForward();
    void showAbout();
    void closeLayoutWindows();

    FrameSettings settings_;
    QPointer<Form1> form1_;
    QPointer<Form2> form2_;
    QPushButton *Command1;
    QPushButton *Command2;
};

} // namespace frame
