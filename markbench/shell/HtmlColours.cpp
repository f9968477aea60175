// SPDX-License-Identifier: MIT
#include "markbench/shell/HtmlColours.h"

#include <QPalette>

#include <algorithm>
#include <cmath>

namespace markbench {

namespace {

// Makes the colours for HTML parts from a palette. htmlColours compares the luminance of
// background and text to tell a dark scheme from a light one, picks a starting colour for each
// part, and passes each through readableOn, which shifts its lightness until contrastRatio reaches
// this limit or the steps run out. Nothing is kept between calls, so a changed palette needs a new
// call.
constexpr double kReadable = 4.5;

// Undoes the gamma curve of each channel before weighting it. The weights add up to 1, so black
// gives 0 and white gives 1.
double luminance(const QColor &colour)
{
    const auto channel = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

// Moves the colour's lightness away from the background until it reads on it.
QColor readableOn(QColor colour, const QColor &background, bool darkBackground)
{
    // Fifty steps of 0.02 span the whole lightness range, so the loop ends at white or black at
    // the latest.
    for (int step = 0; step < 50 && contrastRatio(colour, background) < kReadable; ++step) {
        const float lightness = colour.lightnessF();
        const float next =
            darkBackground ? std::min(1.0f, lightness + 0.02f) : std::max(0.0f, lightness - 0.02f);
        // A grey has no hue and reports -1; 0 can stand in because its saturation is 0.
        colour = QColor::fromHslF(std::max(0.0f, colour.hslHueF()), colour.hslSaturationF(), next);
    }
    return colour;
}

QColor mixed(const QColor &a, const QColor &b, double share)
{
    return QColor::fromRgbF(float(a.redF() * share + b.redF() * (1 - share)),
                            float(a.greenF() * share + b.greenF() * (1 - share)),
                            float(a.blueF() * share + b.blueF() * (1 - share)));
}

} // namespace

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. White and
    // black give 1.05 / 0.05 = 21, equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::array<QColor, HtmlPartCount> htmlColours(const QPalette &palette)
{
    const QColor base = palette.color(QPalette::Active, QPalette::Base);
    const QColor text = palette.color(QPalette::Active, QPalette::Text);
    const bool dark = luminance(base) < luminance(text);
    // Hues as editors use them: blue tags, brown names, green values, purple
    // entities; comments are the text colour faded towards the background.
    const float lightness = dark ? 0.72f : 0.38f;
    const auto hue = [&](int degrees, float saturation) {
        return readableOn(QColor::fromHslF(degrees / 360.0f, saturation, lightness), base, dark);
    };
    std::array<QColor, HtmlPartCount> colours;
    colours[int(HtmlPart::Tag)] = hue(215, 0.75f);
    colours[int(HtmlPart::AttributeName)] = hue(28, 0.8f);
    colours[int(HtmlPart::AttributeValue)] = hue(125, 0.6f);
    // Black text on white mixes to a grey of 0.45, whose contrast of about 4.8 already passes, so
    // it stays as it is.
    colours[int(HtmlPart::Comment)] = readableOn(mixed(text, base, 0.55), base, dark);
    colours[int(HtmlPart::Entity)] = hue(290, 0.6f);
    return colours;
}

} // namespace markbench
