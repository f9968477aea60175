// SPDX-License-Identifier: MIT
#include "frame/Form1.h"

#include "frame/ControlTwips.h"
#include "frame/FormClient.h"
#include "platform/desktop/FormControls.h"
#include "platform/desktop/Twips.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>

namespace frame {

namespace {

// Taken off the window's width before it is shared, and the gap that places
// the second box after the first.
constexpr int kWidthMargin = 800;
constexpr int kBoxGap = 400;

QPlainTextEdit *previewBox(const char *name, const QString &text, const QString &purpose,
                           QWidget *parent)
{
    auto *box = new QPlainTextEdit(text, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setAccessibleName(purpose);
    box->setTabChangesFocus(true);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return box;
}

} // namespace

Form1::Form1(FrameSettings &settings)
    : LayoutWindow(settings, FrameLayout::Columns,
                   {"writemenu", "quitmenu", QStringLiteral("quit")})
{
    setObjectName(QStringLiteral("Form1"));
    setTwipsGeometry(1425, 1725, 6855, 4980);

    Text1 = previewBox("Text1", QStringLiteral("frame1"), QStringLiteral("Left frame source"),
                       client());
    platform::placeControl(Text1, 240, 120, 3030, 3495);
    Text2 = previewBox("Text2", QStringLiteral("frame2"), QStringLiteral("Right frame source"),
                       client());
    platform::placeControl(Text2, 3600, 120, 3030, 3495);
    HScroll1 = new QScrollBar(Qt::Horizontal, client());
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    HScroll1->setAccessibleName(QStringLiteral("Split between the frames"));
    HScroll1->setFocusPolicy(Qt::StrongFocus); // the split can be set from the keyboard
    // A scroll bar inverts its keys by default; Right must widen the first frame.
    HScroll1->setInvertedControls(false);
    platform::placeControl(HScroll1, 120, 3840, 6612, 252);
    // These two size themselves to their text.
    Label1 = shareLabel("Label1", QStringLiteral("Share of the left frame"));
    Label1->move(platform::twipsPoint(1080, 4200));
    Label2 = shareLabel("Label2", QStringLiteral("Share of the right frame"));
    Label2->move(platform::twipsPoint(4680, 4200));

    createOptionControls();
    platform::placeControl(Option1, 960, 4560, 1335, 375);
    platform::placeControl(Option2, 2880, 4560, 1335, 375);
    platform::placeControl(Check1, 4680, 4560, 1455, 375);

    load(HScroll1);
}

void Form1::updateSplit()
{
    const int value = HScroll1->value();
    const int windowWidth = twipsWidth();

    settings_.share1 = value;
    Label1->setText(percentText(value));
    Label1->adjustSize();
    settings_.share2 = 100 - value;
    Label2->setText(percentText(*settings_.share2));
    Label2->adjustSize();

    // A window narrower than the margin leaves the boxes as they are.
    const float width1 =
        static_cast<float>(windowWidth - kWidthMargin) * (static_cast<float>(value) / 100.0f);
    if (width1 < 0)
        return;
    setWidthTwips(Text1, width1);
    setLeftTwips(Text2, widthTwips(Text1) + kBoxGap);
    const double width2 = (windowWidth - kWidthMargin) * (*settings_.share2 / 100.0);
    if (width2 < 0)
        return;
    setWidthTwips(Text2, width2);
}

void Form1::showSource1(const QString &source)
{
    Text1->setPlainText(source);
}

void Form1::showSource2(const QString &source)
{
    Text2->setPlainText(source);
}

} // namespace frame
