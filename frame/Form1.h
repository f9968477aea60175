// SPDX-License-Identifier: MIT
#pragma once

#include "frame/LayoutWindow.h"

class QLabel;
class QPlainTextEdit;
class QScrollBar;

namespace frame {

// The columns window: two frames side by side, split by a horizontal bar.
class Form1 : public LayoutWindow
{
    Q_OBJECT
public:
    explicit Form1(FrameSettings &settings);

protected:
    void updateSplit() override;
    void showSource1(const QString &source) override;
    void showSource2(const QString &source) override;

private:
    QPlainTextEdit *Text1;
    QPlainTextEdit *Text2;
    QScrollBar *HScroll1;
    QLabel *Label1;
    QLabel *Label2;
};

} // namespace frame
