// SPDX-License-Identifier: MIT
#pragma once

#include "frame/LayoutWindow.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QScrollBar;

namespace frame {

// The rows window: two frames one above the other, split by a vertical bar.
class Form2 : public LayoutWindow
{
    Q_OBJECT
public:
    explicit Form2(FrameSettings &settings);

protected:
    void updateSplit() override;
    void showSource1(const QString &source) override;
    void showSource2(const QString &source) override;

private:
    QLineEdit *Text1;
    QPlainTextEdit *Text2;
    QScrollBar *VScroll1;
    QLabel *Label1;
    QLabel *Label2;
};

} // namespace frame
