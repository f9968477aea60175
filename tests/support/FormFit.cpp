// SPDX-License-Identifier: MIT
#include "tests/support/FormFit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace inkhold::test {

namespace {

// Measures captions in their controls' own fonts against the room the controls leave, and records
// where controls stand. The remaining code varies the conditions: LargerDesktopFont swaps the
// application font for a while, and passesUnderScaling starts this executable again with
// QT_SCALE_FACTOR set. This variable marks that child, so a test can ask runningUnderScaling and
// not start a further child from within it.
constexpr char kScaledChild[] = "INKHOLD_SCALED_CHILD";

bool labelFits(const QLabel &label)
{
    const QRect room = label.contentsRect().adjusted(label.margin(), label.margin(),
                                                     -label.margin(), -label.margin());
    const QFontMetrics metrics(label.font());
    // Without a buddy a label draws "&" as it stands, so it must then count towards the width.
    const int mnemonic = label.buddy() ? Qt::TextShowMnemonic : 0;
    if (label.wordWrap()) {
        // The height given is practically unlimited, so the result is what the wrapped lines need.
        // The width is still tested, as a single word longer than the room cannot wrap.
        const QRect needed = metrics.boundingRect(QRect(0, 0, room.width(), 1 << 20),
                                                  Qt::TextWordWrap | mnemonic, label.text());
        return needed.height() <= room.height() && needed.width() <= room.width();
    }
    return metrics.size(mnemonic, label.text()).width() <= room.width();
}

bool buttonFits(const QAbstractButton &button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    // The style says which part is left for the caption; for check and option buttons that leaves
    // out the indicator, so the whole width of the control would be too generous.
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox *>(&button))
        contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton *>(&button))
        contents = QStyle::SE_RadioButtonContents;
    const QRect room = button.style()->subElementRect(contents, &option, &button);
    const int needed =
        QFontMetrics(button.font()).size(Qt::TextShowMnemonic, button.text()).width();
    return needed <= room.width();
}

} // namespace

QStringList captionsThatDoNotFit(const QWidget &window)
{
    QStringList clipped;
    // The search goes through all depths of children. Labels set to rich text are left out because
    // plain metrics would measure their markup as text.
    for (const QLabel *label : window.findChildren<QLabel *>()) {
        if (label->textFormat() != Qt::RichText && !label->text().isEmpty() && !labelFits(*label))
            clipped << label->objectName() + QStringLiteral(": ") + label->text();
    }
    for (const QAbstractButton *button : window.findChildren<QAbstractButton *>()) {
        if (!button->text().isEmpty() && !buttonFits(*button))
            clipped << button->objectName() + QStringLiteral(": ") + button->text();
    }
    return clipped;
}

QMap<QString, QRect> controlGeometries(const QWidget &window)
{
    QMap<QString, QRect> places;
    for (const QWidget *control : window.findChildren<QWidget *>()) {
        const QString name = control->objectName();
        // Names starting with qt_ are those Qt gives its own inner widgets. If two controls share
        // a name, the later one replaces the earlier in the map.
        if (name.isEmpty() || name.startsWith(u"qt_") || control->isWindow() ||
            qobject_cast<const QMenuBar *>(control))
            continue;
        // A form's client area sits below the menu bar, whose height follows
        // the desktop's font; only its size is the form's.
        if (control->parentWidget() == &window)
            places.insert(name, QRect(QPoint(), control->size()));
        else
            places.insert(name, control->geometry());
    }
    return places;
}

LargerDesktopFont::LargerDesktopFont(double factor) : saved_(QApplication::font())
{
    QFont larger = saved_;
    // A 10 point font with factor 1.5 becomes 15 points.
    larger.setPointSizeF(saved_.pointSizeF() * factor);
    QApplication::setFont(larger);
}

LargerDesktopFont::~LargerDesktopFont()
{
    QApplication::setFont(saved_);
}

platform::Result passesUnderScaling(double factor)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(factor));
    environment.insert(QString::fromLatin1(kScaledChild), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // No arguments are passed on, so the child runs all its tests even when the parent was started
    // for one.
    child.start(QCoreApplication::applicationFilePath(), QStringList());
    // A child still running after a minute counts as failed, and is killed when the QProcess goes
    // out of scope.
    const bool finished = child.waitForFinished(60000);
    const bool passed =
        finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
    if (!passed)
        return platform::Result::failure(QString::fromLocal8Bit(child.readAll()));
    return {};
}

bool runningUnderScaling()
{
    return qEnvironmentVariableIsSet(kScaledChild);
}

} // namespace inkhold::test
