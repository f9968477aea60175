// SPDX-License-Identifier: MIT
#include "markbench/tools/jumpstart/JumpStartPage.h"

#include "markbench/shell/WorkbenchText.h"

namespace markbench {

using namespace Qt::StringLiterals;

// Turns Jump Start settings into the text of an HTML page. The page is appended to one string from
// top to bottom, with each packed colour unpacked and padded to six hexadecimal digits for the
// BODY tag, so 192 becomes C00000. No file is read here: header and footer arrive as finished
// texts.
QString htmlColor(PackedColor color)
{
    const QColor rgb = unpackColor(color);
    return QStringLiteral("%1%2%3")
        .arg(rgb.red(), 2, 16, QChar(u'0'))
        .arg(rgb.green(), 2, 16, QChar(u'0'))
        .arg(rgb.blue(), 2, 16, QChar(u'0'))
        .toUpper();
}

QString buildJumpStartPage(const JumpStartSettings &settings,
                           const std::optional<QString> &headerText,
                           const std::optional<QString> &footerText)
{
    QString page = u"<HTML>"_s + CrLf;

    const QString title = trimBlanks(settings.title);
    // A title made of blanks only counts as none, and then the whole HEAD block is left out.
    if (!title.isEmpty()) {
        page += u"<HEAD>"_s + CrLf + TabChar + u"<TITLE>"_s + title + u"</TITLE>"_s + CrLf +
                u"</HEAD>"_s + CrLf;
    }

    // The tag stays open here so that the optional BACKGROUND attribute can still be added before
    // the closing bracket.
    page += u"<BODY BGCOLOR=#"_s + htmlColor(settings.background) + u" TEXT=#"_s +
            htmlColor(settings.text) + u" LINK=#"_s + htmlColor(settings.link) + u" VLINK=#"_s +
            htmlColor(settings.visited) + u" ALINK=#"_s + htmlColor(settings.active);
    const QString image = trimBlanks(settings.image);
    if (!image.isEmpty())
        page += u" BACKGROUND=\""_s + image + u'"';
    page += u'>' + CrLf;

    if (headerText) {
        page += u"<!-- BEGIN HEADER -->"_s + CrLf + *headerText + CrLf + u"<!-- END HEADER -->"_s +
                CrLf + CrLf + CrLf;
    }
    if (footerText) {
        page += u"<!-- BEGIN FOOTER -->"_s + CrLf + *footerText + CrLf + u"<!-- END FOOTER -->"_s +
                CrLf;
    }

    page += u"</BODY>"_s + CrLf + u"</HTML>"_s + CrLf;
    return page;
}

} // namespace markbench
