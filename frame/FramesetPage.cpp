// SPDX-License-Identifier: MIT
#include "frame/FramesetPage.h"

namespace frame {

namespace {

// Builds the text of a page with two frames from the settings record. framesetPageLines picks cols
// or rows from the layout, has shareText turn each share into digits, and calls frameLine once per
// frame. The two frame lines differ only in name and source, since scrolling and resize come from
// the same record.
QString shareText(const std::optional<int> &share)
{
    return share ? QString::number(*share) : QString();
}

QString frameLine(const QString &name, const QString &source, const FrameSettings &settings,
                  FrameLayout layout)
{
    // The layout decides whether a blank follows the bracket. With an empty resize text two blanks
    // stand before it, one from the join and one from here.
    const QString ending =
        layout == FrameLayout::Columns ? QStringLiteral(" > ") : QStringLiteral(" >");
    return QStringLiteral("<frame name=\"") + name + QStringLiteral("\" src=\"") + source +
           QStringLiteral("\"marginheight=3 marginwidth=3 scrolling=") + settings.scrolling + u' ' +
           settings.resize + ending;
}

} // namespace

QStringList framesetPageLines(const FrameSettings &settings, FrameLayout layout)
{
    const bool columns = layout == FrameLayout::Columns;
    const QString split = columns ? QStringLiteral("cols") : QStringLiteral("rows");
    // In the columns layout, shares of 30 and 70 give cols="30%,70%".
    return {
        QStringLiteral("<HTML>"),
        QStringLiteral("<FRAMESET ") + split + QStringLiteral("=\"") + shareText(settings.share1) +
            QStringLiteral("%,") + shareText(settings.share2) + QStringLiteral("%\">"),
        frameLine(QStringLiteral("frame1"), settings.source1, settings, layout),
        frameLine(QStringLiteral("frame2"), settings.source2, settings, layout),
        QStringLiteral("</FRAMESET>"),
        QStringLiteral("</FRAME>"),
        QStringLiteral("<NOFRAMES>"),
        columns ? QStringLiteral(
                      "<CENTER>Sorry, you need a frame capable browser to view this page </CENTER>")
                : QStringLiteral("<CENTER> Sorry, you need a frame capable browser to view this "
                                 "page. </CENTER>"),
        QStringLiteral("</NOFRAMES>"),
        QStringLiteral("</HTML>"),
    };
}

} // namespace frame
