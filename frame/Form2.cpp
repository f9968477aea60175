// SPDX-License-Identifier: MIT
#include "frame/Form2.h"

#include "frame/ControlTwips.h"
#include "frame/FormClient.h"
#include "platform/desktop/FormControls.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>

namespace frame {

namespace {

// Taken off each box's share of the window's height, and the gap between the
// two boxes.
constexpr int kHeightMargin = 500;
constexpr int kBoxGap = 250;

} // namespace

Form2::Form2(FrameSettings &settings)
    : LayoutWindow(settings, FrameLayout::Rows,
                   {"makeframemenu", "Quitmenu", QStringLiteral("Quit")})
{
    setObjectName(QStringLiteral("Form2"));
    setTwipsGeometry(1410, 1680, 7620, 4410);

    // A single-line box, though as tall as the other: its text sits at the top.
    Text1 = new QLineEdit(QStringLiteral("frame1"), client());
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAccessibleName(QStringLiteral("Top frame source"));
    Text1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    platform::placeControl(Text1, 1680, 120, 3735, 1935);
    Text2 = new QPlainTextEdit(QStringLiteral("frame2"), client());
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setAccessibleName(QStringLiteral("Bottom frame source"));
    Text2->setTabChangesFocus(true);
    Text2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    platform::placeControl(Text2, 1680, 2160, 3735, 1935);
    VScroll1 = new QScrollBar(Qt::Vertical, client());
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    VScroll1->setAccessibleName(QStringLiteral("Split between the frames"));
    VScroll1->setFocusPolicy(Qt::StrongFocus); // the split can be set from the keyboard
    platform::placeControl(VScroll1, 5640, 120, 255, 4095);
    Label1 = shareLabel("Label1", QStringLiteral("Share of the top frame"));
    platform::placeControl(Label1, 6120, 1320, 975, 375);
    Label2 = shareLabel("Label2", QStringLiteral("Share of the bottom frame"));
    platform::placeControl(Label2, 6240, 3600, 975, 375);
    // Taller than its text, which sits at the top.
    for (QLabel *label : {Label1, Label2})
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    createOptionControls();
    platform::placeControl(Option1, 240, 720, 1215, 495);
    platform::placeControl(Option2, 240, 1920, 1215, 495);
    platform::placeControl(Check1, 240, 3000, 1215, 495);

    load(VScroll1);
}

void Form2::updateSplit()
{
    const int value = VScroll1->value();
    const int windowHeight = twipsHeight();

    settings_.share1 = value;
    settings_.share2 = 100 - value;
    Label1->setText(percentText(value));
    Label2->setText(percentText(*settings_.share2));

    // A window too short for a box's margin stops the update at that box.
    const double height1 = windowHeight * (value / 100.0) - kHeightMargin;
    if (height1 < 0)
        return;
    setHeightTwips(Text1, height1);
    const double height2 = windowHeight * (*settings_.share2 / 100.0) - kHeightMargin;
    if (height2 < 0)
        return;
    setHeightTwips(Text2, height2);
    setTopTwips(Text2, heightTwips(Text1) + kBoxGap);
    setHeightTwips(VScroll1, heightTwips(Text2) + heightTwips(Text1));
}

void Form2::showSource1(const QString &source)
{
    Text1->setText(source);
}

void Form2::showSource2(const QString &source)
{
    Text2->setPlainText(source);
}

} // namespace frame
