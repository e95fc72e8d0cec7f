// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

double twipsPerPixel()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInch() : 96.0;
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

int twipsToPixels(double twips, double zoom)
{
    return static_cast<int>(std::lround(twips * zoom / twipsPerPixel()));
}

double pixelsToTwips(double pixels)
{
    return pixels * twipsPerPixel();
}

QRect twipsRect(double left, double top, double width, double height, double zoom)
{
    return {twipsToPixels(left, zoom), twipsToPixels(top, zoom), twipsToPixels(width, zoom),
            twipsToPixels(height, zoom)};
}

QSize screenSizeTwips()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QSize px = screen ? screen->size() : QSize(1024, 768);
    return {static_cast<int>(std::lround(pixelsToTwips(px.width()))),
            static_cast<int>(std::lround(pixelsToTwips(px.height())))};
}

QRect frameTwips(const QWidget *window)
{
    const QRect f = window->frameGeometry();
    return {static_cast<int>(std::lround(pixelsToTwips(f.x()))), static_cast<int>(std::lround(pixelsToTwips(f.y()))),
            static_cast<int>(std::lround(pixelsToTwips(f.width()))),
            static_cast<int>(std::lround(pixelsToTwips(f.height())))};
}

void moveFrameTwips(QWidget *window, double left, double top)
{
    window->move(twipsToPixels(left), twipsToPixels(top));
}

void centreOnScreen(QWidget *window)
{
    const QSize screen = screenSizeTwips();
    const QRect frame = frameTwips(window);
    moveFrameTwips(window, (screen.width() - frame.width()) / 2.0, (screen.height() - frame.height()) / 2.0);
}
