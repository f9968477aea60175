// SPDX-License-Identifier: MIT
#include "platform/desktop/Twips.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace platform {

namespace {

// Converts between twips and pixels at the primary screen's logical DPI, read afresh on each call
// and separately for each axis. The point, size and rectangle forms are built from the single
// conversions.
constexpr double kTwipsPerInch = 1440.0;

double dpiX()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a screen 96 DPI is assumed, at which 15 twips make one pixel.
    return screen ? screen->logicalDotsPerInchX() : 96.0;
}

double dpiY()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchY() : 96.0;
}

} // namespace

int twipsToPixelsX(int twips)
{
    // At 96 DPI 100 twips are 6.67 pixels and round to 7, which convert back to 105 twips, so a
    // round trip can shift a value.
    return static_cast<int>(std::lround(twips * dpiX() / kTwipsPerInch));
}

int twipsToPixelsY(int twips)
{
    return static_cast<int>(std::lround(twips * dpiY() / kTwipsPerInch));
}

int pixelsToTwipsX(int pixels)
{
    return static_cast<int>(std::lround(pixels * kTwipsPerInch / dpiX()));
}

int pixelsToTwipsY(int pixels)
{
    return static_cast<int>(std::lround(pixels * kTwipsPerInch / dpiY()));
}

QRect twipsRect(int left, int top, int width, int height)
{
    return {twipsPoint(left, top), twipsSize(width, height)};
}

QSize twipsSize(int width, int height)
{
    return {twipsToPixelsX(width), twipsToPixelsY(height)};
}

QPoint twipsPoint(int left, int top)
{
    return {twipsToPixelsX(left), twipsToPixelsY(top)};
}

} // namespace platform
